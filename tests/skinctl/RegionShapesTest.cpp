// Shapes from masks (every pixel not pure white), the edge painters that
// leave their regions where they found them, and the glyph strip pieces of
// the shaped buttons.
#include <gtest/gtest.h>

#include "skinctl/RegionShapes.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

std::unique_ptr<TBitmap> CircleMask(int size) {
  // Every pixel that is not pure white counts as shape, so this mask gives a disc with its four
  // corners cut away.
  auto mask = skintest::Solid(size, size, clWhite);
  TCanvas* c = mask->Canvas();
  c->Brush()->SetColor(clBlack);
  c->Pen()->SetColor(clBlack);
  c->Ellipse(0, 0, size, size);
  return mask;
}

class RegionShapesTest : public ControlFixture {};

TEST_F(RegionShapesTest, AMaskMakesAShapeThatIsFilledAndTakesPresses) {
  auto* shape = new TepRegionGraphicControl(form);
  shape->SetLeft(20);
  shape->SetTop(20);
  shape->SetColor(clRed);
  shape->SetParent(form);
  shape->SetMask(CircleMask(40).get());
  int clicks = 0;
  shape->OnClick = [&clicks](TObject*) { ++clicks; };
  form->Show();
  Pump();
  EXPECT_EQ(shape->Width(), 40);
  // InShape takes control coordinates: (20, 20) is the disc's centre, while (1, 1) lies in a cut
  // corner.
  EXPECT_TRUE(shape->InShape(20, 20));
  EXPECT_FALSE(shape->InShape(1, 1));
  EXPECT_EQ(ScreenPixel(40, 40), COLORREF(clRed));
  EXPECT_EQ(ScreenPixel(21, 21), COLORREF(clWhite));
  // A press in the cut corner is not taken, so only the press at the centre counts, leaving clicks
  // at 1.
  InjectClick(form->ClientToScreen({21, 21}));  // the cut corner
  InjectClick(form->ClientToScreen({40, 40}));
  EXPECT_EQ(clicks, 1);

  // An all-white mask has no shape pixel: nothing is inside and nothing is filled.
  shape->SetMask(skintest::Solid(30, 30, clWhite).get());  // all white: no shape
  EXPECT_FALSE(shape->InShape(15, 15));
  form->Invalidate();
  Pump();
  EXPECT_EQ(ScreenPixel(35, 35), COLORREF(clWhite));
}

TEST_F(RegionShapesTest, TheStoredShapeComesBackTheSame) {
  TepRegionGraphicControl a(nullptr), b(nullptr);
  a.SetMask(CircleMask(24).get());
  TMemoryStream stored;
  a.WriteData(stored);
  // Rewound so b reads the shape from its first byte.
  stored.SetPosition(0);
  b.ReadData(stored);
  // The disc: its centre and the middles of its edges are in, the corners out.
  for (TPoint in : {TPoint{12, 12}, TPoint{12, 1}, TPoint{1, 12}, TPoint{22, 12}, TPoint{12, 22}})
    EXPECT_TRUE(b.InShape(in.X, in.Y)) << in.X << "," << in.Y;
  for (TPoint out : {TPoint{0, 0}, TPoint{23, 0}, TPoint{0, 23}, TPoint{23, 23}})
    EXPECT_FALSE(b.InShape(out.X, out.Y)) << out.X << "," << out.Y;
  // Beyond the sample points, all 576 pixels of the 24 x 24 square must agree between the original
  // and the copy.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) ASSERT_EQ(a.InShape(x, y), b.InShape(x, y)) << x << "," << y;
}

TEST_F(RegionShapesTest, EdgePaintersLeaveTheirRegionsInPlace) {
  TBitmap target;
  target.SetSize(60, 60);
  HRGN face = CreateEllipticRgn(10, 10, 50, 50);
  HRGN light = CreateEllipticRgn(10, 10, 50, 50);
  HRGN dark = CreateEllipticRgn(10, 10, 50, 50);
  TRect before{}, after{};
  // Comparing bounding boxes before and after catches any offset a painter leaves on a region it
  // was given.
  GetRgnBox(light, &before);
  DrawRegionEdgeStd(target.Canvas(), face, light, dark, false, true);
  DrawRegionEdge(target.Canvas(), face, light, nullptr, true, false);
  GetRgnBox(light, &after);
  EXPECT_EQ(before, after);
  GetRgnBox(dark, &after);
  EXPECT_EQ(before, after);
  EXPECT_EQ(target.Canvas()->Pixel(30, 30), ColorToRGB(clBtnFace));
  for (HRGN r : {face, light, dark}) DeleteObject(r);
}

TEST(ShapedButtonPieces, StripsHoldUpToFourSquareImages) {
  struct Case {
    int w, h, current, expected;
  };
  // 64 x 16 holds four squares; 80 x 16 would be five, too many, so the current value 1 stays; 48
  // x 16 gives three; 50 is no multiple of 16, so 2 stays; 16 x 16 is one square.
  for (const Case& c : {Case{64, 16, 1, 4}, Case{80, 16, 1, 1}, Case{48, 16, 2, 3}, Case{50, 16, 2, 2},
                        Case{16, 16, 3, 1}}) {
    EXPECT_EQ(StripImageCount(c.w, c.h, c.current), c.expected) << c.w << "x" << c.h;
  }
}

TEST(ShapedButtonPieces, ADisabledImageEngravesTheBlackPixels) {
  auto strip = skintest::Solid(8, 8, clWhite);
  strip->Canvas()->SetPixel(3, 3, clBlack);
  auto disabled = MakeDisabledImage(strip.get());
  // The black pixel becomes shadow in place, its highlight lands one pixel down and right, and
  // white becomes the button face.
  EXPECT_EQ(disabled->Canvas()->Pixel(3, 3), ColorToRGB(clBtnShadow));
  EXPECT_EQ(disabled->Canvas()->Pixel(4, 4), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(disabled->Canvas()->Pixel(5, 5), ColorToRGB(clBtnFace));
}

TEST(ShapedButtonPieces, LinesLoseCharactersBeforeTheirEllipsis) {
  TBitmap probe;
  TCanvas* c = probe.Canvas();
  const std::string line = "Karaokes";
  EXPECT_EQ(ShortenLine(c, line, 1000), line);
  // At exactly the width of "Karaok..." that text fits; one pixel less drops one more letter, and
  // a width of 0 leaves only the ellipsis.
  EXPECT_EQ(ShortenLine(c, line, c->TextWidth("Karaok...")), "Karaok...");
  EXPECT_EQ(ShortenLine(c, line, c->TextWidth("Karaok...") - 1), "Karao...");
  EXPECT_EQ(ShortenLine(c, line, 0), "...");
}

}  // namespace
