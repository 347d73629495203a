// Regions: combining with result codes, rectangle data, rounded shapes,
// filling and framing.
#include <cstring>

#include "platform/gfx/Gdi.h"
#include "tests/platform/gfx/PixelTest.h"

using pixeltest::MakeBitmap;
using pixeltest::Matches;

namespace {

// The region's pixels inside a w x h area as art ('#' inside).
std::vector<std::string> Art(HRGN rgn, int w, int h) {
  // Tests each pixel with PtInRegion, row by row from the top.
  std::vector<std::string> art;
  for (int y = 0; y < h; ++y) {
    std::string row;
    for (int x = 0; x < w; ++x) row += PtInRegion(rgn, x, y) ? '#' : '.';
    art.push_back(row);
  }
  return art;
}

std::vector<uint8_t> Data(HRGN rgn) {
  // A call with size 0 and no buffer returns the number of bytes needed; the second call fills a
  // buffer of that size.
  std::vector<uint8_t> bytes(GetRegionData(rgn, 0, nullptr));
  GetRegionData(rgn, uint32_t(bytes.size()), reinterpret_cast<RGNDATA*>(bytes.data()));
  return bytes;
}

}  // namespace

TEST(Region, CombineModesGiveTheirPixelsAndResultCodes) {
  struct Case {
    int mode;
    int type;
    std::vector<std::string> art;
  };
  // a = (0,0)-(3,2), b = (1,1)-(4,3).
  const Case cases[] = {
      {RGN_AND, SIMPLEREGION, {"....", ".##.", "...."}},
      {RGN_OR, COMPLEXREGION, {"###.", "####", ".###"}},
      {RGN_XOR, COMPLEXREGION, {"###.", "#..#", ".###"}},
      {RGN_DIFF, COMPLEXREGION, {"###.", "#...", "...."}},
      {RGN_COPY, SIMPLEREGION, {"###.", "###.", "...."}},
  };
  for (const Case& c : cases) {
    // The regions are made again for each case, because the in-place combine below overwrites a.
    HRGN a = CreateRectRgn(0, 0, 3, 2), b = CreateRectRgn(1, 1, 4, 3);
    HRGN dest = CreateRectRgn(0, 0, 0, 0);
    // AND leaves the single rectangle (1,1)-(3,2), which is SIMPLEREGION; OR, XOR and DIFF need
    // several rectangles; COPY takes a and ignores b.
    EXPECT_EQ(CombineRgn(dest, a, b, c.mode), c.type) << c.mode;
    EXPECT_EQ(Art(dest, 4, 3), c.art) << c.mode;
    // The destination may be one of the sources.
    EXPECT_EQ(CombineRgn(a, a, b, c.mode), c.type);
    EXPECT_TRUE(EqualRgn(a, dest));
    for (HRGN r : {a, b, dest}) DeleteObject(r);
  }
  HRGN a = CreateRectRgn(0, 0, 2, 2), b = CreateRectRgn(5, 5, 6, 6);
  // The two squares do not touch, so AND leaves an empty region.
  EXPECT_EQ(CombineRgn(a, a, b, RGN_AND), NULLREGION);
  // A missing source and a mode number outside the five modes both give RGN_ERROR.
  EXPECT_EQ(CombineRgn(a, a, nullptr, RGN_OR), RGN_ERROR);
  EXPECT_EQ(CombineRgn(a, a, b, 9), RGN_ERROR);
  DeleteObject(a);
  DeleteObject(b);
}

TEST(Region, RectangleDataRoundTrips) {
  // One pixel at the top-left corner: a 48-byte block.
  HRGN one = CreateRectRgn(0, 0, 1, 1);
  std::vector<uint8_t> bytes = Data(one);
  ASSERT_EQ(bytes.size(), 48u);
  // Header fields: size 32, type 1, count 1, rectangle bytes 16, bounds 0,0,1,1; then the one
  // rectangle. That makes 32 + 16 = 48 bytes.
  const uint32_t expect[] = {32, 1, 1, 16, 0, 0, 1, 1, 0, 0, 1, 1};
  EXPECT_EQ(std::memcmp(bytes.data(), expect, sizeof expect), 0);
  // A buffer one byte short gets nothing written and returns 0.
  EXPECT_EQ(GetRegionData(one, 47, reinterpret_cast<RGNDATA*>(bytes.data())), 0u);

  // Rows of runs as a mask gives them, out of order and with an empty one.
  std::vector<uint32_t> block = {32, 1, 4, 0, 0, 0, 9, 9};
  // The rectangles are (2,1)-(5,2), (0,0)-(3,1), the empty (4,0)-(4,1) and (6,1)-(7,2); the
  // header's bounds of 9,9 are wrong on purpose.
  for (uint32_t v : {2u, 1u, 5u, 2u, /**/ 0u, 0u, 3u, 1u, /**/ 4u, 0u, 4u, 1u, /**/ 6u, 1u, 7u, 2u})
    block.push_back(v);
  HRGN rgn = ExtCreateRegion(nullptr, uint32_t(block.size() * 4),
                             reinterpret_cast<const RGNDATA*>(block.data()));
  ASSERT_NE(rgn, nullptr);
  EXPECT_EQ(Art(rgn, 8, 2), (std::vector<std::string>{"###.....", "..###.#."}));
  TRect box;
  EXPECT_EQ(GetRgnBox(rgn, &box), COMPLEXREGION);
  // The box comes from the rectangles themselves, not from the stated bounds.
  EXPECT_EQ(box, Rect(0, 0, 7, 2));
  HRGN again = ExtCreateRegion(nullptr, uint32_t(Data(rgn).size()),
                               reinterpret_cast<const RGNDATA*>(Data(rgn).data()));
  EXPECT_TRUE(EqualRgn(rgn, again));

  // Data that lies about its count, or is no rectangle list, makes nothing.
  block[2] = 5;
  EXPECT_EQ(ExtCreateRegion(nullptr, uint32_t(block.size() * 4),
                            reinterpret_cast<const RGNDATA*>(block.data())),
            nullptr);
  block[2] = 4;
  // Type 2 is not the rectangle-list type, so the data is refused.
  block[1] = 2;
  EXPECT_EQ(ExtCreateRegion(nullptr, uint32_t(block.size() * 4),
                            reinterpret_cast<const RGNDATA*>(block.data())),
            nullptr);
  for (HRGN r : {one, rgn, again}) DeleteObject(r);
}

