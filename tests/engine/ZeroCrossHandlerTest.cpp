/*
 * Checks CZeroCrossHandler's static helpers: CountCrossings counts sign changes against a level or
 * the samples' mean, and Frequency turns a count over a time into hertz.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/voice/ZeroCrossHandler.h"

TEST(ZeroCrossHandler, CountsSignChangesAfterTheFirstSample) {
  struct Case { std::vector<int> samples; float level; bool useMean; int crossings; };
  const Case cases[] = {
      {{5, 1, -1, 1, -1}, 0, false, 3},
      {{-5, 1, -1, 1, -1}, 0, false, 3},   // sample 0 is not looked at
      {{0, 0, 0}, 0, false, 0},             // 0 counts as positive
      {{10, 10, 20, 10, 20}, 15, false, 3},
      {{10, 10, 20, 10, 20}, 0, true, 3},   // the mean, 14, is the level
      {{1}, 0, false, 0},
  };
  // Against level 15, the samples after the first (10, 20, 10, 20) change side three times.
  for (const Case& c : cases)
    EXPECT_EQ(CZeroCrossHandler::CountCrossings(c.samples.data(), static_cast<int>(c.samples.size()), c.level,
                                                c.useMean),
              c.crossings);
  EXPECT_EQ(CZeroCrossHandler::Frequency(880, 1.0), 439) << "truncates just below 440";
  EXPECT_EQ(CZeroCrossHandler::Frequency(100, 0.5), 99);
}
