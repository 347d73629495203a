/*
 * Copies a bitmap into a 24-bit DIB section, builds a table of row pointers into it and selects it
 * into a memory context for drawing. The destructor restores that context's previous object before
 * deleting both.
 */
#include "skinctl/FastBitmap.h"

TFBitmap::TFBitmap(HBITMAP bitmap) {
  BITMAP b{};
  if (bitmap == nullptr || GetObject(bitmap, sizeof b, &b) == 0 || b.bmWidth <= 0 || b.bmHeight <= 0) return;
  BITMAPINFO info{};
  info.bmiHeader.biWidth = b.bmWidth;
  // A negative height makes the section top-down, so row 0 is the top row.
  info.bmiHeader.biHeight = -b.bmHeight;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  section_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!section_) return;
  width_ = b.bmWidth;
  height_ = b.bmHeight;
  bits_ = static_cast<uint8_t*>(bits);
  HDC screen = CreateCompatibleDC(nullptr);
  GetDIBits(screen, bitmap, 0, unsigned(height_), bits_, &info, DIB_RGB_COLORS);
  DeleteDC(screen);
  Initialize();
}

void TFBitmap::Initialize() {
  stride_ = 3 * width_ + width_ % 4;
  rows_.resize(size_t(height_));
  for (int y = 0; y < height_; ++y) rows_[size_t(y)] = bits_ + y * stride_;
  dc_ = CreateCompatibleDC(nullptr);
  old_ = SelectObject(dc_, section_);
}

TFBitmap::~TFBitmap() {
  if (dc_) {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  if (section_) DeleteObject(section_);
}
