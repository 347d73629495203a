// TFBitmap: a 24-bit top-down copy of a bitmap whose pixels are addressed
// by row (blue, green, red per pixel), with a memory context holding it for
// drawing. Changes to it do not reach the bitmap it was made from.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/Gdi.h"

struct TFBColor {
  uint8_t b, g, r;
};

class TFBitmap {
 public:
  // A copy of the bitmap's pixels (an empty picture for no bitmap).
  explicit TFBitmap(HBITMAP bitmap);
  ~TFBitmap();
  TFBitmap(const TFBitmap&) = delete;
  TFBitmap& operator=(const TFBitmap&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // 3 * width + width mod 4: rows padded to whole 32-bit words.
  int RowStride() const { return stride_; }
  int Size() const { return stride_ * height_; }
  // Row y (0 the top row).
  TFBColor* Line(int y) { return reinterpret_cast<TFBColor*>(rows_[size_t(y)]); }
  HDC DC() const { return dc_; }
  HBITMAP Handle() const { return section_; }

 private:
  void Initialize();

  int width_ = 0, height_ = 0, stride_ = 0;
  uint8_t* bits_ = nullptr;
  std::vector<uint8_t*> rows_;
  HBITMAP section_ = nullptr;
  HDC dc_ = nullptr;
  HBITMAP old_ = nullptr;
};
