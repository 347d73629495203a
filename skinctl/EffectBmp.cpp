/*
 * Wraps a 24-bit top-down DIB section whose rows hold blue, green, red bytes, and applies pixel
 * effects to it in place. Allocate creates the section; for a non-positive size or a failed
 * section, bits_ stays null. Pixels are reached through At and GetLine. Drawing selects the handle
 * into a temporary memory context. The mixing, morphing, copying, tiling and resizing methods
 * combine it with a second TEffectBmp, several of them requiring equal sizes or clipping to
 * bounds.
 */
#include "skinctl/EffectBmp.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Random.h"

namespace {

uint8_t Clamp255(long v) { return uint8_t(std::clamp<long>(v, 0, 255)); }
// Nearest integer, halves to the even neighbour (the default rounding mode).
long RoundEven(double v) { return std::lrint(v); }

// Blue, green and red bytes of a colour, system colours resolved.
struct TBgr {
  uint8_t b, g, r;
};
TBgr BgrOf(TColor color) {
  const COLORREF c = ColorToRGB(color);
  return {GetBValue(c), GetGValue(c), GetRValue(c)};
}

// A memory context holding a bitmap for the span of one copy.
class TSelected {
 public:
  // Selecting the bitmap into a fresh memory context lets the GDI blits read it; the destructor
  // restores the old object before deleting the context.
  explicit TSelected(HBITMAP bitmap) : dc_(CreateCompatibleDC(nullptr)), old_(SelectObject(dc_, bitmap)) {}
  ~TSelected() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  TSelected(const TSelected&) = delete;
  TSelected& operator=(const TSelected&) = delete;
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HBITMAP old_;
};

}  // namespace

// ---- construction and access ----------------------------------------------

TEffectBmp::TEffectBmp(int width, int height) { Allocate(width, height); }

TEffectBmp::TEffectBmp(HBITMAP bitmap) {
  BITMAP info{};
  // A null or unreadable handle leaves the object without pixels.
  if (bitmap == nullptr || GetObject(bitmap, sizeof info, &info) == 0) return;
  Allocate(info.bmWidth, info.bmHeight);
  if (!bits_) return;
  BITMAPINFO header{};
  header.bmiHeader.biWidth = width_;
  // Negative height asks for top-down rows, matching Allocate, so row 0 is the top in both.
  header.bmiHeader.biHeight = -height_;
  header.bmiHeader.biBitCount = 24;
  HDC dc = CreateCompatibleDC(nullptr);
  // GetDIBits converts the source to 24 bits straight into the section's memory.
  GetDIBits(dc, bitmap, 0, unsigned(height_), bits_, &header, DIB_RGB_COLORS);
  DeleteDC(dc);
}

TEffectBmp::TEffectBmp(const TEffectBmp& source) {
  Allocate(source.width_, source.height_);
  if (bits_) std::memcpy(bits_, source.bits_, size_t(size_));
}

TEffectBmp::~TEffectBmp() {
  if (handle_) DeleteObject(handle_);
}

void TEffectBmp::Allocate(int width, int height) {
  if (width <= 0 || height <= 0) return;
  BITMAPINFO header{};
  header.bmiHeader.biWidth = width;
  header.bmiHeader.biHeight = -height;
  header.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  handle_ = CreateDIBSection(nullptr, &header, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!handle_) return;
  width_ = width;
  height_ = height;
  // size_ counts the row stride rather than three bytes per pixel, so it covers any row padding;
  // the copy constructor copies that many bytes.
  size_ = RowStride() * height;
  bits_ = static_cast<uint8_t*>(bits);
}

uint32_t TEffectBmp::GetPixel(int x, int y) const {
  const uint8_t* p = At(x, y);
  // The packed value keeps memory order, blue in the low byte, the reverse of a COLORREF;
  // MaskSplitBlur compares it with 0, black.
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
}

void TEffectBmp::SetPixel(int x, int y, uint32_t pixel) {
  uint8_t* p = At(x, y);
  p[0] = uint8_t(pixel);
  p[1] = uint8_t(pixel >> 8);
  p[2] = uint8_t(pixel >> 16);
}

// Only the pixel bytes of a row are copied, not its padding.
void TEffectBmp::GetScanLine(int y, uint8_t* dest) const { std::memcpy(dest, GetLine(y), size_t(3 * width_)); }

void TEffectBmp::SetLine(int y, const uint8_t* source) { std::memcpy(GetLine(y), source, size_t(3 * width_)); }

// ---- output ---------------------------------------------------------------

void TEffectBmp::Draw(HDC dc, int x, int y) const { DrawRect(dc, x, y, 0, 0, width_, height_); }

