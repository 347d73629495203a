/*
 * Tests a ring of int samples that holds one fewer sample than its capacity. A push that would
 * overfill the ring drops the oldest samples and counts them. Peek copies the waiting samples
 * without consuming them, even across the wrap. Skip and Clear discard samples.
 */
#include "engine/voice/DataPipe.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

std::vector<int> Count(int from, int n) {
  std::vector<int> v(static_cast<size_t>(n));
  std::iota(v.begin(), v.end(), from);
  return v;
}

// Peeks up to the full capacity, then shrinks the vector to the count Peek returns, so the result
// holds exactly the waiting samples.
std::vector<int> PeekAll(const CDataPipe& pipe) {
  std::vector<int> out(static_cast<size_t>(pipe.Capacity()));
  out.resize(static_cast<size_t>(pipe.Peek(out.data(), pipe.Capacity())));
  return out;
}

}  // namespace

TEST(DataPipe, AFullRingDropsTheOldestSamples) {
  CDataPipe pipe(8);
  EXPECT_FALSE(pipe.Push(Count(1, 7).data(), 7)) << "capacity - 1 samples fit";
  EXPECT_EQ(pipe.OverflowCount(), 0);

  CDataPipe overfilled(8);
  // Ten samples go into eight slots and seven fit, so 1, 2 and 3 are dropped and counted, leaving
  // 4 through 10.
  EXPECT_TRUE(overfilled.Push(Count(1, 10).data(), 10));
  EXPECT_EQ(overfilled.Available(), 7);
  EXPECT_EQ(overfilled.OverflowCount(), 3);
  EXPECT_EQ(PeekAll(overfilled), Count(4, 7));
}

TEST(DataPipe, PeekDoesNotConsumeAndReadsAcrossTheWrap) {
  CDataPipe pipe(8);
  pipe.Push(Count(1, 6).data(), 6);
  pipe.Skip(5);
  pipe.Push(Count(7, 3).data(), 3);  // writes wrap past the end
  std::vector<int> out(10, -1);
  EXPECT_EQ(pipe.Peek(out.data(), 10), 4);
  EXPECT_EQ(std::vector<int>(out.begin(), out.begin() + 4), Count(6, 4));
  EXPECT_EQ(out[4], -1);
  EXPECT_EQ(pipe.Available(), 4);
  EXPECT_EQ(pipe.Peek(out.data(), 0), 0);
}

TEST(DataPipe, SkipStopsAtTheWritePosition) {
  struct Case { int held; int skip; bool emptied; int left; };
  for (const Case& c : {Case{3, 3, true, 0}, Case{3, 2, false, 1}, Case{3, 10, true, 0}, Case{0, 1, true, 0},
                        Case{3, 0, false, 3}, Case{3, -2, false, 3}}) {
    CDataPipe pipe(8);
    pipe.Push(Count(0, 6).data(), 6);
    pipe.Skip(6 - c.held);  // leaves the read position away from 0
    EXPECT_EQ(pipe.Skip(c.skip), c.emptied) << c.held << " " << c.skip;
    EXPECT_EQ(pipe.Available(), c.left) << c.held << " " << c.skip;
  }
}

TEST(DataPipe, ClearForgetsWaitingSamples) {
  CDataPipe pipe(8);
  pipe.Push(Count(0, 5).data(), 5);
  pipe.Clear();
  EXPECT_EQ(pipe.Available(), 0);
  pipe.Push(Count(20, 2).data(), 2);
  EXPECT_EQ(PeekAll(pipe), Count(20, 2));
}
