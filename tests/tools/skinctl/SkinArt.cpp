/*
 * Draws the fixture bitmaps that skinctl_render hands to the controls, all from canvas calls with
 * no files read. Each picture starts from Filled, a bitmap flooded with one colour. Glyphs are
 * flooded with kKey first, so anything not drawn over stays transparent.
 */
#include "tests/tools/skinctl/SkinArt.h"

#include "platform/gfx/Canvas.h"
#include "skinctl/ColorMath.h"

namespace skinart {
namespace {

std::unique_ptr<TBitmap> Filled(int w, int h, TColor colour) {
  auto bmp = std::make_unique<TBitmap>();
  bmp->SetSize(w, h);
  bmp->Canvas()->Brush()->SetColor(colour);
  bmp->Canvas()->FillRect({0, 0, w, h});
  return bmp;
}

}  // namespace

std::unique_ptr<TBitmap> ButtonGlyph(TColor face) {
  auto bmp = Filled(48, 32, kKey);
  TCanvas* c = bmp->Canvas();
  // The rim is the face colour shifted by -80 in each channel, which is the darker outline the
  // header describes.
  c->Pen()->SetColor(RGBChange(face, -80, -80, -80));
  c->Brush()->SetColor(face);
  c->RoundRect(0, 0, 48, 32, 12, 12);
  // The hole is painted in kKey, so the control sees through it; the renderer's script moves the
  // pointer into it at (35, 15).
  c->Brush()->SetColor(kKey);
  c->FillRect({30, 10, 40, 20});
  // Sets the bottom-left pixel, which supplies the key colour, to kKey even if the rounded rim
  // reached it.
  c->SetPixel(0, 31, kKey);
  return bmp;
}

std::unique_ptr<TBitmap> SwitchGlyph(bool on) {
  auto bmp = Filled(48, 32, kKey);
  TCanvas* c = bmp->Canvas();
  c->Pen()->SetColor(clBlack);
  c->Brush()->SetColor(on ? clGreen : clMaroon);
  // The track spans x 2 to 46, so columns 0 and 1 stay kKey in both glyphs. The lever is a 16 x 24
  // ellipse at x 28 to 44 when on and 4 to 20 when off.
  c->RoundRect(2, 8, 46, 24, 16, 16);
  c->Brush()->SetColor(clSilver);
  c->Ellipse(on ? 28 : 4, 4, on ? 44 : 20, 28);
  return bmp;
}

std::unique_ptr<TBitmap> GearStrip() {
  auto bmp = Filled(96, 24, kKey);
  TCanvas* c = bmp->Canvas();
  c->Pen()->SetWidth(3);
  c->Pen()->SetColor(clNavy);
  const TPoint ends[4][2] = {{{2, 12}, {22, 12}}, {{5, 19}, {19, 5}}, {{12, 2}, {12, 22}}, {{5, 5}, {19, 19}}};
  for (int i = 0; i < 4; ++i) {
    // Frame i is shifted right by 24 * i. The four frames are horizontal, one diagonal, vertical
    // and the other diagonal, in that order.
    c->MoveTo(24 * i + ends[i][0].X, ends[i][0].Y);
    c->LineTo(24 * i + ends[i][1].X, ends[i][1].Y);
  }
  return bmp;
}

std::unique_ptr<TBitmap> Checkers(int w, int h) {
  auto bmp = Filled(w, h, RGB(200, 200, 200));
  bmp->Canvas()->Brush()->SetColor(RGB(150, 150, 150));
  for (int y = 0; y < h; y += 16)
    for (int x = (y / 16) % 2 * 16; x < w; x += 32) bmp->Canvas()->FillRect({x, y, x + 16, y + 16});
  return bmp;
}

std::unique_ptr<TBitmap> DialogMask() {
  auto bmp = Filled(64, 48, clWhite);
  TCanvas* c = bmp->Canvas();
  c->Pen()->SetColor(clBlack);
  c->Brush()->SetColor(clBlack);
  c->Ellipse(0, 8, 64, 48);
  // The tab covers x 20 to 44 and y 0 to 12, overlapping the ellipse's top, which starts at y 8.
  c->FillRect({20, 0, 44, 12});
  return bmp;
}

std::unique_ptr<TBitmap> DialogPicture() {
  auto bmp = Filled(64, 48, clBlack);
  for (int y = 0; y < 48; ++y) {
    // Red rises 3 per row and blue falls 3 per row. At y = 47 that gives red 201 and blue 59, so
    // both stay within a byte.
    bmp->Canvas()->Brush()->SetColor(RGB(uint8_t(60 + 3 * y), 90, uint8_t(200 - 3 * y)));
    bmp->Canvas()->FillRect({0, y, 64, y + 1});
  }
  return bmp;
}

}  // namespace skinart
