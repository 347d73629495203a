/*
 * Checks the smoother's average over its ring: zeros before any push, then only the arrays not yet
 * overwritten.
 */
#include <gtest/gtest.h>

#include "engine/voice/ArraySmoother.h"

TEST(ArraySmoother, AveragesTheArraysStillInTheRing) {
  CArraySmoother smoother(2, 3);
  float out[2] = {9, 9};
  smoother.Average(out);
  EXPECT_EQ(out[0], 0.0f) << "nothing pushed yet";

  const float arrays[4][2] = {{3, 6}, {6, 0}, {9, 3}, {30, 60}};
  smoother.Push(arrays[0]);
  smoother.Average(out);
  EXPECT_EQ(out[0], 3.0f);
  EXPECT_EQ(out[1], 6.0f);
  // Four pushes into three slots drop the oldest, so the averages are 15 and 21.
  for (int i = 1; i < 4; ++i) smoother.Push(arrays[i]);
  smoother.Average(out);  // the fourth replaced the first
  EXPECT_FLOAT_EQ(out[0], (6 + 9 + 30) / 3.0f);
  EXPECT_FLOAT_EQ(out[1], (0 + 3 + 60) / 3.0f);
}
