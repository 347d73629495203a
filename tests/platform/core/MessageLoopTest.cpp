/*
 * Covers the UI thread's message loop: handles for targets, posts and sends from worker threads,
 * Synchronize, timers that survive a switch of the clock, nested RunUntil, watched file
 * descriptors, and refusal of calls from other threads. The fixture resets MainLoop before and
 * after each test, so no handle, timer or Terminate state carries over. TRecorder logs each
 * message it gets and answers with twice the WParam, so a send's result shows that the message
 * reached it.
 */
#include "platform/core/MessageLoop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Exceptions.h"
#include "tests/platform/core/BodyThread.h"

namespace {

// Writes "name:msg" for each message it gets.
class TRecorder : public TMessageTarget {
 public:
  TRecorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  // Records whether dispatch ran on the main thread. The Result is WParam times two, so sending 21
  // returns 42.
  void Dispatch(TMessage& message) override {
    log_.push_back(name_ + ":" + std::to_string(message.Msg));
    onUiThread = IsMainThread();
    message.Result = static_cast<intptr_t>(message.WParam) * 2;
  }
  bool onUiThread = false;

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

class MessageLoopTest : public ::testing::Test {
 protected:
  void SetUp() override { MainLoop().Reset(); }
  void TearDown() override { MainLoop().Reset(); }
  TMessageLoop& loop = MainLoop();
  std::vector<std::string> log;
};

}  // namespace

// Everything is queued before the loop runs, and h2 is released first, so message 2 is dropped
// while the posts and the work item come out in order.
TEST_F(MessageLoopTest, PostsAreDeliveredInOrderAndMessagesForFreedTargetsAreDropped) {
  TDrivenClockScope driven;
  TRecorder first("first", log), second("second", log);
  TTargetHandle h1 = loop.AllocateHandle(&first);
  TTargetHandle h2 = loop.AllocateHandle(&second);
  TBodyThread poster([&](TBodyThread&) {
    EXPECT_TRUE(PostMessageTo(h1, 1, 0, 0));
    loop.Post([&] { log.push_back("work"); });
    EXPECT_TRUE(PostMessageTo(h2, 2, 0, 0));
    EXPECT_TRUE(PostMessageTo(h1, 3, 0, 0));
  });
  poster.Start();
  poster.WaitFor();
  EXPECT_TRUE(log.empty()) << "waiting for a thread serves synchronised calls, not posts";

  loop.ReleaseHandle(h2);
  loop.ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"first:1", "work", "first:3"}));
  // A post to a released handle is refused with false rather than queued.
  EXPECT_FALSE(PostMessageTo(h2, 4, 0, 0));
  TTargetHandle h3 = loop.AllocateHandle(&second);
  EXPECT_NE(h3, h2) << "a released handle is not given out again";
  EXPECT_FALSE(loop.IsHandle(h2));
  loop.ReleaseHandle(h1);
  loop.ReleaseHandle(h3);
}

// A worker sends, synchronises and posts into a running loop, then ends it.
TEST_F(MessageLoopTest, WorkersReachARunningLoopAndCanTerminateIt) {
  TDrivenClockScope driven;
  TRecorder target("target", log);
  TTargetHandle handle = loop.AllocateHandle(&target);
  intptr_t sent = 0;
  TBodyThread worker([&](TBodyThread& self) {
    Sleep(40);
    sent = SendMessageTo(handle, 7, 21, 0);
    self.Synchronize([&] { log.push_back(IsMainThread() ? "sync on UI" : "sync elsewhere"); });
    PostMessageTo(handle, 8, 0, 0);
    Sleep(40);
    loop.Terminate();
  });
  worker.Start();
  loop.Run();
  worker.WaitFor();
  EXPECT_EQ(sent, 42);
  EXPECT_TRUE(target.onUiThread);
  EXPECT_EQ(log, (std::vector<std::string>{"target:7", "sync on UI", "target:8"}));
  EXPECT_EQ(NowMs(), TDrivenClockScope::kDefaultStartMs + 80);
  EXPECT_EQ(SendMessageTo(handle, 9, 5, 0), 10) << "sent on the UI thread: dispatched at once";
  loop.ReleaseHandle(handle);
  // After release, a send on the UI thread dispatches nothing and returns 0.
  EXPECT_EQ(SendMessageTo(handle, 9, 5, 0), 0);
}

