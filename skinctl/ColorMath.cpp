/*
 * Per-channel colour helpers: clamped shifts, truncated means, byte packing and an inclusive
 * point-in-rectangle test.
 */
#include "skinctl/ColorMath.h"

namespace {

uint32_t ChangedByte(uint32_t value, int shift, int amount) {
  const int v = int((value >> shift) & 0xFF) + amount;
  // Example: 250 plus 10 gives 260, stored as 255; 5 minus 20 gives 0.
  return uint32_t(v >= 255 ? 255 : v <= 0 ? 0 : v) << shift;
}

}  // namespace

TColor RGBChange(TColor color, int8_t red, int8_t green, int8_t blue) {
  const uint32_t c = uint32_t(color);
  return TColor((c & 0xFF000000u) | ChangedByte(c, 0, red) | ChangedByte(c, 8, green) | ChangedByte(c, 16, blue));
}

TColor MiddleColor(TColor a, TColor b) {
  const COLORREF x = ColorToRGB(a), y = ColorToRGB(b);
  // Example: 255 and 0 average to 127.
  return Compose((GetRValue(x) + GetRValue(y)) / 2, (GetGValue(x) + GetGValue(y)) / 2,
                 (GetBValue(x) + GetBValue(y)) / 2);
}

TColor Compose(int red, int green, int blue) {
  // Each argument keeps its low byte: 256 becomes 0.
  return TColor(uint32_t(uint8_t(red)) | uint32_t(uint8_t(green)) << 8 | uint32_t(uint8_t(blue)) << 16);
}

bool PointInRect(TPoint p, const TRect& r) {
  return p.X >= r.Left && p.X <= r.Right && p.Y >= r.Top && p.Y <= r.Bottom;
}
