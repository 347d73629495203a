// The shared bitmap utilities: transparent drawing and glyph frames, region
// data from masks, colour arithmetic, 3-D frames, hit tests and the layout
// of a glyph beside a text.
#include <gtest/gtest.h>

#include "skinctl/ColorMath.h"
#include "skinctl/Frames3D.h"
#include "skinctl/GlyphLayout.h"
#include "skinctl/HitTests.h"
#include "skinctl/RegionData.h"
#include "skinctl/TransparentDraw.h"
#include "tests/platform/gfx/PixelTest.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

using pixeltest::FromArt;
using pixeltest::ToArt;

int32_t IntAt(const std::vector<uint8_t>& d, size_t at) {
  return int32_t(uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 | uint32_t(d[at + 3]) << 24);
}

TEST(TransparentDrawTest, TheMaskBlitChangesOnlyItsRectangleAndNeverTheSource) {
  auto dest = FromArt({"gggggg", "gggggg", "gggggg", "gggggg"});
  auto glyph = FromArt({"rm", "rr", "mr"});  // bottom-left 'm' is the key
  DrawBitmapTransparent(dest->Canvas(), 2, 1, glyph.get(), clDefault);
  EXPECT_EQ(ToArt(*dest), (std::vector<std::string>{"gggggg", "ggrggg", "ggrrgg", "gggrgg"}));
  EXPECT_EQ(ToArt(*glyph), (std::vector<std::string>{"rm", "rr", "mr"}));
  auto stretched = FromArt({"gggg", "gggg", "gggg", "gggg"});
  StretchBitmapRectTransparent(stretched->Canvas(), 0, 0, 4, 2, {0, 1, 2, 3}, glyph.get(), clFuchsia);
  EXPECT_EQ(ToArt(*stretched), (std::vector<std::string>{"rrrr", "ggrr", "gggg", "gggg"}));
  auto plain = FromArt({"ggg", "ggg", "ggg"});
  DrawBitmapTransparent(plain->Canvas(), 0, 0, glyph.get(), clNone);  // nothing left out
  EXPECT_EQ(ToArt(*plain), (std::vector<std::string>{"rmg", "rrg", "mrg"}));
}

TEST(TransparentDrawTest, PaintGlyphDrawsOneFrameWithItsOwnKey) {
  // Three frames of 2 pixels (the 7th column is never shown); frame 2's key
  // is its own bottom-left pixel, blue.
  auto strip = FromArt({"rrggyyc", "rrbgyyc", "mrbgcyc"});
  struct Case {
    int frame;
    std::vector<std::string> art;
  } cases[] = {
      {1, {"rr..", "rr..", ".r.."}},
      {2, {"gg..", ".g..", ".g.."}},
      {3, {"yy..", "yy..", ".y.."}},
      {0, {"....", "....", "...."}},
      {4, {"....", "....", "...."}},
  };
  for (const Case& c : cases) {
    auto dest = FromArt({"....", "....", "...."});
    PaintGlyph(dest->Canvas(), 0, 0, strip.get(), c.frame, 3);
    EXPECT_EQ(ToArt(*dest), c.art) << c.frame;
  }
  auto dest = FromArt({"..", ".."});
  TBitmap empty;
  PaintGlyph(dest->Canvas(), 0, 0, &empty, 1, 1);
  EXPECT_EQ(ToArt(*dest), (std::vector<std::string>{"..", ".."}));
}

TEST(RegionDataTest, OneBlackPixelIsOneRectangleIn48Bytes) {
  auto mask = FromArt({"#..", "...", "..."});
  const auto data = CreateRgnFromBmp(mask.get());
  ASSERT_EQ(data.size(), 48u);
  const int32_t expected[] = {32, 1, 1, 0, 0, 0, 3, 3, 0, 0, 1, 1};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(IntAt(data, size_t(4 * i)), expected[i]) << i;
  TBitmap empty;
  EXPECT_TRUE(CreateRgnFromBmp(&empty).empty());
}

TEST(RegionDataTest, RunsAreScannedRowByRowFromTheLeft) {
  auto mask = FromArt({"##.#", ".##.", "...."});
  EXPECT_EQ(RegionDataRects(CreateRgnFromBmp(mask.get())),
            (std::vector<TRect>{{0, 0, 2, 1}, {3, 0, 4, 1}, {1, 1, 3, 2}}));
}