void TEffectBmp::Stretch(HDC dc, int x, int y, int w, int h) const {
  if (!handle_) return;
  TSelected source(handle_);
  StretchBlt(dc, x, y, w, h, source.dc(), 0, 0, width_, height_, SRCCOPY);
}

void TEffectBmp::DrawRect(HDC dc, int x, int y, int xSrc, int ySrc, int w, int h) const {
  if (!handle_) return;
  TSelected source(handle_);
  BitBlt(dc, x, y, w, h, source.dc(), xSrc, ySrc, SRCCOPY);
}

void TEffectBmp::TileDraw(HDC dc, int x, int y, int w, int h) const {
  if (!handle_ || w <= 0 || h <= 0) return;
  // Tiling is built in a scratch bitmap by doubling: the picture is drawn once, then each copy
  // doubles the filled rows, then the filled columns.
  HBITMAP work = CreateCompatibleBitmap(dc, w, h);
  {
    TSelected canvas(work);
    Draw(canvas.dc(), 0, 0);
    // Example: a 10x8 picture into 35x20: rows copy 8 lines to 8, then 16 to 16 (clipped at 20),
    // only 10 wide; columns then copy 10 to 10 and 20 to 20 at full height, clipped at 35.
    for (int b = height_; b < h; b *= 2) BitBlt(canvas.dc(), 0, b, width_, b, canvas.dc(), 0, 0, SRCCOPY);
    for (int a = width_; a < w; a *= 2) BitBlt(canvas.dc(), a, 0, a, h, canvas.dc(), 0, 0, SRCCOPY);
    BitBlt(dc, x, y, w, h, canvas.dc(), 0, 0, SRCCOPY);
  }
  DeleteObject(work);
}

// ---- effects --------------------------------------------------------------

void TEffectBmp::Flip() {
  // Mirrors left to right by swapping pixel x with width-1-x; the middle column of an odd width
  // stays.
  for (int y = 0; y < height_; ++y)
    for (int x = 0, r = width_ - 1; x < r; ++x, --r) std::swap_ranges(At(x, y), At(x, y) + 3, At(r, y));
}

void TEffectBmp::Flop() {
  std::vector<uint8_t> row(size_t(3 * width_));
  // Mirrors top to bottom by swapping rows through a buffer; the middle row of an odd height
  // stays.
  for (int i = 0; i < height_ / 2; ++i) {
    GetScanLine(i, row.data());
    std::memcpy(GetLine(i), GetLine(height_ - 1 - i), row.size());
    SetLine(height_ - 1 - i, row.data());
  }
}

void TEffectBmp::AddColorNoise(int amount) {
  for (int y = 0; y < height_; ++y) {
    uint8_t* p = GetLine(y);
    for (int x = 0; x < width_; ++x, p += 3) {
      const int red = Random(amount), green = Random(amount), blue = Random(amount);
      // p[2] is red in this blue-green-red layout; amount/2 is subtracted from each draw before
      // the sum is clamped.
      p[2] = Clamp255(long(p[2]) + red - amount / 2);
      p[1] = Clamp255(long(p[1]) + green - amount / 2);
      p[0] = Clamp255(long(p[0]) + blue - amount / 2);
    }
  }
}

void TEffectBmp::AddMiddleColor(TColor color) {
  AddMiddleColorInRect(color, {0, 0, width_ - 1, height_ - 1});
}

void TEffectBmp::AddMiddleColorInRect(TColor color, const TRect& rect) {
  const TBgr c = BgrOf(color);
  // The inclusive rectangle is clipped to the picture: {-5,-5,1000,1000} on a 10x10 picture covers
  // 0..9 both ways.
  const int right = std::min(rect.Right, width_ - 1), bottom = std::min(rect.Bottom, height_ - 1);
  for (int y = std::max(rect.Top, 0); y <= bottom; ++y)
    for (int x = std::max(rect.Left, 0); x <= right; ++x) {
      uint8_t* p = At(x, y);
      // Truncating mean per channel: 255 and 0 give 127.
      p[0] = uint8_t((p[0] + c.b) / 2);
      p[1] = uint8_t((p[1] + c.g) / 2);
      p[2] = uint8_t((p[2] + c.r) / 2);
    }
}

void TEffectBmp::MiddleBMP(const TEffectBmp& other) {
  if (other.width_ != width_ || other.height_ != height_) return;
  for (int y = 0; y < height_; ++y) {
    uint8_t* p = GetLine(y);
    const uint8_t* o = other.GetLine(y);
    for (int i = 0; i < 3 * width_; ++i) p[i] = uint8_t((p[i] + o[i]) / 2);
  }
}

