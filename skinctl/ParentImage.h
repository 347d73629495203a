// The picture of what lies beneath a control: its parent's own painting and
// the windowless siblings below it (those after it in the parent's order lie
// above and are left out, as are windowed siblings).
#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/ui/Controls.h"

// Paints into the canvas, in the control's coordinates, the parent's content
// and the visible windowless siblings below the control that overlap it.
void CopyParentImage(TControl* control, TCanvas* canvas);
// The same, then also the windowed custom controls before it that overlap it.
void CopyParentImage1(TControl* control, TCanvas* canvas);
// Copies the screen area at (x, y) of the bitmap's size into the bitmap.
void GetScreenImage(int x, int y, TBitmap* bitmap);