TEST(Region, EllipseAndRoundRectangleStayInsideTheirBox) {
  HRGN circle = CreateEllipticRgn(0, 0, 4, 4);
  EXPECT_EQ(Art(circle, 5, 5), (std::vector<std::string>{".##..", "####.", "####.", ".##..", "....."}));
  HRGN oval = CreateEllipticRgn(1, 1, 8, 4);
  EXPECT_EQ(Art(oval, 9, 5), (std::vector<std::string>{".........", "..#####..", ".#######.",
                                                       "..#####..", "........."}));
  HRGN round = CreateRoundRectRgn(0, 0, 6, 5, 4, 4);
  EXPECT_EQ(Art(round, 7, 6), (std::vector<std::string>{".####..", "######.", "######.",
                                                        "######.", ".####..", "......."}));
  // A corner of width or height below 2 is no corner.
  HRGN square = CreateRoundRectRgn(0, 0, 3, 3, 1, 5);
  HRGN rect = CreateRectRgn(0, 0, 3, 3);
  EXPECT_TRUE(EqualRgn(square, rect));
  for (HRGN r : {circle, oval, round, square, rect}) DeleteObject(r);
}

TEST(Region, LargeEllipseIsSymmetricAndTouchesEachSideOfItsBox) {
  // The box is 31 wide and 40 high, with 41 and 60 exclusive.
  HRGN rgn = CreateEllipticRgn(10, 20, 41, 60);
  TRect box;
  GetRgnBox(rgn, &box);
  EXPECT_EQ(box, Rect(10, 20, 41, 60));
  for (int y = 20; y < 60; ++y)
    for (int x = 10; x < 41; ++x) {
      const bool in = PtInRegion(rgn, x, y);
      // x mirrors to 50 - x, so column 10 pairs with column 40, the last one inside; y mirrors to
      // 79 - y, so row 20 pairs with row 59.
      ASSERT_EQ(in, PtInRegion(rgn, 10 + 40 - x, y)) << x << "," << y;
      ASSERT_EQ(in, PtInRegion(rgn, x, 79 - y)) << x << "," << y;
    }
  DeleteObject(rgn);
}

TEST(Region, OffsetFillAndFrame) {
  HRGN rgn = CreateRectRgn(0, 0, 4, 3);
  HRGN notch = CreateRectRgn(2, 0, 4, 1);
  // Cutting the top-right notch out leaves an L shape; after the move by 1,1, (1,1) is inside and
  // (3,1) falls in the notch.
  CombineRgn(rgn, rgn, notch, RGN_DIFF);
  EXPECT_EQ(OffsetRgn(rgn, 1, 1), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(rgn, 1, 1));
  EXPECT_FALSE(PtInRegion(rgn, 3, 1));

  auto bmp = MakeBitmap(6, 5);
  HDC dc = bmp->Canvas()->Handle();
  HBRUSH red = CreateSolidBrush(ColorToRGB(clRed));
  HBRUSH blue = CreateSolidBrush(ColorToRGB(clBlue));
  FillRgn(dc, rgn, red);
  EXPECT_TRUE(Matches(*bmp, {"......", ".rr...", ".rrrr.", ".rrrr.", "......"}, "fill_rgn"));

  auto big = MakeBitmap(7, 6);
  HDC bdc = big->Canvas()->Handle();
  HRGN box = CreateRectRgn(1, 1, 6, 5);
  // With one pixel each way the frame is the outermost ring of the box.
  FrameRgn(bdc, box, blue, 1, 1);
  EXPECT_TRUE(Matches(*big, {".......", ".bbbbb.", ".b...b.", ".b...b.", ".bbbbb.", "......."},
                      "frame_rgn"));
  // A frame two wide and one high, drawn through a moved origin.
  auto wide = MakeBitmap(7, 6);
  HDC wdc = wide->Canvas()->Handle();
  // With the origin one pixel to the right, the region at x 0 to 5 lands on pixels 1 to 6; the
  // sides are then two pixels thick and the top and bottom one.
  SetViewportOrgEx(wdc, 1, 0, nullptr);
  HRGN at0 = CreateRectRgn(0, 1, 5, 5);
  FrameRgn(wdc, at0, blue, 2, 1);
  // The origin is put back before the pixels are read.
  SetViewportOrgEx(wdc, 0, 0, nullptr);
  EXPECT_TRUE(Matches(*wide, {".......", ".bbbbb.", ".bb.bb.", ".bb.bb.", ".bbbbb.", "......."},
                      "frame_rgn_wide"));
  for (HRGN r : {rgn, notch, box, at0}) DeleteObject(r);
  DeleteObject(red);
  DeleteObject(blue);
}
