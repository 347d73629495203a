// TBitmap: a picture of 1 (mask), 24 or 32 bits per pixel with a canvas to
// draw on, BMP loading and saving, and an optional transparent colour.
//
// Pixels live in a device-independent bitmap: rows top-down, 24-bit rows
// padded to 4 bytes, 32-bit pixels 0x00RRGGBB (bytes B, G, R, X). ScanLine
// gives a row's address for direct work.
#pragma once

#include <memory>

#include "platform/gfx/Color.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/Graphic.h"

// pfDevice is the screen's format, 32 bits. Other depths a caller asks for
// are kept as 24 bits (pf4bit, pf8bit, pf15bit, pf16bit) when set.
enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TTransparentMode { tmAuto, tmFixed };

class TBitmapCanvas;
class TCanvas;

class TBitmap : public TGraphic {
  LARKSPUR_CLASS(TBitmap, TGraphic)

 public:
  TBitmap();
  ~TBitmap() override;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  bool Empty() const override { return width_ == 0 || height_ == 0; }
  // A new size keeps the pixels of the part both sizes share; new pixels are black.
  void SetWidth(int w) { SetSize(w, height_); }
  void SetHeight(int h) { SetSize(width_, h); }
  void SetSize(int w, int h);

  TPixelFormat PixelFormat() const;
  // Converts the pixels to the new depth.
  void SetPixelFormat(TPixelFormat format);
  // Address of row y (top row 0); nullptr outside the bitmap.
  void* ScanLine(int y);

  TCanvas* Canvas();
  // The bitmap object behind the picture (nullptr while empty). It stays the
  // bitmap's: callers must not delete it.
  HBITMAP Handle();

  // The colour drawing leaves out when Transparent: in tmAuto the pixel at the
  // left of the bottom row, in tmFixed the colour set.
  TColor TransparentColor();
  void SetTransparentColor(TColor c);  // switches to tmFixed
  TTransparentMode TransparentMode() const { return transparentMode_; }
  void SetTransparentMode(TTransparentMode m);

  void Draw(TCanvas& canvas, const TRect& rect) override;
  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) const override;
  bool AssignFrom(const TGraphic& source) override;
  // Another graphic's picture; nullptr empties the bitmap.
  void Assign(TPersistent* source) override;

  // Empties the picture.
  void Clear() { SetSize(0, 0); }

 private:
  friend class TBitmapCanvas;
  void Replace(HBITMAP bitmap, int w, int h);
  HDC CanvasDC();

  int width_ = 0;
  int height_ = 0;
  int bpp_ = 32;
  HBITMAP handle_ = nullptr;
  std::unique_ptr<TBitmapCanvas> canvas_;
  TTransparentMode transparentMode_ = tmAuto;
  TColor transparentColor_ = clDefault;
};
