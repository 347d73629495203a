/*
 * Draws captions, 3-D frames, fills and ticks on a TCanvas. The text helpers select the canvas's
 * font only while they draw. The other helpers leave the pen or brush they set.
 */
#include "platform/ui/ControlDrawing.h"

namespace {

// Runs draw with the canvas's font selected into its context, and puts the
// context's own font back after, so the canvas's record of what it selected
// stays true.
template <class F>
void WithFont(TCanvas* canvas, F&& draw) {
  HDC dc = canvas->Handle();
  // With no context nothing is drawn, and CaptionExtent then returns 0 by 0.
  if (dc == nullptr) return;
  HFONT old = SelectObject(dc, canvas->Font()->Handle());
  draw(dc);
  SelectObject(dc, old);
}

}  // namespace

void DrawCaption(TCanvas* canvas, TRect r, const std::string& text, unsigned format) {
  WithFont(canvas, [&](HDC dc) {
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, ColorToRGB(canvas->Font()->Color()));
    DrawTextA(dc, text.c_str(), int(text.size()), &r, format);
    // Puts the colour and mode back so the context is left as it was found.
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
  });
}

TPoint CaptionExtent(TCanvas* canvas, const std::string& text) {
  TRect r{0, 0, 0, 0};
  // DT_CALCRECT only measures: DrawText grows r from 0,0 and draws nothing.
  WithFont(canvas, [&](HDC dc) { DrawTextA(dc, text.c_str(), int(text.size()), &r, DT_CALCRECT | DT_SINGLELINE); });
  return {r.Width(), r.Height()};
}

void Frame3D(TCanvas* canvas, TRect& rect, TColor topColor, TColor bottomColor, int width) {
  TPen* pen = canvas->Pen();
  pen->SetWidth(1);
  pen->SetStyle(psSolid);
  // Stops early once the rect is empty. For example, width 2 on (0,0,10,10) draws two rings and
  // leaves (2,2,8,8).
  for (int i = 0; i < width && rect.Width() > 0 && rect.Height() > 0; ++i) {
    // The right and bottom pixels lie one inside the exclusive Right and Bottom.
    const int right = rect.Right - 1, bottom = rect.Bottom - 1;
    pen->SetColor(topColor);
    canvas->Polyline({{rect.Left, bottom}, {rect.Left, rect.Top}, {right, rect.Top}});
    pen->SetColor(bottomColor);
    canvas->Polyline({{right, rect.Top}, {right, bottom}, {rect.Left - 1, bottom}});
    InflateRect(rect, -1, -1);
  }
}

void FillColor(TCanvas* canvas, const TRect& r, TColor color) {
  // The brush keeps this colour after the call.
  canvas->Brush()->SetColor(color);
  canvas->FillRect(r);
}

void DrawTick(TCanvas* canvas, TPoint at, TColor color) {
  TPen* pen = canvas->Pen();
  pen->SetWidth(1);
  pen->SetStyle(psSolid);
  pen->SetColor(color);
  const int x = at.X, y = at.Y;
  for (int i = 0; i < 3; ++i) canvas->Polyline({{x, y + 2 + i}, {x + 2, y + 4 + i}, {x + 7, y - 1 + i}});
}
