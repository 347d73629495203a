// What the skinned-control tests share: the control fixture of the window
// tests (a fresh headless desktop, a 400 x 300 white form at the origin, an
// event log) and glyphs drawn in the test.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "tests/platform/ui/TestControls.h"

namespace skintest {

// A w x h glyph filled with `face`, whose bottom-left pixel (its
// transparent colour) is `key`, as are the pixels of `hole`.
inline std::unique_ptr<TBitmap> Glyph(int w, int h, TColor face, TColor key = clFuchsia, TRect hole = {}) {
  auto bmp = std::make_unique<TBitmap>();
  bmp->SetSize(w, h);
  TCanvas* c = bmp->Canvas();
  c->Brush()->SetColor(face);
  c->FillRect({0, 0, w, h});
  c->Brush()->SetColor(key);
  c->FillRect(hole);
  c->SetPixel(0, h - 1, key);
  return bmp;
}

using TPixels = std::set<std::pair<int, int>>;

// Where text in the font lands when written at (x, y) in a w x h box: the
// pixels it makes black on white.
inline TPixels TextPixels(TFont* font, const std::string& text, int x, int y, int w, int h) {
  TBitmap probe;
  probe.SetSize(w, h);
  TCanvas* c = probe.Canvas();
  c->Brush()->SetColor(clWhite);
  c->FillRect({0, 0, w, h});
  c->SetFont(font);
  c->Font()->SetColor(clBlack);
  c->Brush()->SetStyle(bsClear);
  c->TextOut(x, y, text);
  TPixels out;
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px)
      if (c->Pixel(px, py) == COLORREF(clBlack)) out.insert({px, py});
  return out;
}

inline TPixels Moved(const TPixels& p, int dx, int dy) {
  TPixels out;
  for (auto [x, y] : p) out.insert({x + dx, y + dy});
  return out;
}

inline std::unique_ptr<TBitmap> Solid(int w, int h, TColor colour) {
  auto bmp = std::make_unique<TBitmap>();
  bmp->SetSize(w, h);
  bmp->Canvas()->Brush()->SetColor(colour);
  bmp->Canvas()->FillRect({0, 0, w, h});
  return bmp;
}

// A glyph strip of three 20x20 frames, red, lime and blue, each keyed on
// its own lower-left pixel (fuchsia).
inline std::unique_ptr<TBitmap> ThreeFrameStrip() {
  auto strip = Solid(60, 20, clRed);
  strip->Canvas()->Brush()->SetColor(clLime);
  strip->Canvas()->FillRect({20, 0, 40, 20});
  strip->Canvas()->Brush()->SetColor(clBlue);
  strip->Canvas()->FillRect({40, 0, 60, 20});
  for (int x : {0, 20, 40}) strip->Canvas()->SetPixel(x, 19, clFuchsia);
  return strip;
}

}  // namespace skintest

// The control fixture, and the pixels of one colour that the screen shows
// inside a control on the form, in control coordinates.
class SkinControlFixture : public ControlFixture {
 protected:
  static skintest::TPixels ScreenPixelsOf(TControl* c, COLORREF colour) {
    skintest::TPixels out;
    for (int y = 0; y < c->Height(); ++y)
      for (int x = 0; x < c->Width(); ++x)
        if (ScreenPixel(c->Left() + x, c->Top() + y) == colour) out.insert({x, y});
    return out;
  }
};

// The control fixture with the form shown, and the screen's pixel at a point
// of a control, in control coordinates.
class ShownFormFixture : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    form->Show();
    Pump();
  }
  COLORREF At(TControl* c, int x, int y) {
    const TPoint p = c->ClientToScreen({x, y});
    return ScreenPixel(p.X, p.Y);
  }
};
