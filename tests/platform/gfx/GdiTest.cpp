// A whole scene of the kinds of drawing the screens do, written as
// test-output/gfx_scene.png for a person to look at: bitmaps drawn plain,
// stretched and transparent, regions, shapes, and text in Latin and Chinese.
#include "platform/gfx/Gdi.h"
#include "tests/platform/gfx/PixelTest.h"

using pixeltest::FromArt;
using pixeltest::MakeBitmap;

TEST(Scene, DrawsAndWritesAPicture) {
  auto scene = MakeBitmap(400, 300, pf32bit, clNavy);
  TCanvas* c = scene->Canvas();
  // Bands of colour behind everything.
  const TColor bands[] = {clNavy, clTeal, clPurple, clOlive};
  for (int i = 0; i < 4; ++i) {
    c->Brush()->SetColor(bands[i]);
    c->FillRect(Rect(0, i * 75, 400, i * 75 + 75));
  }
  // A glyph with a transparent colour, at its size and stretched.
  auto glyph = FromArt({"mmyymm", "myrrym", "yrrrry", "yrrrry", "myrrym", "mmyymm"});
  glyph->SetTransparent(true);
  c->Draw(10, 10, glyph.get());
  c->StretchDraw(Rect(30, 10, 90, 70), glyph.get());
  // A shaped region: an ellipse with a rectangle cut out, and its frame.
  HRGN shape = CreateEllipticRgn(110, 10, 210, 90);
  HRGN cut = CreateRectRgn(150, 40, 230, 60);
  CombineRgn(shape, shape, cut, RGN_DIFF);
  HBRUSH lime = CreateSolidBrush(ColorToRGB(clLime));
  HBRUSH white = CreateSolidBrush(ColorToRGB(clWhite));
  FillRgn(c->Handle(), shape, lime);
  FrameRgn(c->Handle(), shape, white, 2, 2);
  // Shapes with pens.
  c->Pen()->SetColor(clWhite);
  c->Brush()->SetColor(clRed);
  c->RoundRect(230, 10, 320, 70, 20, 20);
  c->Pen()->SetWidth(2);
  c->Brush()->SetStyle(bsClear);
  c->Ellipse(330, 10, 390, 70);
  c->Pen()->SetWidth(1);
  c->Pen()->SetColor(clYellow);
  c->Arc(330, 10, 390, 70, 390, 40, 360, 10);
  int arc = 0;
  for (int y = 10; y < 70; ++y)
    for (int x = 330; x < 390; ++x) arc += c->Pixel(x, y) == clYellow;
  EXPECT_GT(arc, 30);
  TRect edge = Rect(10, 100, 120, 140);
  DrawEdge(c->Handle(), &edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  c->DrawFocusRect(Rect(14, 104, 116, 136));
  // Text: Latin in two fonts, Chinese from both Chinese character sets.
  c->Brush()->SetStyle(bsClear);
  c->Font()->SetName("Arial");
  c->Font()->SetSize(16);
  c->Font()->SetColor(clWhite);
  c->Font()->SetStyle({fsBold});
  c->TextOut(140, 100, "Larkspur karaoke");
  c->Font()->SetName("Tahoma");
  c->Font()->SetSize(10);
  c->Font()->SetStyle({fsUnderline});
  c->Font()->SetColor(clYellow);
  c->TextOut(140, 130, "Caf\xE9 \x80 5 - Sing along!");
  c->Font()->SetStyle({});
  c->Font()->SetSize(20);
  c->Font()->SetColor(clWhite);
  c->Font()->SetCharset(CHINESEBIG5_CHARSET);
  const int bigFiveAt = 160;
  c->TextOut(20, bigFiveAt, "\xA4\xA4\xA4\xE5");
  c->Font()->SetCharset(GB2312_CHARSET);
  c->TextOut(120, bigFiveAt, "\xD6\xD0\xCE\xC4");
  c->Font()->SetCharset(DEFAULT_CHARSET);
  c->Font()->SetSize(11);
  TRect box = Rect(220, 160, 390, 290);
  c->Brush()->SetColor(clGray);
  c->FillRect(box);
  c->Brush()->SetStyle(bsClear);
  DrawTextA(c->Handle(), "A paragraph of lyrics that wraps inside its box, centred line by line.",
            -1, &box, DT_WORDBREAK | DT_CENTER);
  c->Font()->SetQuality(fqNonAntialiased);
  c->TextOut(20, 250, "Unsmoothed text for masks");

  // The Chinese text left ink of its own: white pixels where it was drawn.
  int ink = 0;
  for (int y = bigFiveAt; y < bigFiveAt + 30; ++y)
    for (int x = 20; x < 200; ++x) ink += c->Pixel(x, y) == clWhite;
  EXPECT_GT(ink, 60);
  EXPECT_TRUE(SavePngFile(*scene, testsupport::OutputDir() + "/gfx_scene.png"));
  DeleteObject(shape);
  DeleteObject(cut);
  DeleteObject(lime);
  DeleteObject(white);
}
