// What the skinned-control tests share: the control fixture of the window
// tests (a fresh headless desktop, a 400 x 300 white form at the origin, an
// event log) and glyphs drawn in the test.
#pragma once

#include <memory>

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

inline std::unique_ptr<TBitmap> Solid(int w, int h, TColor colour) {
  auto bmp = std::make_unique<TBitmap>();
  bmp->SetSize(w, h);
  bmp->Canvas()->Brush()->SetColor(colour);
  bmp->Canvas()->FillRect({0, 0, w, h});
  return bmp;
}

}  // namespace skintest
