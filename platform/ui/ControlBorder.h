// The single border of boxes that show text or rows (list box, memo): a
// sunken 3-D edge drawn inside the control's own area, since child windows
// have no frame of their own here.
#pragma once

#include "platform/gfx/Canvas.h"
#include "platform/ui/Forms.h"

// What is left of r inside the border.
TRect InsideBorder(const TRect& r, TBorderStyle style);
void PaintBorder(TCanvas& canvas, const TRect& r, TBorderStyle style);