// A timer keeps the time it had left when the clock switches between real
// and driven time, however long ago the machine started: set 10 s before
// driven time begins, it fires 10 s into it (less what real time passed
// before the switch); left with 10 s to go, it is not due the moment real
// time is back.
TEST_F(MessageLoopTest, TimersKeepTheirTimeLeftAcrossASwitchOfTheClock) {
  int early = 0, late = 0;
  const TTimerId earlyTimer = loop.SetTimer(10000, [&] { ++early; });
  TTimerId lateTimer = 0;
  {
    TDrivenClockScope driven;
    const uint64_t start = NowMs();
    while (early == 0) loop.HandleMessage();
    // The timer was set in real time, so it fires between 9 and 10 driven seconds after the
    // switch.
    EXPECT_LE(NowMs() - start, 10000u);
    EXPECT_GE(NowMs() - start, 9000u);
    loop.KillTimer(earlyTimer);
    lateTimer = loop.SetTimer(10000, [&] { ++late; });
  }
  // The late timer was set in driven time with 10 s to go; back in real time it must not fire at
  // once.
  loop.ProcessMessages();
  EXPECT_EQ(late, 0);
  loop.KillTimer(lateTimer);
}

// The first post's nested RunUntil runs the second post, so "sets flag" is logged before "nested
// done". The third nested loop can only end when the fourth post calls Terminate, making RunUntil
// return false.
TEST_F(MessageLoopTest, NestedLoopsEndWhenDoneOrWhenTheLoopIsTerminated) {
  bool flag = false;
  loop.Post([&] {
    bool done = loop.RunUntil([&] { return flag; });
    log.push_back(std::string("nested ") + (done ? "done" : "cut"));
  });
  loop.Post([&] {
    log.push_back("sets flag");
    flag = true;
  });
  loop.Post([&] {
    bool done = loop.RunUntil([] { return false; });
    log.push_back(std::string("nested ") + (done ? "done" : "cut"));
  });
  loop.Post([&] { loop.Terminate(); });
  loop.Run();
  EXPECT_EQ(log, (std::vector<std::string>{"sets flag", "nested done", "nested cut"}));
  EXPECT_TRUE(loop.Terminated());
}

TEST_F(MessageLoopTest, ReadyFileDescriptorsAreServedInRealAndDrivenTime) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::string got;
  loop.AddFd(fds[0], POLLIN, [&](short revents) {
    char c;
    if ((revents & POLLIN) && read(fds[0], &c, 1) == 1) got += c;
  });
  {
    TBodyThread writer([&](TBodyThread&) {
      Sleep(5);
      ASSERT_EQ(write(fds[1], "r", 1), 1);
    });
    writer.Start();
    // The writer sleeps 5 ms in real time before writing, so the loop must wait on the descriptor
    // rather than find data already there.
    loop.RunUntil([&] { return got == "r"; });
  }
  {
    TDrivenClockScope driven;
    ASSERT_EQ(write(fds[1], "d", 1), 1);
    loop.RunUntil([&] { return got == "rd"; });
  }
  loop.RemoveFd(fds[0]);
  ASSERT_EQ(write(fds[1], "x", 1), 1);
  // After RemoveFd the 'x' stays unread in the pipe, so got stays "rd".
  loop.ProcessMessages();
  EXPECT_EQ(got, "rd");
  close(fds[0]);
  close(fds[1]);
}

// Running the loop from any thread other than the main one must throw EThread.
TEST_F(MessageLoopTest, LoopRefusesOtherThreads) {
  std::atomic<bool> refused{false};
  TBodyThread other([&](TBodyThread&) {
    try {
      loop.ProcessMessages();
    } catch (const EThread&) {
      refused = true;
    }
  });
  other.Start();
  other.WaitFor();
  EXPECT_TRUE(refused.load());
}
