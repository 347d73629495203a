// The helpers nothing in the program calls: the bit set, the rows of a
// bitmap at its own depth, and the running blur.
#include <gtest/gtest.h>

#include <climits>

#include "platform/gfx/GfxErrors.h"
#include "skinctl/BitmapExtras.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

TEST(TBitsTest, GrowsOnSetAndFindsTheLowestClearBit) {
  TBits bits;
  EXPECT_EQ(bits.OpenBit(), 0);
  bits.SetBit(40, true);
  EXPECT_EQ(bits.Size(), 41);
  EXPECT_TRUE(bits.GetBit(40));
  EXPECT_FALSE(bits.GetBit(39));
  for (int i = 0; i < 40; ++i) bits.SetBit(i, true);
  EXPECT_EQ(bits.OpenBit(), 41);
  bits.SetBit(7, false);
  EXPECT_EQ(bits.OpenBit(), 7);
  bits.SetSize(5);
  bits.SetSize(64);  // the words that come back are clear
  EXPECT_FALSE(bits.GetBit(40));
  bits.SetBit(-1, true);
  EXPECT_FALSE(bits.GetBit(-1));
  // The largest index would need one bit more than a set can have.
  bits.SetBit(INT_MAX, true);
  EXPECT_FALSE(bits.GetBit(INT_MAX));
  EXPECT_EQ(bits.Size(), 64);
}

TEST(DibTest, RowsGoOutAndInAtTheBitmapsDepth) {
  auto bmp = skintest::Solid(3, 2, clRed);
  BITMAPINFO info{};
  std::vector<uint32_t> rows(6);
  ASSERT_TRUE(GetDIB(bmp->Handle(), nullptr, info, rows.data()));
  EXPECT_EQ(info.bmiHeader.biBitCount, 32);
  EXPECT_EQ(info.bmiHeader.biSizeImage, 24u);
  EXPECT_EQ(rows[0] & 0xFFFFFF, 0xFF0000u);  // red in 0x00RRGGBB
  EXPECT_GT(info.bmiHeader.biHeight, 0);  // rows bottom-up, as files store them
  rows[5] = 0x0000FF;                     // the top row's last pixel
  ASSERT_TRUE(SetDIB(bmp->Handle(), nullptr, info, rows.data()));
  EXPECT_EQ(bmp->Canvas()->Pixel(2, 0), clBlue);
  EXPECT_EQ(bmp->Canvas()->Pixel(2, 1), clRed);
  EXPECT_THROW(GetDIB(nullptr, nullptr, info, rows.data()), EInvalidGraphic);
}

TEST(BlurTest, EachPixelIsMixedWithItsNeighboursInTurn) {
  auto src = skintest::Solid(3, 1, clBlack);
  src->Canvas()->SetPixel(2, 0, clWhite);
  auto dest = skintest::Solid(3, 1, clBlack);
  Blur(src.get(), dest.get(), 1);
  // Pixel 1: black with itself, its left (black) and its right (white) last.
  EXPECT_EQ(dest->Canvas()->Pixel(1, 0), TColor(RGB(127, 127, 127)));
  EXPECT_EQ(dest->Canvas()->Pixel(0, 0), clBlack);
}

}  // namespace
