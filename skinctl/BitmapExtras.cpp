/*
 * Implements the bitmap helpers: a pixel-by-pixel blur that folds each pixel together with its
 * neighbours in turn, a header fill shared by GetDIB and SetDIB, and a bit set kept as 32-bit
 * words.
 */
#include "skinctl/BitmapExtras.h"

#include <limits>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/GfxErrors.h"
#include "platform/ui/Forms.h"
#include "skinctl/ColorMath.h"

void Blur(TBitmap* source, TBitmap* dest, uint16_t radius) {
  const int r = radius, w = source->Width(), h = source->Height();
  TCanvas* from = source->Canvas();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      TColor v = from->Pixel(x, y);
      for (int dx = -r; dx <= r; ++dx)
        for (int dy = -r; dy <= r; ++dy)
          if (x + dx >= 0 && y + dy >= 0 && x + dx < w && y + dy < h) v = MiddleColor(v, from->Pixel(x + dx, y + dy));
      dest->Canvas()->SetPixel(x, y, v);
      // Running pending messages after every pixel keeps the interface responding, but it also
      // lets other code run while the blur is only partly written.
      Application->ProcessMessages();
    }
}

namespace {

void FillHeader(HBITMAP bitmap, BITMAPINFO& info) {
  BITMAP b{};
  if (bitmap == nullptr || GetObject(bitmap, sizeof b, &b) == 0) throw EInvalidGraphic("Invalid Bitmap");
  BITMAPINFOHEADER& h = info.bmiHeader;
  h = BITMAPINFOHEADER{};
  h.biWidth = b.bmWidth;
  h.biHeight = b.bmHeight;
  h.biPlanes = 1;
  h.biBitCount = b.bmBitsPixel;
  // Rows are padded to whole 32-bit words. For example, 10 pixels at 24 bits is 240 bits, and
  // (240+31)/32*4 gives 32 bytes per row.
  h.biSizeImage = uint32_t((b.bmWidth * b.bmBitsPixel + 31) / 32 * 4 * b.bmHeight);
}

}  // namespace

bool GetDIB(HBITMAP bitmap, void*, BITMAPINFO& info, void* bits) {
  FillHeader(bitmap, info);
  HDC dc = CreateCompatibleDC(nullptr);
  const int rows = GetDIBits(dc, bitmap, 0, unsigned(info.bmiHeader.biHeight), bits, &info, DIB_RGB_COLORS);
  // The memory device context is needed only for the transfer, so it is deleted before the result
  // is returned.
  DeleteDC(dc);
  return rows != 0;
}

bool SetDIB(HBITMAP bitmap, void*, BITMAPINFO& info, const void* bits) {
  FillHeader(bitmap, info);
  HDC dc = CreateCompatibleDC(nullptr);
  const int rows = SetDIBits(dc, bitmap, 0, unsigned(info.bmiHeader.biHeight), bits, &info, DIB_RGB_COLORS);
  DeleteDC(dc);
  return rows != 0;
}

void TBits::SetSize(int bits) {
  if (bits < 0) return;
  size_ = uint32_t(bits);
  // This takes (size+31)/32 words, so 33 bits need 2 words; words the set already holds keep their
  // bits.
  words_.resize((size_ + 31) / 32, 0);
  // Bits past the new size must read clear if the set grows again.
  if (size_ % 32 && !words_.empty()) words_.back() &= (1u << (size_ % 32)) - 1;
}

void TBits::SetBit(int index, bool value) {
  // The size is an int, so the last bit a set can hold is INT_MAX - 1: the
  // set that bit INT_MAX needs cannot be sized.
  if (index < 0 || index == std::numeric_limits<int>::max()) return;
  // The set grows just enough to hold index, so setting bit 40 in an empty set makes its size 41.
  if (uint32_t(index) >= size_) SetSize(index + 1);
  uint32_t& word = words_[size_t(index) / 32];
  const uint32_t mask = 1u << (index % 32);
  word = value ? word | mask : word & ~mask;
}

bool TBits::GetBit(int index) const {
  if (index < 0 || uint32_t(index) >= size_) return false;
  return words_[size_t(index) / 32] >> (index % 32) & 1;
}

// The scan is linear from bit 0, which costs one GetBit per bit up to the first clear one.
int TBits::OpenBit() const {
  for (uint32_t i = 0; i < size_; ++i)
    if (!GetBit(int(i))) return int(i);
  return int(size_);
}
