/*
 * Both functions skip bsNone; otherwise the sunken edge uses kSunkenEdge pixels on each side.
 */
#include "platform/ui/ControlBorder.h"

namespace {

constexpr int kSunkenEdge = 2;

}  // namespace

TRect InsideBorder(const TRect& r, TBorderStyle style) {
  if (style == bsNone) return r;
  // For example, Left 0 and Right 100 become 2 and 98.
  return Rect(r.Left + kSunkenEdge, r.Top + kSunkenEdge, r.Right - kSunkenEdge, r.Bottom - kSunkenEdge);
}

void PaintBorder(TCanvas& canvas, const TRect& r, TBorderStyle style) {
  if (style == bsNone) return;
  TRect edge = r;
  DrawEdge(canvas.Handle(), &edge, EDGE_SUNKEN, BF_RECT);
}
