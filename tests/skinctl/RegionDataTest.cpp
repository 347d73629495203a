// Region data built from masks.
#include <gtest/gtest.h>

#include "skinctl/RegionData.h"
#include "tests/platform/gfx/PixelTest.h"

namespace {

using pixeltest::FromArt;

int32_t IntAt(const std::vector<uint8_t>& d, size_t at) {
  return int32_t(uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 | uint32_t(d[at + 3]) << 24);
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

}  // namespace
