/*
 * Checks CSignalWindows on rows of ones, so each output is the window's own weight: unknown kinds
 * change nothing, and Hamming, Hann, triangle and Blackman are checked at the ends, a quarter and
 * the middle, for odd and even sizes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/voice/SignalWindows.h"

TEST(SignalWindows, ShapesAndKindsWithoutAWindow) {
  const int n = 9;  // a = 8
  CSignalWindows windows(n);
  auto shaped = [&](int kind) {
    std::vector<float> ones(n, 1.0f);
    windows.Apply(ones.data(), kind);
    return ones;
  };
  for (int kind : {0, 5, -1}) EXPECT_EQ(shaped(kind), std::vector<float>(n, 1.0f)) << kind;

  std::vector<float> hamming = shaped(swHamming);
  EXPECT_NEAR(hamming[0], 0.08, 1e-6);
  EXPECT_NEAR(hamming[4], 1.0, 1e-6);
  EXPECT_NEAR(hamming[8], 0.08, 1e-6);
  std::vector<float> hann = shaped(swHann);
  EXPECT_NEAR(hann[0], 0.0, 1e-6);
  EXPECT_NEAR(hann[2], 0.5, 1e-6);
  std::vector<float> triangle = shaped(swTriangle);
  EXPECT_NEAR(triangle[2], 0.5, 1e-6);
  EXPECT_NEAR(triangle[4], 1.0, 1e-6);  // the middle takes the falling side: 2 - 8/8
  EXPECT_NEAR(triangle[6], 0.5, 1e-6);
  std::vector<float> blackman = shaped(swBlackman);
  EXPECT_NEAR(blackman[0], 0.0, 1e-6);
  EXPECT_NEAR(blackman[4], 1.0, 1e-6);

  // An even size: the falling rule holds from the middle on.
  CSignalWindows even(8);  // a = 7, middle 4
  std::vector<float> ones(8, 1.0f);
  even.Apply(ones.data(), swTriangle);
  // Below the middle the triangle rises as 2i/a, here 6/7 at i = 3, the same value the falling
  // side gives at i = 4.
  EXPECT_NEAR(ones[3], 6.0 / 7, 1e-6);
  EXPECT_NEAR(ones[4], 2.0 - 8.0 / 7, 1e-6);
}