TEST(RegionDataTest, TheShapeOfAGlyphIsKeyedByTheSecondRowFromTheBottom) {
  // Key: the pixel at column 0 of row height - 2 (white here), not the
  // bottom-left one.
  auto glyph = FromArt({"r..", ".rr", "..."});
  EXPECT_EQ(RegionDataRects(CreateRFromBmp(glyph.get())), (std::vector<TRect>{{0, 0, 1, 1}, {1, 1, 3, 2}}));
  auto row = FromArt({"r.r"});  // one row: no key pixel, every pixel taken
  EXPECT_EQ(RegionDataRects(CreateRFromBmp(row.get())), (std::vector<TRect>{{0, 0, 3, 1}}));
}

TEST(ColorMathTest, ChannelArithmetic) {
  EXPECT_EQ(RGBChange(RGB(250, 0, 0), 10, 0, 0), TColor(RGB(255, 0, 0)));
  EXPECT_EQ(RGBChange(RGB(5, 7, 9), -128, 0, 1), TColor(RGB(0, 7, 10)));
  EXPECT_EQ(RGBChange(TColor(0x01000005), -5, 0, 0), TColor(0x01000000));  // the top byte stays
  EXPECT_EQ(MiddleColor(clWhite, clBlack), TColor(RGB(127, 127, 127)));
  EXPECT_EQ(MiddleColor(clRed, clBlue), TColor(RGB(127, 0, 127)));
  EXPECT_EQ(Compose(1, 2, 3), TColor(0x030201));
  EXPECT_TRUE(PointInRect({3, 4}, {0, 0, 3, 4}));  // all bounds inclusive
  EXPECT_FALSE(PointInRect({4, 4}, {0, 0, 3, 4}));
}

TEST(Frames3DTest, WidthTwoDrawsTwoNestedRings) {
  auto canvas = FromArt({"......", "......", "......", "......", "......"});
  Frm3D(canvas->Canvas(), {0, 0, 6, 5}, clRed, clBlue, 2);
  // Each ring: the light polyline (L, B) (L, T) (R, T) and the dark one
  // (R, T) (R, B) (L - 1, B), lines without their last points.
  EXPECT_EQ(ToArt(*canvas), (std::vector<std::string>{"rrrrrb",  //
                                                       "rrrrbb",  //
                                                       "rr..bb",  //
                                                       "rbbbbb",  //
                                                       "bbbbbb"}));
}

TEST(HitTestsTest, RoundedRectanglesAndEllipses) {
  const TRect r{0, 0, 10, 10};
  // Radius 0 is the plain rectangle test plus the corner points themselves.
  for (auto [x, y, in] : {std::tuple{0, 0, true}, {9, 9, true}, {10, 0, true}, {0, 10, true}, {10, 10, true},
                          {10, 5, false}, {5, 10, false}, {-1, 0, false}})
    EXPECT_EQ(PointinRndRect(x, y, 0, r), in) << x << "," << y;
  EXPECT_FALSE(PointinRndRect(0, 0, 3, r));  // cut off by the corner circle
  EXPECT_TRUE(PointinRndRect(1, 1, 3, r));   // distance sqrt(8) <= 3
  EXPECT_TRUE(PointinEllipse(5, 5, r));
  EXPECT_TRUE(PointinEllipse(0, 5, r));
  EXPECT_FALSE(PointinEllipse(1, 1, r));
  EXPECT_TRUE(PointinEllipse(3, 7, {3, 7, 4, 8}));  // zero half-axes count as 1
}

TEST(GlyphLayoutTest, CentredAsAGroupOrAMarginFromOneEdge) {
  const TRect r{0, 0, 100, 40};
  struct Case {
    TButtonLayout layout;
    int margin;
    TGlyphPlaces places;  // text x, text y, glyph x, glyph y
  } cases[] = {
      // Group of 16 + 4 + 30 = 50 centred on x = 50; glyph 16 x 16, text 30 x 10.
      {blGlyphLeft, -1, {50 + 25 - 30, 15, 25, 12}},
      {blGlyphRight, -1, {25, 15, 50 + 25 - 16, 12}},
      {blGlyphLeft, 0, {20, 15, 0, 12}},
      {blGlyphRight, 0, {100 - 16 - 4 - 30, 15, 84, 12}},
      {blGlyphTop, -1, {35, 20 + 15 - 10, 42, 20 - 15}},
      {blGlyphTop, 0, {35, 20, 42, 0}},
      {blGlyphBottom, 0, {35, 40 - 16 - 4 - 10, 42, 24}},
  };
  for (const Case& c : cases) {
    const TGlyphPlaces p = CalcLCoord(c.layout, r, 16, 16, 30, 10, 4, c.margin);
    EXPECT_EQ(std::tuple(p.TextX, p.TextY, p.GlyphX, p.GlyphY),
              std::tuple(c.places.TextX, c.places.TextY, c.places.GlyphX, c.places.GlyphY))
        << int(c.layout) << " margin " << c.margin;
  }
}

}  // namespace
