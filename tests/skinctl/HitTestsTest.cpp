// Hit tests of rounded rectangles and ellipses.
#include <gtest/gtest.h>

#include "skinctl/HitTests.h"

namespace {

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

}  // namespace