template <class Taken>
void TEffectBmp::SplitBlurWhere(int amount, Taken taken) {
  if (amount <= 0) return;
  // The far neighbour mirrors at the picture's end; clamped so that a large
  // amount never reads outside.
  auto nearIndex = [amount](int i, int n) { return std::clamp(i - amount < 0 ? i : i - amount, 0, n - 1); };
  // Example, n 10 and amount 3: index 1 pairs near 1 with far 4; index 8 pairs near 5 with far
  // 10-8 = 2; with amount 20, index 0 gets far 10, clamped to 9.
  auto farIndex = [amount](int i, int n) { return std::clamp(i + amount >= n ? n - i : i + amount, 0, n - 1); };
  // Blurring runs in place, so rows and columns already changed feed the pixels after them.
  for (int y = 0; y < height_; ++y) {
    const int y1 = nearIndex(y, height_), y2 = farIndex(y, height_);
    for (int x = 0; x < width_; ++x) {
      if (!taken(x, y)) continue;
      const int x1 = nearIndex(x, width_), x2 = farIndex(x, width_);
      uint8_t* p = At(x, y);
      for (int c = 0; c < 3; ++c)
        p[c] = uint8_t((At(x1, y1)[c] + At(x2, y1)[c] + At(x1, y2)[c] + At(x2, y2)[c]) / 4);
    }
  }
}

void TEffectBmp::SplitBlur(int amount) {
  SplitBlurWhere(amount, [](int, int) { return true; });
}

void TEffectBmp::MaskSplitBlur(const TEffectBmp& mask, int amount) {
  // The mask must share the width and be at least as tall; a pixel is blurred only where its mask
  // pixel is 0.
  if (mask.width_ != width_ || mask.height_ < height_) return;
  SplitBlurWhere(amount, [&mask](int x, int y) { return mask.GetPixel(x, y) == 0; });
}

void TEffectBmp::Blur(int amount) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      uint8_t v[3] = {At(x, y)[0], At(x, y)[1], At(x, y)[2]};
      for (int dx = -amount; dx <= amount; ++dx)
        for (int dy = -amount; dy <= amount; ++dy) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
          // Each neighbour in turn halves into the running value, so later cells of the scan weigh
          // most and the result is not a plain mean; amount 0 leaves the pixel as it was.
          for (int c = 0; c < 3; ++c) v[c] = uint8_t((v[c] + At(nx, ny)[c]) / 2);
        }
      std::memcpy(At(x, y), v, 3);
    }
}

void TEffectBmp::Wave(int xDiv, int yDiv, double ratio) {
  if (xDiv == 0 || yDiv == 0 || !bits_) return;
  // Samples come from an unchanged copy, so a displaced pixel never reads one already moved.
  const TEffectBmp copy(*this);
  for (int x = 0; x < width_; ++x)
    for (int y = 0; y < height_; ++y) {
      // The horizontal shift follows the row and the vertical shift the column; each source
      // coordinate is rounded and clamped to the edge.
      const int sx = int(std::clamp<long>(RoundEven(std::sin(double(y) / yDiv) * ratio + x), 0, width_ - 1));
      const int sy = int(std::clamp<long>(RoundEven(std::sin(double(x) / xDiv) * ratio + y), 0, height_ - 1));
      std::memcpy(At(x, y), copy.At(sx, sy), 3);
    }
}

template <class ColourAt>
void TEffectBmp::Gradient(TGradKind kind, ColourAt colourAt) {
  auto blend = [&](int x, int y, double t) {
    uint8_t* p = At(x, y);
    const TBgr c = colourAt(x, y);
    const uint8_t target[3] = {c.b, c.g, c.r};
    // t 0 gives the target colour and t 1 leaves the pixel; the clamp keeps the result inside
    // 0..255 for any t.
    for (int i = 0; i < 3; ++i) p[i] = Clamp255(RoundEven(p[i] * t + target[i] * (1 - t)));
  };
  // Fewer pixels than a gradient needs along its direction: nothing to blend.
  const bool across = kind == gdRight || kind == gdLeft || kind == gdVCenter;
  const int length = across ? width_ : height_;
  // For gdVCenter and the kinds after it, the minimum of three keeps the integer divisor
  // (length-1)/2 above 0.
  if (length < (kind >= gdVCenter ? 3 : 2)) return;
  // Example: width 11 for gdVCenter gives step 1/(10/2) = 0.2; width 5 for gdLeft gives 0.25.
  const double step = kind >= gdVCenter ? 1.0 / ((length - 1) / 2) : 1.0 / (length - 1);
  // Runs t from 0 by step over the positions from..to (inclusive) of the
  // direction, blending every pixel across it.
  auto pass = [&](int from, int to) {
    const int dir = to >= from ? 1 : -1;
    double t = 0;
    // t rises by step with each position from the first, so the starting edge or centre gets the
    // full colour.
    for (int i = from; i != to + dir; i += dir, t += step) {
      if (across)
        for (int y = 0; y < height_; ++y) blend(i, y, t);
      else
        for (int x = 0; x < width_; ++x) blend(x, i, t);
    }
  };
  switch (kind) {
    case gdRight: pass(width_ - 1, 0); break;
    case gdLeft: pass(0, width_ - 1); break;
    case gdTop: pass(0, height_ - 1); break;
    case gdBottom: pass(height_ - 1, 0); break;
    case gdVCenter:
      // Example, width 11: the first pass runs columns 5..0 with t 0 to 1, the second 6..10
      // restarting at t 0, so columns 5 and 6 both get the full colour.
      pass(width_ / 2, 0);
      pass(width_ / 2 + 1, width_ - 1);
      break;
    case gdHCenter:
      pass(height_ / 2, height_ - 1);
      pass(height_ / 2 - 1, 0);
      break;
  }
}

