// TCanvas: drawing with a pen, a brush and a font on a device context. The
// tools are selected into the context only when an operation needs them and
// only when they changed since.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/Graphic.h"
#include "platform/gfx/GraphicsObjects.h"

class TCanvas : public TPersistent {
  LARKSPUR_CLASS(TCanvas, TPersistent)

 public:
  TCanvas();
  ~TCanvas() override;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // The context drawn on; a canvas without one asks CreateHandle for it.
  HDC Handle();
  // Points the canvas at a context it does not own (nullptr detaches).
  void SetHandle(HDC dc);
  bool HandleAllocated() const { return dc_ != nullptr; }
  // The context without realising the tools (nullptr when none was made).
  HDC HandleIfAllocated() const { return dc_; }

  TPen* Pen() { return &pen_; }
  TBrush* Brush() { return &brush_; }
  TFont* Font() { return &font_; }
  void SetFont(TFont* f) { font_.Assign(f); }

  // The raster operation of Draw, StretchDraw and CopyRect (SRCCOPY).
  uint32_t CopyMode() const { return copyMode_; }
  void SetCopyMode(uint32_t rop) { copyMode_ = rop; }

  TPoint PenPos();
  void SetPenPos(TPoint p) { MoveTo(p.X, p.Y); }
  // What can be drawn, in logical coordinates.
  TRect ClipRect();

  void MoveTo(int x, int y);
  // A line in the pen from the pen position to (x, y), without the end point.
  void LineTo(int x, int y);
  void Polyline(const std::vector<TPoint>& points);
  void Polygon(const std::vector<TPoint>& points);
  // Outlined with the pen and filled with the brush; right and bottom
  // edges excluded.
  void Rectangle(int left, int top, int right, int bottom);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  void Ellipse(int left, int top, int right, int bottom);
  void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
  void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
  // The arc of the ellipse in the box, counter-clockwise from the ray
  // through (x3, y3) to the ray through (x4, y4).
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  // Brush fill without outline; FrameRect draws a one-pixel border with the
  // brush.
  void FillRect(const TRect& r);
  void FrameRect(const TRect& r);
  // The dotted focus rectangle (drawn by inverting, so twice removes it).
  void DrawFocusRect(const TRect& r);

  void Draw(int x, int y, TGraphic* graphic);
  void StretchDraw(const TRect& r, TGraphic* graphic);
  void CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect);

  // -1 for a point outside the bitmap or clip; writes outside are ignored.
  TColor Pixel(int x, int y);
  void SetPixel(int x, int y, TColor color);

  // Text in the font at (x, y) (top-left of the text's cell); the brush
  // paints the cell behind it unless the brush is clear.
  void TextOut(int x, int y, const std::string& text);
  // The same, clipped to r.
  void TextRect(const TRect& r, int x, int y, const std::string& text);
  int TextWidth(const std::string& text);
  int TextHeight(const std::string& text);
  TPoint TextExtent(const std::string& text);

  // Called after each drawing operation (a bitmap listens to it).
  std::function<void(TObject* sender)> OnChange;

 protected:
  virtual void CreateHandle() {}
  void Changed();

 private:
  enum : unsigned { NeedPen = 1, NeedBrush = 2, NeedFont = 4 };
  // The context with the tools of `needs` selected; nullptr without a context.
  HDC Ready(unsigned needs);

  HDC dc_ = nullptr;
  TPen pen_;
  TBrush brush_;
  TFont font_;
  unsigned penSelected_ = 0, brushSelected_ = 0, fontSelected_ = 0;
  unsigned schemeSelected_ = 0;  // colours resolved under this scheme
  uint32_t copyMode_ = SRCCOPY;
};

// The canvas of a TBitmap: its context holds the bitmap.
class TBitmapCanvas : public TCanvas {
  LARKSPUR_CLASS(TBitmapCanvas, TCanvas)

 public:
  explicit TBitmapCanvas(TBitmap& owner) : owner_(owner) {}

 protected:
  void CreateHandle() override;

 private:
  TBitmap& owner_;
};
