// The rounded shapes shared by the region makers and the canvas: per row, the
// span of pixels whose centres lie inside an ellipse inscribed in a w x h box,
// and the same for a box with rounded corners. Spans are [x0, x1) relative to
// the box's left edge and symmetric about its middle.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gdi {

struct Span {
  int x0 = 0;
  int x1 = 0;
};

class EllipseShape {
 public:
  EllipseShape(int width, int height) : w_(width), h_(height) {}

  Span SpanAt(int y) const {
    if (w_ <= 0 || h_ <= 0 || y < 0 || y >= h_) return {};
    // Pixel centre (x + 1/2, y + 1/2) inside the ellipse, scaled by 2 to stay
    // in integers: (2x + 1 - w)^2 h^2 + (2y + 1 - h)^2 w^2 <= w^2 h^2.
    const int64_t w = w_, h = h_, dy = 2 * int64_t(y) + 1 - h;
    const int64_t limit = w * w * (h * h - dy * dy);
    if (limit < 0) return {};
    // The largest |2x + 1 - w| that still fits.
    int64_t d = int64_t(std::sqrt(double(limit)) / double(h));
    while (d > 0 && d * d * h * h > limit) --d;
    while ((d + 1) * (d + 1) * h * h <= limit) ++d;
    const int64_t x0 = std::max<int64_t>(0, (w - 1 - d + 1) / 2);  // ceil((w - 1 - d) / 2)
    const int64_t x1 = w - x0;
    if (x0 >= x1) return {};
    return {int(x0), int(x1)};
  }

 private:
  int w_, h_;
};

class RoundRectShape {
 public:
  RoundRectShape(int width, int height, int cornerWidth, int cornerHeight)
      : w_(width), h_(height), cw_(std::min(cornerWidth, width)),
        ch_(std::min(cornerHeight, height)), corner_(cw_, ch_) {}

  Span SpanAt(int y) const {
    if (w_ <= 0 || h_ <= 0 || y < 0 || y >= h_) return {};
    if (cw_ < 2 || ch_ < 2) return {0, w_};
    int cornerRow;
    if (y < ch_ / 2)
      cornerRow = y;
    else if (y >= h_ - ch_ / 2)
      cornerRow = ch_ - (h_ - y);
    else
      return {0, w_};
    Span c = corner_.SpanAt(cornerRow);
    if (c.x0 >= c.x1) return {};
    return {c.x0, w_ - c.x0};
  }

 private:
  int w_, h_, cw_, ch_;
  EllipseShape corner_;
};

}  // namespace gdi
