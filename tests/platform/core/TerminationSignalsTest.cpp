// The ending signals: blocked for the threads started afterwards, read by
// the main loop in the order they came.
#include "platform/core/TerminationSignals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/Stream.h"
#include "tests/support/TestSupport.h"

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

// The limit is set in a child, which reports how the write ended.
TEST(TerminationSignals, AWritePastTheFileSizeLimitFailsAndTheProgramGoesOn) {
  const std::string path = testsupport::OutputDir() + "/file-size-limit.bin";
  ::unlink(path.c_str());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SetUpProgramSignals();
    const rlimit limit{4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
    const std::vector<char> bytes(10000, 'x');
    try {
      TFileStream file(path, fmCreate);
      file.WriteBuffer(bytes.data(), int64_t(bytes.size()));
    } catch (const EWriteError&) {
      ::_exit(0);  // reported as the failed write it is
    }
    ::_exit(2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ::unlink(path.c_str());
}

}  // namespace
