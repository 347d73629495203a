// Colour arithmetic.
#include <gtest/gtest.h>

#include "skinctl/ColorMath.h"

namespace {

TEST(ColorMathTest, ChannelArithmetic) {
  // RGBChange adds to each channel and limits it to 0..255: 250 + 10 gives 255, and 5 - 128 gives
  // 0.
  EXPECT_EQ(RGBChange(RGB(250, 0, 0), 10, 0, 0), TColor(RGB(255, 0, 0)));
  EXPECT_EQ(RGBChange(RGB(5, 7, 9), -128, 0, 1), TColor(RGB(0, 7, 10)));
  EXPECT_EQ(RGBChange(TColor(0x01000005), -5, 0, 0), TColor(0x01000000));  // the top byte stays
  // The channel sum is halved and truncated: (255 + 0) / 2 = 127.
  EXPECT_EQ(MiddleColor(clWhite, clBlack), TColor(RGB(127, 127, 127)));
  EXPECT_EQ(MiddleColor(clRed, clBlue), TColor(RGB(127, 0, 127)));
  // The first argument lands in the lowest byte.
  EXPECT_EQ(Compose(1, 2, 3), TColor(0x030201));
  EXPECT_TRUE(PointInRect({3, 4}, {0, 0, 3, 4}));  // all bounds inclusive
  EXPECT_FALSE(PointInRect({4, 4}, {0, 0, 3, 4}));
}

}  // namespace
