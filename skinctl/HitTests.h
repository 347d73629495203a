// Hit tests of round shapes.
#pragma once

#include "platform/gfx/Geometry.h"

// The rounded rectangle with corner radius r: the middle band, the four
// corner circles (distance <= r from their centres) and the side band. With
// r = 0 the corner points themselves count, right and bottom ones included.
bool PointinRndRect(int x, int y, int r, const TRect& rect);
// The ellipse inscribed in the rectangle (half-axes truncated, 0 counts as 1).
bool PointinEllipse(int x, int y, const TRect& rect);
