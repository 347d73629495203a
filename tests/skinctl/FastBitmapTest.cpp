// The fast bitmap's own copy of a bitmap's rows.
#include <gtest/gtest.h>

#include "skinctl/FastBitmap.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

TEST(FastBitmapTest, ACopyOfTheRowsThatChangesNothingOfTheOriginal) {
  auto bmp = skintest::Solid(5, 2, clRed);
  bmp->Canvas()->SetPixel(4, 1, clBlue);
  TFBitmap fast(bmp->Handle());
  // Five pixels of 3 bytes each make 15 bytes, padded to a multiple of 4, so 16.
  EXPECT_EQ(fast.RowStride(), 16);
  // The size is two rows of 16 bytes.
  EXPECT_EQ(fast.Size(), 32);
  EXPECT_EQ(fast.Line(0)[0].r, 255);
  EXPECT_EQ(fast.Line(1)[4].b, 255);
  EXPECT_EQ(fast.Line(1)[4].r, 0);
  // Writing the copy leaves the source red, but the fast bitmap's own DC shows the new lime.
  fast.Line(0)[0] = {0, 255, 0};
  EXPECT_EQ(bmp->Canvas()->Pixel(0, 0), clRed);
  EXPECT_EQ(GetPixel(fast.DC(), 0, 0), COLORREF(clLime));
  // A null handle gives an empty bitmap of width 0.
  TFBitmap none(nullptr);
  EXPECT_EQ(none.Width(), 0);
}

}  // namespace
