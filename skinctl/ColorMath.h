// Colour arithmetic of the skinned controls. Channels are taken apart
// separately; means truncate.
#pragma once

#include <cstdint>

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"

// Adds a signed amount to each byte of the colour value as it stands (no
// system-colour resolution): a sum above 255 gives 255, one at or below 0
// gives 0; the top byte stays.
TColor RGBChange(TColor color, int8_t red, int8_t green, int8_t blue);
// Both resolved to RGB; each channel the truncated mean.
TColor MiddleColor(TColor a, TColor b);
// red + 256 * green + 65536 * blue, each taken as a byte.
TColor Compose(int red, int green, int blue);
// Left <= X <= Right and Top <= Y <= Bottom: every bound inclusive.
bool PointInRect(TPoint p, const TRect& r);
