// The effect bitmap: its row layout and each effect's arithmetic, with the
// expected channels worked out from the formulas (halves to even, divisions
// truncated, channels limited to 0..255).
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Random.h"
#include "skinctl/EffectBmp.h"

namespace {

// A picture whose every pixel is (blue, green, red).
TEffectBmp Filled(int w, int h, uint8_t b, uint8_t g, uint8_t r) {
  TEffectBmp bmp(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bmp.SetPixel(x, y, uint32_t(b) | uint32_t(g) << 8 | uint32_t(r) << 16);
  return bmp;
}

// The blue channel of a row.
std::vector<int> BlueRow(const TEffectBmp& bmp, int y) {
  std::vector<int> out;
  for (int x = 0; x < bmp.Width(); ++x) out.push_back(int(bmp.GetPixel(x, y) & 0xFF));
  return out;
}

TEST(EffectBmpTest, RowsArePaddedToWholeWordsAndPixelsAreBlueGreenRed) {
  EXPECT_EQ(TEffectBmp(5, 2).RowStride(), 16);
  EXPECT_EQ(TEffectBmp(4, 2).RowStride(), 12);
  EXPECT_EQ(TEffectBmp(5, 2).Size(), 32);
  TEffectBmp bmp(3, 2);
  bmp.SetPixel(1, 1, 0x00302010);
  const uint8_t* row = bmp.GetLine(1);
  EXPECT_EQ(row[3], 0x10);  // blue first
  EXPECT_EQ(row[4], 0x20);
  EXPECT_EQ(row[5], 0x30);
  EXPECT_EQ(bmp.GetPixel(1, 1), 0x00302010u);
}

TEST(EffectBmpTest, GradientsRunTheirWeightAcrossThePicture) {
  struct Case {
    TGradKind kind;
    int w, h, row;
    std::vector<int> blue;  // of a black picture blended towards white
  } cases[] = {
      {gdLeft, 5, 2, 1, {255, 191, 128, 64, 0}},   // t = 0 .. 1; 127.5 rounds to 128
      {gdRight, 5, 1, 0, {0, 64, 128, 191, 255}},
      // Step 1/4 from the middle column out; the longer side runs past t = 1.
      {gdVCenter, 10, 1, 0, {0, 0, 64, 128, 191, 255, 255, 191, 128, 64}},
  };
  for (const Case& c : cases) {
    TEffectBmp bmp(c.w, c.h);
    bmp.AddGradColor(clWhite, c.kind);
    EXPECT_EQ(BlueRow(bmp, c.row), c.blue) << int(c.kind);
  }
  TEffectBmp column(1, 5);
  column.AddGradColor(clWhite, gdTop);
  EXPECT_EQ(column.GetPixel(0, 0) & 0xFF, 255u);
  EXPECT_EQ(column.GetPixel(0, 2) & 0xFF, 128u);
  EXPECT_EQ(column.GetPixel(0, 4) & 0xFF, 0u);
}

TEST(EffectBmpTest, AGradientAlongTooFewPixelsChangesNothing) {
  for (auto [kind, w, h] : {std::tuple{gdLeft, 1, 4}, {gdTop, 4, 1}, {gdVCenter, 2, 4}, {gdHCenter, 4, 2}}) {
    TEffectBmp bmp = Filled(w, h, 10, 20, 30);
    bmp.AddGradColor(clWhite, kind);
    EXPECT_EQ(bmp.GetPixel(0, 0), 0x001E140Au) << int(kind);
  }
}

TEST(EffectBmpTest, MiddleColorMorphAndMiddleBmpMixChannelByChannel) {
  TEffectBmp bmp = Filled(2, 2, 255, 101, 100);
  bmp.AddMiddleColor(clRed);
  EXPECT_EQ(bmp.GetPixel(1, 1), uint32_t(127 | 50 << 8 | 177 << 16));

  TEffectBmp other = Filled(2, 2, 0, 0, 200);
  TEffectBmp a = Filled(2, 2, 10, 10, 10);
  a.Morph(other, 1.5);  // limited to 1: the other picture wins, to the last column and row
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(a.GetPixel(x, y), other.GetPixel(x, y)) << x << "," << y;
  TEffectBmp b = Filled(2, 2, 10, 10, 10);
  b.Morph(other, -1);  // limited to 0: unchanged
  EXPECT_EQ(b.GetPixel(0, 0), 0x000A0A0Au);
  TEffectBmp c = Filled(2, 2, 10, 11, 10);
  c.Morph(Filled(2, 2, 11, 12, 10), 0.5);  // 10.5 -> 10 and 11.5 -> 12: halves to even
  EXPECT_EQ(c.GetPixel(0, 0), uint32_t(10 | 12 << 8 | 10 << 16));
  TEffectBmp d = Filled(2, 2, 1, 0, 0);
  d.MiddleBMP(Filled(2, 2, 4, 0, 0));
  EXPECT_EQ(d.GetPixel(0, 0), 2u);
  d.MiddleBMP(Filled(3, 2, 200, 0, 0));  // other size: nothing
  EXPECT_EQ(d.GetPixel(0, 0), 2u);
}

TEST(EffectBmpTest, MiddleColorInRectIncludesBothEnds) {
  TEffectBmp bmp = Filled(6, 4, 200, 200, 200);
  bmp.AddMiddleColorInRect(clBlack, {1, 1, 3, 2});
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool inside = x >= 1 && x <= 3 && y >= 1 && y <= 2;
      EXPECT_EQ(bmp.GetPixel(x, y) & 0xFF, inside ? 100u : 200u) << x << "," << y;
    }
}

TEST(EffectBmpTest, FlopExchangesRowsAroundTheMiddleAndFlipMirrorsColumns) {
  TEffectBmp bmp(3, 5);
  for (int y = 0; y < 5; ++y) bmp.SetPixel(0, y, uint32_t(y));
  bmp.Flop();
  for (int y = 0; y < 5; ++y) EXPECT_EQ(bmp.GetPixel(0, y), uint32_t(4 - y));
  bmp.Flip();
  EXPECT_EQ(bmp.GetPixel(2, 0), 4u);
  EXPECT_EQ(bmp.GetPixel(0, 0), 0u);
}

TEST(EffectBmpTest, ResizeWritesBlocksThatLaterPixelsOverwrite) {
  TEffectBmp small(2, 2);
  small.SetPixel(0, 0, 1);
  small.SetPixel(1, 0, 2);
  small.SetPixel(0, 1, 3);
  small.SetPixel(1, 1, 4);
  TEffectBmp big(5, 5);
  small.Resize(big);
  const uint32_t expected[5][5] = {{1, 1, 2, 2, 2}, {1, 1, 2, 2, 2}, {3, 3, 4, 4, 4}, {3, 3, 4, 4, 4}, {3, 3, 4, 4, 4}};
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(big.GetPixel(x, y), expected[y][x]) << x << "," << y;
  TEffectBmp empty(0, 0);
  empty.Resize(big);  // nothing to scale: Dest unchanged
  EXPECT_EQ(big.GetPixel(4, 4), 4u);
}

TEST(EffectBmpTest, SplitBlurAveragesFourMirroredNeighboursAndStaysInside) {
  // Row 9 of 10 with amount 2 reads rows 7 and 10 - 9 = 1.
  TEffectBmp bmp(1, 10);
  for (int y = 0; y < 10; ++y) bmp.SetPixel(0, y, uint32_t(y * 20));
  TEffectBmp expected(bmp);
  bmp.SplitBlur(2);
  // Column 0 of a 1-wide picture: both columns are 0 (x - 2 < 0; 1 - 0 clamps to 0).
  // Rows are changed in place, so row 9 sees the already blurred rows 7 and 1.
  const int row7 = int(bmp.GetPixel(0, 7) & 0xFF), row1 = int(bmp.GetPixel(0, 1) & 0xFF);
  EXPECT_EQ(int(bmp.GetPixel(0, 9) & 0xFF), (2 * row7 + 2 * row1) / 4);
  TEffectBmp same(expected);
  same.SplitBlur(0);
  EXPECT_EQ(same.GetPixel(0, 5), expected.GetPixel(0, 5));
  TEffectBmp tiny(2, 2);
  tiny.SplitBlur(50);  // mirrored indexes far outside: clamped, no stray reads
  TEffectBmp mask(2, 2);
  tiny.MaskSplitBlur(mask, 50);
}

TEST(EffectBmpTest, TileCopyRectAndBlur) {
  TEffectBmp tile(2, 1);
  tile.SetPixel(0, 0, 7);
  tile.SetPixel(1, 0, 9);
  TEffectBmp dest(5, 2);
  tile.Tile(dest);
  EXPECT_EQ(BlueRow(dest, 1), (std::vector<int>{7, 9, 7, 9, 7}));
  TEffectBmp copy(4, 4);
  copy.CopyRect(dest, {1, 1, 10, 10}, 0, 0);  // right and bottom limited to the picture
  EXPECT_EQ(copy.GetPixel(1, 1), 7u);
  EXPECT_EQ(copy.GetPixel(2, 2), 9u);
  EXPECT_EQ(copy.GetPixel(0, 0), 0u);
  TEffectBmp blur = Filled(3, 1, 0, 0, 0);
  blur.SetPixel(2, 0, 255);
  blur.Blur(1);
  // Pixel 0: v = 0, then (0 + 0) div 2 for itself and the left-out column -1,
  // then with pixel 1 (0): 0. Pixel 1 meets pixel 2 last: (0 + 255) div 2 = 127.
  EXPECT_EQ(BlueRow(blur, 0)[1], 127);
}

TEST(EffectBmpTest, ColourNoiseRepeatsFromASeed) {
  auto noisy = [] {
    SetRandSeed(99);
    TEffectBmp bmp = Filled(8, 4, 128, 128, 128);
    bmp.AddColorNoise(30);
    return bmp;
  };
  TEffectBmp a = noisy(), b = noisy();
  int changed = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(a.GetPixel(x, y), b.GetPixel(x, y));
      for (int s = 0; s < 24; s += 8) {
        const int c = int(a.GetPixel(x, y) >> s & 0xFF);
        EXPECT_GE(c, 128 - 15);
        EXPECT_LE(c, 128 + 14);
        changed += c != 128;
      }
    }
  EXPECT_GT(changed, 50);
}

}  // namespace
