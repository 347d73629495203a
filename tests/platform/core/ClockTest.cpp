/*
 * Tests the driven clock, which runs while a TDrivenClockScope is alive. Inside it, Sleep,
 * SleepUntil, event timeouts and CheckSynchronize move virtual time instead of waiting, so the
 * results are exact and repeat from run to run. TBodyThread runs each test's lambda as a thread
 * the clock knows. One event test runs on real time with no scope. The death tests check that a
 * deadlock, or a thread the clock did not start, ends the process with a report instead of
 * hanging.
 */
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/Sync.h"
#include "platform/core/Thread.h"
#include "tests/platform/core/BodyThread.h"


TEST(DrivenClock, ThreeMinutesOfOneSecondSleepsTakeNoRealTime) {
  TDrivenClockScope driven;
  uint64_t start = NowMs();
  int slices = 0;
  TBodyThread sleeper([&](TBodyThread&) {
    for (int waited = 0; waited < 180000; waited += 1000) {
      Sleep(1000);
      ++slices;
    }
  });
  auto realStart = std::chrono::steady_clock::now();
  sleeper.Start();
  sleeper.WaitFor();
  EXPECT_EQ(slices, 180);
  // 180 sleeps of 1000 ms each add up to exactly 180000 ms of virtual time.
  EXPECT_EQ(NowMs() - start, 180000u);
  // Not a timing assertion: three real minutes would mean the clock was not driven.
  EXPECT_LT(std::chrono::steady_clock::now() - realStart, std::chrono::seconds(60));
}

// Two threads whose deadlines interleave and meet: they wake in deadline
// order, and at equal deadlines in the order they began to wait.
TEST(DrivenClock, InterleavedDeadlinesWakeInTheSameOrderEveryRun) {
  auto runOnce = [] {
    // The scope starts at 0, so the logged times are the deadlines themselves.
    TDrivenClockScope driven(0);
    std::mutex logMutex;
    std::vector<std::string> log;
    auto sleeper = [&](const char* name, uint32_t step) {
      return [&, name, step](TBodyThread&) {
        for (int i = 0; i < 4; ++i) {
          Sleep(step);
          std::lock_guard<std::mutex> lock(logMutex);
          // Entries read as name plus wake time, such as "a300" or "b1500".
          log.push_back(name + std::to_string(NowMs()));
        }
      };
    };
    TBodyThread a(sleeper("a", 300));
    TBodyThread b(sleeper("b", 500));
    a.Start();
    b.Start();
    a.WaitFor();
    b.WaitFor();
    return log;
  };
  // At 1500 both are due: b began that wait at 1000, a at 1200.
  const std::vector<std::string> expected = {"a300",  "b500",  "a600",  "a900",
                                             "b1000", "a1200", "b1500", "b2000"};
  std::vector<std::string> first = runOnce();
  ASSERT_EQ(first.size(), 8u);
  // a's fourth wake (1200) comes before b's third (1500).
  EXPECT_EQ(first, expected);
  // Twenty more runs must match the first one exactly, which shows the wake order is fixed.
  for (int run = 0; run < 20; ++run) ASSERT_EQ(runOnce(), first) << "run " << run;
}

TEST(DrivenClock, TickCountDifferencesSurviveTheWrap) {
  // The start is 100 ms below 2^32, so the 32-bit tick count wraps during the sleep. before is
  // 2^32-100 and after is 150, and the unsigned difference still comes out to 250.
  TDrivenClockScope driven((uint64_t{1} << 32) - 100);
  uint32_t before = GetTickCount();
  Sleep(250);
  uint32_t after = GetTickCount();
  EXPECT_LT(after, before);
  EXPECT_EQ(after - before, 250u);
}

TEST(DrivenClock, SleepUntilWakesAtTheDeadlineAndPastDeadlinesReturnAtOnce) {
  TDrivenClockScope driven(5000);
  SleepUntil(7500);
  EXPECT_EQ(NowMs(), 7500u);
  // A deadline that has already passed returns at once, and so does Sleep(0); neither moves the
  // clock.
  SleepUntil(100);
  Sleep(0);
  EXPECT_EQ(NowMs(), 7500u);
}

