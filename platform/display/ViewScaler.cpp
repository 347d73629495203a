/*
 * Maps one desktop area onto a window of another size. Configure computes one aspect-keeping
 * scale, centres the picture and notes whether it is 1:1; the other methods read its results, so
 * it must run first. ToDesktop and ToWindow convert coordinates with that scale. Render fills a
 * window rectangle from the desktop pixels, by row copies at 1:1 or through pixman otherwise, and
 * ClearBars blackens the rest.
 */
#include "platform/display/ViewScaler.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>

void TViewScaler::Configure(const TRect& area, int width, int height) {
  area_ = area;
  // Sizes are held to at least 1, so the divisions below never divide by zero.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  const int w = std::max(area.Width(), 1), h = std::max(area.Height(), 1);
  // The smaller ratio keeps the aspect: a 1024x768 area in a 1920x1080 window gives 1.40625, a
  // 1440x1080 picture at (240, 0).
  scale_ = std::min(double(width_) / w, double(height_) / h);
  const int pw = std::max(1, int(std::lround(w * scale_)));
  const int ph = std::max(1, int(std::lround(h * scale_)));
  picture_ = Bounds((width_ - pw) / 2, (height_ - ph) / 2, pw, ph);
  // Identity holds only when the rounded picture equals the area size.
  identity_ = pw == w && ph == h;
}

TPoint TViewScaler::ToDesktop(TPoint window) const {
  if (identity_) return {window.X - picture_.Left + area_.Left, window.Y - picture_.Top + area_.Top};
  // Each window pixel is sampled at its centre: at scale 2, picture x 0 and 1 give 0.25 and 0.75,
  // both desktop x 0; floor sends bar points left of or above the area.
  const double x = (window.X - picture_.Left + 0.5) / scale_;
  const double y = (window.Y - picture_.Top + 0.5) / scale_;
  return {int(std::floor(x)) + area_.Left, int(std::floor(y)) + area_.Top};
}

TRect TViewScaler::ToWindow(const TRect& desktop) const {
  TRect part;
  if (!IntersectRect(part, desktop, area_)) return {};
  OffsetRect(part, -area_.Left, -area_.Top);
  TRect r;
  if (identity_) {
    r = part;
    OffsetRect(r, picture_.Left, picture_.Top);
  } else {
    // Floor and ceil cover every partly touched window pixel, plus one on each side for the
    // bilinear filter's neighbours.
    r = {int(std::floor(part.Left * scale_)) - 1 + picture_.Left,
         int(std::floor(part.Top * scale_)) - 1 + picture_.Top,
         int(std::ceil(part.Right * scale_)) + 1 + picture_.Left,
         int(std::ceil(part.Bottom * scale_)) + 1 + picture_.Top};
  }
  TRect clipped;
  IntersectRect(clipped, r, picture_);
  return clipped;
}

void TViewScaler::Render(const uint8_t* desktopPixels, int desktopStride,
                         const TRect& desktopBounds, const TRect& part, uint8_t* dest,
                         int destStride) const {
  TRect target;
  if (!IntersectRect(target, part, picture_)) return;
  TRect source;
  if (!IntersectRect(source, area_, desktopBounds)) return;
  // origin is the area's top-left pixel in the desktop buffer, at 4 bytes per pixel.
  const uint8_t* origin = desktopPixels + std::ptrdiff_t(area_.Top - desktopBounds.Top) * desktopStride +
                          (area_.Left - desktopBounds.Left) * 4;
  if (identity_) {
    // At 1:1, picture offset (dx, dy) shows area pixel (dx, dy), so each row is one memcpy.
    const int dx = target.Left - picture_.Left, dy = target.Top - picture_.Top;
    for (int y = 0; y < target.Height(); ++y) {
      std::memcpy(dest + std::ptrdiff_t(target.Top + y) * destStride + target.Left * 4,
                  origin + std::ptrdiff_t(dy + y) * desktopStride + dx * 4,
                  size_t(target.Width()) * 4);
    }
    return;
  }
  pixman_image_t* src = pixman_image_create_bits(
      PIXMAN_x8r8g8b8, area_.Width(), area_.Height(),
      reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(origin)), desktopStride);
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_x8r8g8b8, width_, height_,
                                                 reinterpret_cast<uint32_t*>(dest), destStride);
  pixman_transform_t transform;
  // pixman's transform maps destination to source, hence the inverse of scale_.
  const pixman_fixed_t inverse = pixman_double_to_fixed(1.0 / scale_);
  pixman_transform_init_scale(&transform, inverse, inverse);
  pixman_image_set_transform(src, &transform);
  // Whole scales of 2 or more keep pixels sharp with nearest sampling; other scales blend
  // bilinearly.
  pixman_image_set_filter(src, scale_ >= 2.0 && std::fabs(scale_ - std::round(scale_)) < 1e-9
                                   ? PIXMAN_FILTER_NEAREST
                                   : PIXMAN_FILTER_BILINEAR,
                          nullptr, 0);
  // Pad repeat uses edge pixels for samples just past the area.
  pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
  // Source coordinates are the target's offset inside the picture, because the transform works
  // relative to the picture's corner.
  pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, target.Left - picture_.Left,
                           target.Top - picture_.Top, 0, 0, target.Left, target.Top,
                           target.Width(), target.Height());
  pixman_image_unref(src);
  pixman_image_unref(dst);
}

void TViewScaler::ClearBars(uint8_t* dest, int destStride) const {
  for (int y = 0; y < height_; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(dest + std::ptrdiff_t(y) * destStride);
    // Rows above and below the picture are cleared whole, the others only left and right of it.
    if (y < picture_.Top || y >= picture_.Bottom) {
      std::fill(row, row + width_, 0u);
    } else {
      std::fill(row, row + picture_.Left, 0u);
      std::fill(row + picture_.Right, row + width_, 0u);
    }
  }
}
