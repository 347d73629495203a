/*
 * Helpers for windowless labels: outlined caption drawing, the x where an aligned caption starts,
 * building a white text mask, and a test for pure-black mask pixels.
 */
#include "skinctl/LabelText.h"

void DrawOutlined(TCanvas* c, int x, int y, const std::string& text, TColor inner, bool useInner, TColor outer,
                  bool useOuter) {
  // The font's own colour is saved so the final copy on top is drawn in it after the offset
  // copies.
  const TColor own = c->Font()->Color();
  c->Brush()->SetStyle(bsClear);
  if (useInner) {
    c->Font()->SetColor(inner);
    c->TextOut(x - 1, y - 1, text);
  }
  if (useOuter) {
    c->Font()->SetColor(outer);
    c->TextOut(x + 1, y + 1, text);
  }
  c->Font()->SetColor(own);
  c->TextOut(x, y, text);
}

int AlignedX(TAlignment alignment, int width, int textWidth, int leftX, int rightGap) {
  switch (alignment) {
    case taRightJustify: return width - textWidth - rightGap;
    case taCenter: return width / 2 - textWidth / 2;
    case taLeftJustify: break;
  }
  return leftX;
}

std::unique_ptr<TBitmap> TextMask(int w, int h, TFont* font) {
  auto mask = std::make_unique<TBitmap>();
  mask->SetSize(w, h);
  TCanvas* c = mask->Canvas();
  c->Brush()->SetColor(clWhite);
  c->FillRect({0, 0, w, h});
  c->SetFont(font);
  c->Font()->SetQuality(fqNonAntialiased);
  c->Font()->SetColor(clBlack);
  c->Brush()->SetStyle(bsClear);
  // The mask comes back with the font and a clear brush already set, so the caller's TextOut
  // writes only black letters on white.
  return mask;
}

// Only the low 24 bits are compared, so any high byte in the pixel value does not affect the test.
bool PureBlack(TBitmap* bmp, int x, int y) { return (bmp->Canvas()->Pixel(x, y) & 0xFFFFFF) == 0; }