TEST(DrivenClock, EventTimeoutsFollowVirtualTime) {
  TDrivenClockScope driven(0);
  TEvent autoReset(false, false);
  // A zero timeout fails at once without moving time, while a 750 ms timeout moves the clock to
  // 750.
  EXPECT_EQ(autoReset.WaitFor(0), wrTimeout);
  EXPECT_EQ(autoReset.WaitFor(750), wrTimeout);
  EXPECT_EQ(NowMs(), 750u);
  autoReset.SetEvent();
  EXPECT_EQ(autoReset.WaitFor(0), wrSignaled);
  EXPECT_EQ(autoReset.WaitFor(0), wrTimeout) << "an auto-reset event releases one wait";
  // With nothing queued, CheckSynchronize returns false once its 250 ms have passed, which brings
  // the clock to 1000.
  EXPECT_FALSE(CheckSynchronize(250));
  EXPECT_EQ(NowMs(), 1000u);
}

TEST(Event, AutoResetReleasesOneWaiterPerSetAndManualResetReleasesAll) {
  for (bool manual : {false, true}) {
    TDrivenClockScope driven(0);
    TEvent event(manual, false);
    std::atomic<int> released{0};
    std::vector<std::unique_ptr<TBodyThread>> waiters;
    for (int i = 0; i < 3; ++i) {
      waiters.push_back(std::make_unique<TBodyThread>([&](TBodyThread&) {
        if (event.WaitFor(10000) == wrSignaled) ++released;
      }));
      waiters.back()->Start();
    }
    Sleep(100);  // every waiter is parked by now: time moved only once all were
    event.SetEvent();
    Sleep(100);
    EXPECT_EQ(released.load(), manual ? 3 : 1) << (manual ? "manual" : "auto");
    // Destroying a TBodyThread terminates it and waits for it. In auto-reset mode two waiters are
    // still blocked, so time runs on to their 10000 deadline. In manual mode every waiter has
    // already returned, so the clock stays at 200.
    waiters.clear();
    EXPECT_EQ(NowMs(), manual ? 200u : 10000u);
  }
}

TEST(Event, RealTimeWaitsWakeOnSetAndTimeOutNoEarlierThanTheDeadline) {
  TEvent event(false, false);
  uint64_t before = NowMs();
  EXPECT_EQ(event.WaitFor(30), wrTimeout);
  // On real time, a timed-out wait may overrun its timeout but never end before it.
  EXPECT_GE(NowMs() - before, 30u);
  TBodyThread setter([&](TBodyThread&) {
    Sleep(5);
    event.SetEvent();
  });
  setter.Start();
  EXPECT_EQ(event.WaitFor(INFINITE), wrSignaled);
}

using DrivenClockDeathTest = ::testing::Test;

TEST_F(DrivenClockDeathTest, DeadlockAndUnknownThreadsAreReportedInsteadOfHanging) {
  // The threadsafe style runs the death-test body in a fresh copy of the program, which is needed
  // because the body starts threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Both threads wait with no timeout, so virtual time cannot move. The report must name both
  // waiters, in either order.
  EXPECT_DEATH(
      {
        TDrivenClockScope driven;
        TSimpleEvent never;
        TBodyThread waiter([&](TBodyThread&) { never.WaitFor(); });
        waiter.Start();
        waiter.WaitFor();
      },
      "deadlock(.|\n)*(UI thread waits in TThread::WaitFor(.|\n)*TBodyThread waits in "
      "TEvent::WaitFor|TBodyThread waits in TEvent::WaitFor(.|\n)*UI thread waits in "
      "TThread::WaitFor)");
  // A std::thread was not started through TThread, so the driven clock does not know it, and its
  // Sleep dies.
  EXPECT_DEATH(
      {
        TDrivenClockScope driven;
        std::thread stranger([] { Sleep(10); });
        stranger.join();
      },
      "does not know");
}
