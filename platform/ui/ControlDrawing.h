// Drawing that the standard controls share: captions with '&' accelerators
// in the canvas's font, the class library's 3-D frames, solid fills.
#pragma once

#include <string>

#include "platform/gfx/Canvas.h"

// Draws text with DrawText's format (DT_*) in the canvas's font and font
// colour, on a transparent background; '&' underlines the next character
// unless the format says DT_NOPREFIX.
void DrawCaption(TCanvas* canvas, TRect r, const std::string& text, unsigned format);
// The size DrawCaption would take for a single line.
TPoint CaptionExtent(TCanvas* canvas, const std::string& text);
// A frame of width rings, top and left in one colour, bottom and right in
// the other; rect shrinks to what lies inside.
void Frame3D(TCanvas* canvas, TRect& rect, TColor topColor, TColor bottomColor, int width);
void FillColor(TCanvas* canvas, const TRect& r, TColor color);
// The tick of check boxes and checked menu items: three one-pixel strokes
// stacked one below the other, each from (x, y + 2) down to (x + 2, y + 4)
// and up to (x + 7, y - 1), for the first one; at is (x, y).
void DrawTick(TCanvas* canvas, TPoint at, TColor color);
