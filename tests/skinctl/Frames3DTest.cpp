// 3-D frames, square and elliptic.
#include <gtest/gtest.h>

#include "skinctl/Frames3D.h"
#include "tests/platform/gfx/PixelTest.h"

namespace {

using pixeltest::FromArt;
using pixeltest::ToArt;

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

TEST(Frames3DTest, AnEllipticFrameIsLightUpperLeftAndDarkLowerRight) {
  // A circle: k = a, t = a div 3; the dark arc runs counter-clockwise from
  // (3, 17) through the bottom and the right to (17, 3).
  auto canvas = pixeltest::MakeBitmap(21, 21);
  RndFrm3D(canvas->Canvas(), clRed, clBlue, {0, 0, 20, 20}, 1);
  TCanvas* c = canvas->Canvas();
  auto onRing = [c](int x0, int y0, int dx, int dy) {  // the first ring pixel from (x0, y0) inwards
    for (int x = x0, y = y0; x >= 0 && y >= 0 && x < 21 && y < 21; x += dx, y += dy)
      if (c->Pixel(x, y) != clWhite) return c->Pixel(x, y);
    return TColor(clWhite);
  };
  EXPECT_EQ(onRing(10, 0, 0, 1), clRed);    // top
  EXPECT_EQ(onRing(0, 10, 1, 0), clRed);    // left
  EXPECT_EQ(onRing(10, 20, 0, -1), clBlue); // bottom
  EXPECT_EQ(onRing(20, 10, -1, 0), clBlue); // right
}

}  // namespace
