/*
 * Implements TCanvas by forwarding each drawing call to the context functions, after Ready has
 * selected only the tools that call needs. Ready compares each tool's Generation() with the
 * generation last selected, and the scheme generation with the one its colours were resolved
 * under, so a tool is selected again only after it or the colour scheme changes. Each drawing
 * method that reached a context then calls Changed, which fires OnChange. A canvas without a
 * context asks the virtual CreateHandle for one; TBitmapCanvas builds a memory context holding its
 * bitmap.
 */
#include "platform/gfx/Canvas.h"

#include "platform/gfx/Bitmap.h"

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

HDC TCanvas::Handle() {
  // Like the original, handing out the context realises every tool, so that
  // drawing calls made on the context use the canvas's pen, brush and font.
  return Ready(NeedPen | NeedBrush | NeedFont);
}

void TCanvas::SetHandle(HDC dc) {
  dc_ = dc;
  // Clears the record of what was selected, so Ready selects the tools again into the new context.
  penSelected_ = brushSelected_ = fontSelected_ = 0;
}

void TCanvas::Changed() {
  if (OnChange) OnChange(this);
}

HDC TCanvas::Ready(unsigned needs) {
  // CreateHandle may leave dc_ null (the base version does nothing), so the result is checked
  // again below.
  if (!dc_) CreateHandle();
  HDC dc = dc_;
  if (!dc) return nullptr;
  if (schemeSelected_ != SchemeGeneration()) {
    // System colours were resolved under another scheme: select everything anew.
    penSelected_ = brushSelected_ = fontSelected_ = 0;
    schemeSelected_ = SchemeGeneration();
  }
  if ((needs & NeedPen) && penSelected_ != pen_.Generation()) {
    SelectObject(dc, pen_.Handle());
    // The mix mode is part of the pen here, so it is set together with the pen's selection.
    SetROP2(dc, pen_.Rop2());
    penSelected_ = pen_.Generation();
  }
  if ((needs & NeedBrush) && brushSelected_ != brush_.Generation()) {
    SelectObject(dc, brush_.Handle());
    const COLORREF color = ColorToRGB(brush_.Color());
    if (brush_.Style() == bsSolid) {
      SetBkColor(dc, color);
      SetBkMode(dc, OPAQUE);
    } else {
      // Hatches show over the screen; the background colour is never used.
      SetBkColor(dc, ~color & 0xFFFFFF);
      SetBkMode(dc, TRANSPARENT);
    }
    brushSelected_ = brush_.Generation();
  }
  if ((needs & NeedFont) && fontSelected_ != font_.Generation()) {
    SelectObject(dc, font_.Handle());
    SetTextColor(dc, ColorToRGB(font_.Color()));
    fontSelected_ = font_.Generation();
  }
  return dc;
}

TRect TCanvas::ClipRect() {
  TRect r;
  // Handle() rather than HandleIfAllocated(), so a canvas without a context creates one; with
  // none, the empty default TRect is returned.
  HDC dc = Handle();
  if (!dc) return r;
  GetClipBox(dc, &r);
  return r;
}

void TCanvas::FillRect(const TRect& r) {
  if (HDC dc = Ready(NeedBrush)) {
    ::FillRect(dc, &r, brush_.Handle());
    Changed();
  }
}

void TCanvas::Draw(int x, int y, TGraphic* graphic) {
  // The graphic draws itself into the bounds rectangle at its own size; StretchDraw passes the
  // caller's rectangle instead.
  if (!graphic || graphic->Empty() || !Handle()) return;
  graphic->Draw(*this, Bounds(x, y, graphic->Width(), graphic->Height()));
  Changed();
}

void TCanvas::StretchDraw(const TRect& r, TGraphic* graphic) {
  if (!graphic || graphic->Empty() || !Handle()) return;
  graphic->Draw(*this, r);
  Changed();
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect) {
  if (!source) return;
  // The brush is selected because copy modes other than SRCCOPY can combine the brush pattern; the
  // source's Handle() also realises its own tools.
  HDC dc = Ready(NeedBrush);
  HDC src = source->Handle();
  if (!dc || !src) return;
  StretchBlt(dc, dest.Left, dest.Top, dest.Width(), dest.Height(), src, sourceRect.Left,
             sourceRect.Top, sourceRect.Width(), sourceRect.Height(), copyMode_);
  Changed();
}

