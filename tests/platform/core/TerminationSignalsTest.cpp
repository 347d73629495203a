// The ending signals: blocked for the threads started afterwards, read by
// the main loop in the order they came.
#include "platform/core/TerminationSignals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <thread>
#include <vector>

#include "platform/core/MessageLoop.h"

namespace {

bool Blocked(int signal) {
  sigset_t current;
  pthread_sigmask(SIG_BLOCK, nullptr, &current);
  return sigismember(&current, signal) == 1;
}

TEST(TerminationSignals, ThreadsStartedAfterTheBlockHaveThemBlockedAndTheLoopReadsThem) {
  MainLoop().Reset();
  BlockTerminationSignals();
  std::vector<int> inThread;
  std::thread([&] {
    for (int s : {SIGTERM, SIGINT, SIGHUP}) inThread.push_back(Blocked(s) ? s : 0);
  }).join();
  EXPECT_EQ(inThread, (std::vector<int>{SIGTERM, SIGINT, SIGHUP}));

  std::vector<int> seen;
  WatchTerminationSignals([&](int signal) { seen.push_back(signal); });
  raise(SIGHUP);
  raise(SIGTERM);
  for (int i = 0; i < 4; ++i) MainLoop().ProcessMessages();
  // Pending signals of the same kind merge; each kind comes once, lowest first.
  EXPECT_EQ(seen, (std::vector<int>{SIGHUP, SIGTERM}));

  WatchTerminationSignals(nullptr);
  raise(SIGINT);  // stays pending while nobody watches
  for (int i = 0; i < 4; ++i) MainLoop().ProcessMessages();
  EXPECT_EQ(seen.size(), 2u);
  WatchTerminationSignals([&](int signal) { seen.push_back(signal); });
  for (int i = 0; i < 4; ++i) MainLoop().ProcessMessages();
  EXPECT_EQ(seen, (std::vector<int>{SIGHUP, SIGTERM, SIGINT}));
  WatchTerminationSignals(nullptr);
  MainLoop().Reset();
}

}  // namespace
