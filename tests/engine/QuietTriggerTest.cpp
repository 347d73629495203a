/*
 * Drives TCOMSYSTrigger under a driven clock and checks the running flag and phase that each 100
 * ms poll reports: phase 1 then 2 while running, 3 once ended, then 0 when idle.
 */
#include "services/QuietTrigger.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Clock.h"

namespace {

// Polls every 100 ms, as the owners' timers do, and keeps what each poll said.
std::vector<std::pair<bool, int>> PollEvery100Ms(TCOMSYSTrigger& trigger, int polls) {
  std::vector<std::pair<bool, int>> seen;
  for (int i = 0; i < polls; ++i) {
    Sleep(100);
    // Reset before each poll, so a value that Poll leaves unwritten shows as false or -1.
    bool running = false;
    int phase = -1;
    trigger.Poll(running, phase);
    seen.emplace_back(running, phase);
  }
  return seen;
}

using Seen = std::vector<std::pair<bool, int>>;

}  // namespace

TEST(QuietTrigger, ReportsStartRunningTwiceEndedThenIdle) {
  TDrivenClockScope driven;
  TCOMSYSTrigger trigger(250);
  EXPECT_EQ(PollEvery100Ms(trigger, 2), (Seen{{false, 0}, {false, 0}})) << "never triggered";

  trigger.Trigger();
  // With 250 ms of quiet, the poll at 300 ms is the first past it and reports phase 3; the poll at
  // 400 ms repeats it before the trigger turns to 0.
  EXPECT_EQ(PollEvery100Ms(trigger, 6),
            (Seen{{true, 1}, {true, 2}, {false, 3}, {false, 3}, {false, 0}, {false, 0}}));
}

TEST(QuietTrigger, EveryKeystrokeRestartsTheQuietTime) {
  TDrivenClockScope driven;
  TCOMSYSTrigger trigger(250);
  trigger.Trigger();
  Seen seen = PollEvery100Ms(trigger, 2);
  // This moves the end from 250 ms to 450 ms, so the polls at 300 and 400 still run and the poll
  // at 500 reports the end.
  trigger.Trigger();  // typing goes on: the cycle keeps running
  Seen more = PollEvery100Ms(trigger, 4);
  seen.insert(seen.end(), more.begin(), more.end());
  EXPECT_EQ(seen, (Seen{{true, 1}, {true, 2}, {true, 2}, {true, 2}, {false, 3}, {false, 3}}));
}

TEST(QuietTrigger, AStopFromOutsideIsReportedAsEndedOnce) {
  TDrivenClockScope driven;
  TCOMSYSTrigger trigger(1500);
  trigger.Trigger();
  PollEvery100Ms(trigger, 1);
  trigger.Stop();
  // After Stop, phase 3 shows on one poll only, where the quiet time running out showed it on two.
  EXPECT_EQ(PollEvery100Ms(trigger, 2), (Seen{{false, 3}, {false, 0}}));
}

TEST(QuietTrigger, WorksAcrossTheTickCounterWrapAndAtTickZero) {
  // The first start lets the tick count pass 2^32 150 ms after the trigger; the second starts
  // where its low 32 bits are 0.
  for (uint64_t start : {(uint64_t{1} << 32) - 150, uint64_t{1} << 32}) {
    TDrivenClockScope driven(start);
    TCOMSYSTrigger trigger(250);
    trigger.Trigger();
    EXPECT_EQ(PollEvery100Ms(trigger, 4), (Seen{{true, 1}, {true, 2}, {false, 3}, {false, 3}})) << start;
  }
}
