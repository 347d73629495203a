// Caption drawing shared by the windowless labels. Masks are written in a
// font without smoothing, so their letters are pure black.
#pragma once

#include <memory>
#include <string>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/ui/TextAlignment.h"

// The caption with its optional light copy up-left and dark copy
// down-right, then in the font's colour.
void DrawOutlined(TCanvas* c, int x, int y, const std::string& text, TColor inner, bool useInner, TColor outer,
                  bool useOuter);
// Where a caption of textWidth starts across a label of the given width:
// leftX when left-justified, rightGap short of the right edge when
// right-justified, centred otherwise.
int AlignedX(TAlignment alignment, int width, int textWidth, int leftX, int rightGap);
// A white picture ready for the text in pure black, for masks.
std::unique_ptr<TBitmap> TextMask(int w, int h, TFont* font);
bool PureBlack(TBitmap* bmp, int x, int y);
