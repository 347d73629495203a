// Three-dimensional frames: rectangular, elliptic and rounded, a light
// colour on the top and left and a dark one on the bottom and right.
#pragma once

#include "platform/gfx/Canvas.h"

// `width` nested one-pixel rings inside (L, T, R - 1, B - 1), each shrunk by
// one pixel on every side from the one before.
void Frm3D(TCanvas* canvas, TRect rect, TColor top, TColor bottom, int width);
// An ellipse in the rectangle split into a dark lower-right arc and a light
// upper-left arc, drawn with the pen width.
void RndFrm3D(TCanvas* canvas, TColor top, TColor bottom, const TRect& rect, int penWidth);
// A rounded rectangle with corner diameter `diameter`; a colour of clNone
// leaves its part out.
void RndRectFrm3D(TCanvas* canvas, const TRect& rect, TColor top, TColor bottom, int diameter, int penWidth);