TColor TCanvas::Pixel(int x, int y) {
  HDC dc = Handle();
  // -1 here means the canvas has no context, the same value a failed read returns.
  if (!dc) return -1;
  return static_cast<TColor>(GetPixel(dc, x, y));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
  if (HDC dc = Handle()) {
    ::SetPixel(dc, x, y, ColorToRGB(color));
    Changed();
  }
}

void TBitmapCanvas::CreateHandle() {
  // A memory context compatible with the screen; without an owner handle it keeps its default
  // bitmap.
  HDC dc = CreateCompatibleDC(nullptr);
  if (HBITMAP bmp = owner_.Handle()) SelectObject(dc, bmp);
  SetHandle(dc);
}

TPoint TCanvas::PenPos() {
  TPoint p;
  if (HDC dc = Handle()) {
    // Moving to (0, 0) reports the previous position in p, and the second move restores it, so the
    // pen position is read without being changed.
    MoveToEx(dc, 0, 0, &p);
    MoveToEx(dc, p.X, p.Y, nullptr);
  }
  return p;
}

void TCanvas::MoveTo(int x, int y) {
  if (HDC dc = Handle()) MoveToEx(dc, x, y, nullptr);
}

void TCanvas::LineTo(int x, int y) {
  if (HDC dc = Ready(NeedPen | NeedBrush)) {
    ::LineTo(dc, x, y);
    Changed();
  }
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
  if (HDC dc = Ready(NeedPen | NeedBrush)) {
    ::Polyline(dc, points.data(), int(points.size()));
    Changed();
  }
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
  if (HDC dc = Ready(NeedPen | NeedBrush)) {
    ::Polygon(dc, points.data(), int(points.size()));
    Changed();
  }
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (HDC dc = Ready(NeedPen | NeedBrush)) {
    ::Rectangle(dc, left, top, right, bottom);
    Changed();
  }
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
  if (HDC dc = Ready(NeedPen | NeedBrush)) {
    ::Ellipse(dc, left, top, right, bottom);
    Changed();
  }
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int cw, int ch) {
  if (HDC dc = Ready(NeedPen | NeedBrush)) {
    ::RoundRect(dc, left, top, right, bottom, cw, ch);
    Changed();
  }
}

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  if (HDC dc = Ready(NeedPen | NeedBrush)) {
    ::Arc(dc, x1, y1, x2, y2, x3, y3, x4, y4);
    Changed();
  }
}

void TCanvas::FrameRect(const TRect& r) {
  if (HDC dc = Ready(NeedBrush)) {
    ::FrameRect(dc, &r, brush_.Handle());
    Changed();
  }
}

void TCanvas::DrawFocusRect(const TRect& r) {
  if (HDC dc = Ready(NeedBrush)) {
    ::DrawFocusRect(dc, &r);
    Changed();
  }
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  if (HDC dc = Ready(NeedFont | NeedBrush)) {
    ::TextOutA(dc, x, y, text.data(), int(text.size()));
    SIZE size;
    GetTextExtentPoint32A(dc, text.data(), int(text.size()), &size);
    // Leaves the current position at the end of the text, so consecutive TextOut calls could
    // continue on one line.
    MoveToEx(dc, x + size.cx, y, nullptr);
    Changed();
  }
}

void TCanvas::TextRect(const TRect& r, int x, int y, const std::string& text) {
  if (HDC dc = Ready(NeedFont | NeedBrush)) {
    // ETO_OPAQUE fills r with the background colour Ready set from the brush; with a clear brush
    // only the glyphs are drawn, clipped to r.
    const unsigned options = ETO_CLIPPED | (brush_.Style() != bsClear ? unsigned{ETO_OPAQUE} : 0u);
    ExtTextOutA(dc, x, y, options, &r, text.data(), int(text.size()));
    Changed();
  }
}

TPoint TCanvas::TextExtent(const std::string& text) {
  SIZE size;
  // Only the font is needed to measure, and nothing is drawn, so Changed is not called.
  if (HDC dc = Ready(NeedFont)) GetTextExtentPoint32A(dc, text.data(), int(text.size()), &size);
  return {size.cx, size.cy};
}

int TCanvas::TextWidth(const std::string& text) { return TextExtent(text).X; }
int TCanvas::TextHeight(const std::string& text) { return TextExtent(text).Y; }
