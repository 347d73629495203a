// TEffectBmp: a 24-bit picture in memory whose pixels the skinned controls
// address directly, with whole-picture effects (gradients, blends, noise,
// blurs, a wave, mirroring, tiling, scaling, morphing) and the copies of it
// to a device context.
//
// Rows run top to bottom, each 3 * width bytes (blue, green, red) padded to
// a multiple of four. A pixel as an integer has blue in bits 0-7, green in
// 8-15 and red in 16-23, the reverse of a TColor; effects that take a TColor
// resolve system colours first.
//
// Arithmetic: rounding goes to the even neighbour at halves, divisions
// truncate, channels are limited to 0..255. Coordinates given to the pixel
// and line calls, and the rectangles of AddMiddleColorInRect and MorphRect,
// must lie inside the picture (the caller's duty).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/Color.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/Geometry.h"

enum TGradKind : uint8_t { gdRight, gdLeft, gdTop, gdBottom, gdVCenter, gdHCenter };

class TEffectBmp {
 public:
  // A black picture of the size.
  TEffectBmp(int width, int height);
  // A copy of a bitmap's pixels, converted to 24 bits.
  explicit TEffectBmp(HBITMAP bitmap);
  TEffectBmp(const TEffectBmp& source);
  TEffectBmp& operator=(const TEffectBmp&) = delete;
  ~TEffectBmp();

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Bytes of one row, and of all rows.
  int RowStride() const { return 3 * width_ + width_ % 4; }
  int Size() const { return size_; }
  // The picture itself, for drawing calls (it stays this object's).
  HBITMAP Handle() const { return handle_; }

  uint32_t GetPixel(int x, int y) const;
  void SetPixel(int x, int y, uint32_t pixel);
  uint8_t* GetLine(int y) { return bits_ + y * RowStride(); }
  const uint8_t* GetLine(int y) const { return bits_ + y * RowStride(); }
  void GetScanLine(int y, uint8_t* dest) const;
  void SetLine(int y, const uint8_t* source);

  // ---- output
  void Draw(HDC dc, int x, int y) const;
  void Stretch(HDC dc, int x, int y, int w, int h) const;
  // The w x h block at (xSrc, ySrc) to (x, y), all h rows.
  void DrawRect(HDC dc, int x, int y, int xSrc, int ySrc, int w, int h) const;
  // Covers w x h at (x, y) with copies of the picture, doubling the covered
  // part in a memory picture.
  void TileDraw(HDC dc, int x, int y, int w, int h) const;

  // ---- effects on this picture
  void Flip();
  void Flop();
  void AddColorNoise(int amount);
  void AddMiddleColor(TColor color);
  // Rows Top..Bottom and columns Left..Right, both ends included.
  void AddMiddleColorInRect(TColor color, const TRect& rect);
  void MiddleBMP(const TEffectBmp& other);
  void SplitBlur(int amount);
  void MaskSplitBlur(const TEffectBmp& mask, int amount);
  void Blur(int amount);
  void Wave(int xDiv, int yDiv, double ratio);
  void AddGradColor(TColor color, TGradKind kind);
  void AddGradBMP(const TEffectBmp& other, TGradKind kind);
  void Morph(const TEffectBmp& other, double ratio);
  void MorphRect(const TEffectBmp& other, double ratio, const TRect& rect, int x, int y);
  void CopyRect(const TEffectBmp& other, TRect rect, int x, int y);

  // ---- effects into another picture
  void Tile(TEffectBmp& dest) const;
  void Resize(TEffectBmp& dest) const;

 private:
  void Allocate(int width, int height);
  uint8_t* At(int x, int y) { return GetLine(y) + 3 * x; }
  const uint8_t* At(int x, int y) const { return GetLine(y) + 3 * x; }
  // Blends each pixel with a colour along the direction; colourAt gives the
  // colour's blue, green and red bytes for a pixel.
  template <class ColourAt>
  void Gradient(TGradKind kind, ColourAt colourAt);
  template <class Taken>
  void SplitBlurWhere(int amount, Taken taken);

  int width_ = 0;
  int height_ = 0;
  int size_ = 0;
  uint8_t* bits_ = nullptr;
  HBITMAP handle_ = nullptr;
};
