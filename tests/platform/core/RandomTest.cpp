// The program's random generator: a seed repeats the sequence for every
// view of it, and each view keeps to its range.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/Random.h"

namespace {

TEST(RandomTest, ASeedRepeatsTheSequenceOfEveryView) {
  auto draw = [] {
    std::vector<uint32_t> out;
    for (int i = 0; i < 50; ++i) out.push_back(uint32_t(Random(1000)));
    for (int i = 0; i < 50; ++i) out.push_back(RandomBits31());
    for (int i = 0; i < 50; ++i) out.push_back(RandomHigh16());
    return out;
  };
  SetRandSeed(12345);
  const auto first = draw();
  SetRandSeed(12345);
  EXPECT_EQ(draw(), first);
  SetRandSeed(12346);
  EXPECT_NE(draw(), first);
}

TEST(RandomTest, DrawsStayInTheirRangesAndCoverThem) {
  SetRandSeed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int r = Random(10);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 10);
    seen.insert(r);
    ASSERT_LT(RandomBits31(), 0x80000000u);
    ASSERT_LT(RandomHigh16(), 0x10000u);
  }
  EXPECT_EQ(seen.size(), 10u);
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(-5), 0);
  EXPECT_EQ(Random(1), 0);
}

TEST(RandomTest, TheSequenceIsTheClassicLinearCongruentialOne) {
  // state' = state * 214013 + 2531011; from seed 1 the first state is
  // 2745024, whose high half is 41.
  SetRandSeed(1);
  EXPECT_EQ(RandomHigh16(), 41u);
  SetRandSeed(1);
  EXPECT_EQ(RandomBits31(), 2745024u >> 1);
}

}  // namespace