void TEffectBmp::AddGradColor(TColor color, TGradKind kind) {
  const TBgr c = BgrOf(color);
  Gradient(kind, [c](int, int) { return c; });
}

void TEffectBmp::AddGradBMP(const TEffectBmp& other, TGradKind kind) {
  if (other.width_ != width_ || other.height_ != height_) return;
  Gradient(kind, [&other](int x, int y) {
    const uint8_t* p = other.At(x, y);
    return TBgr{p[0], p[1], p[2]};
  });
}

void TEffectBmp::Morph(const TEffectBmp& other, double ratio) {
  if (other.width_ != width_ || other.height_ != height_ || !bits_) return;
  MorphRect(other, ratio, {0, 0, width_ - 1, height_ - 1}, 0, 0);
}

void TEffectBmp::MorphRect(const TEffectBmp& other, double ratio, const TRect& rect, int x, int y) {
  // Ratio is clamped to 0..1: 0.25 blends 200 toward 100 into 175.
  const double t = std::clamp(ratio, 0.0, 1.0);
  for (int row = rect.Top; row <= rect.Bottom; ++row)
    for (int col = rect.Left; col <= rect.Right; ++col) {
      // The rectangle's top-left maps to (x, y) in other; positions outside other are skipped.
      const int ox = x + col - rect.Left, oy = y + row - rect.Top;
      if (ox < 0 || oy < 0 || ox >= other.width_ || oy >= other.height_) continue;
      uint8_t* p = At(col, row);
      const uint8_t* o = other.At(ox, oy);
      for (int c = 0; c < 3; ++c) p[c] = Clamp255(RoundEven((1 - t) * p[c] + t * o[c]));
    }
}

void TEffectBmp::CopyRect(const TEffectBmp& other, TRect rect, int x, int y) {
  rect.Right = std::min(rect.Right, width_ - 1);
  rect.Bottom = std::min(rect.Bottom, height_ - 1);
  // The rectangle is clipped to this picture on every side; source positions outside other are
  // skipped.
  for (int row = std::max(rect.Top, 0); row <= rect.Bottom; ++row)
    for (int col = std::max(rect.Left, 0); col <= rect.Right; ++col) {
      const int ox = x + col - rect.Left, oy = y + row - rect.Top;
      if (ox < 0 || oy < 0 || ox >= other.width_ || oy >= other.height_) continue;
      std::memcpy(At(col, row), other.At(ox, oy), 3);
    }
}

void TEffectBmp::Tile(TEffectBmp& dest) const {
  if (!bits_) return;
  for (int y = 0; y < dest.height_; ++y)
    for (int x = 0; x < dest.width_; ++x) std::memcpy(dest.At(x, y), At(x % width_, y % height_), 3);
}

void TEffectBmp::Resize(TEffectBmp& dest) const {
  if (!bits_ || !dest.bits_) return;
  const double c = double(dest.height_ - 1) / height_;
  const double d = double(dest.width_ - 1) / width_;
  // Each source pixel fills a block one wider than the truncated scale: growing 4 columns into 10
  // gives d 2.25, block 3, lefts 0, 2, 4 and 6, covering columns 0 to 8.
  const int blockW = int(d) + 1, blockH = int(c) + 1;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const int left = int(d * x), top = int(c * y);
      for (int by = top; by < std::min(top + blockH, dest.height_); ++by)
        for (int bx = left; bx < std::min(left + blockW, dest.width_); ++bx) std::memcpy(dest.At(bx, by), At(x, y), 3);
    }
}
