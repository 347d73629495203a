// More pictures skinctl_render draws for itself: slider rulers and thumbs,
// list-row wallpapers and glyphs. Every glyph is keyed by its bottom-left
// pixel (skinart::kKey).
#pragma once

#include <memory>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "tests/tools/skinctl/SkinArt.h"

namespace controlart {

inline std::unique_ptr<TBitmap> Filled(int w, int h, TColor colour) {
  auto bmp = std::make_unique<TBitmap>();
  bmp->SetSize(w, h);
  bmp->Canvas()->Brush()->SetColor(colour);
  bmp->Canvas()->FillRect({0, 0, w, h});
  return bmp;
}

// A groove `length` long and `thick` across with rounded ends, keyed around.
inline std::unique_ptr<TBitmap> Ruler(int length, int thick, bool horizontal) {
  const int w = horizontal ? length : thick, h = horizontal ? thick : length;
  auto bmp = Filled(w, h, skinart::kKey);
  TCanvas* c = bmp->Canvas();
  c->Pen()->SetColor(TColor(RGB(40, 40, 40)));
  c->Brush()->SetColor(TColor(RGB(90, 90, 110)));
  c->RoundRect(0, 0, w, h, thick, thick);
  c->Pen()->SetColor(TColor(RGB(200, 200, 220)));
  if (horizontal)
    c->Polyline({{thick / 2, h - 2}, {w - thick / 2, h - 2}});
  else
    c->Polyline({{w - 2, thick / 2}, {w - 2, h - thick / 2}});
  c->SetPixel(0, h - 1, skinart::kKey);
  return bmp;
}

// `states` thumbs of w x h side by side: a rounded knob, the pressed one
// darker; keyed around the knob.
inline std::unique_ptr<TBitmap> Thumb(int w, int h, int states) {
  auto bmp = Filled(w * states, h, skinart::kKey);
  TCanvas* c = bmp->Canvas();
  const TColor faces[] = {TColor(RGB(230, 180, 60)), TColor(RGB(170, 120, 30))};
  for (int s = 0; s < states; ++s) {
    c->Pen()->SetColor(TColor(RGB(80, 50, 0)));
    c->Brush()->SetColor(faces[s]);
    c->RoundRect(s * w, 0, s * w + w, h, 8, 8);
  }
  c->SetPixel(0, h - 1, skinart::kKey);
  c->SetPixel(0, h - 2, skinart::kKey);
  return bmp;
}

// A 12 x 8 wallpaper tile of two tones with a line at its top.
inline std::unique_ptr<TBitmap> RowTile(TColor base) {
  auto bmp = Filled(12, 8, base);
  TCanvas* c = bmp->Canvas();
  c->Pen()->SetColor(TColor(RGB(255, 255, 255)));
  c->Polyline({{0, 0}, {12, 0}});
  c->Brush()->SetColor(TColor(RGB(0, 0, 0)));
  c->FillRect({5, 3, 7, 5});
  return bmp;
}

// A 10 x 10 diamond glyph, keyed around.
inline std::unique_ptr<TBitmap> Diamond(TColor face) {
  auto bmp = Filled(10, 10, skinart::kKey);
  TCanvas* c = bmp->Canvas();
  c->Pen()->SetColor(face);
  c->Brush()->SetColor(face);
  c->Polygon({{5, 0}, {9, 5}, {5, 9}, {1, 5}});
  return bmp;
}

}  // namespace controlart
