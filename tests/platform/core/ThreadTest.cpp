#include "platform/core/Thread.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <vector>

#include "platform/core/Exceptions.h"
#include "tests/platform/core/BodyThread.h"


// Several workers synchronise into a UI thread that is itself waiting for
// them: the calls run in the UI thread, one at a time, and nobody deadlocks.
TEST(Synchronize, ManyWorkersCallIntoAUiThreadThatWaitsForThem) {
  for (bool driven : {false, true}) {
    std::unique_ptr<TDrivenClockScope> scope;
    if (driven) scope = std::make_unique<TDrivenClockScope>();
    int counter = 0;  // touched only by the UI thread
    std::atomic<int> offUiThread{0};
    std::vector<std::unique_ptr<TBodyThread>> workers;
    for (int w = 0; w < 4; ++w) {
      workers.push_back(std::make_unique<TBodyThread>([&](TBodyThread& self) {
        for (int i = 0; i < 50; ++i) {
          self.Synchronize([&] {
            if (!IsMainThread()) ++offUiThread;
            ++counter;
          });
          if (i % 10 == 0) Sleep(5);
        }
        self.SetReturnValue(7);
      }));
    }
    for (auto& worker : workers) worker->Start();
    for (auto& worker : workers) EXPECT_EQ(worker->WaitFor(), 7);
    EXPECT_EQ(counter, 200) << (driven ? "driven" : "real");
    EXPECT_EQ(offUiThread.load(), 0);
  }
}

TEST(Synchronize, RunsAtOnceOnTheUiThreadAndReRaisesTheMethodsExceptionInTheWorker) {
  bool ran = false;
  TThread::Synchronize(nullptr, [&] { ran = true; });
  EXPECT_TRUE(ran);

  TDrivenClockScope driven;
  std::string caught;
  TBodyThread worker([&](TBodyThread& self) {
    try {
      self.Synchronize([] { throw EConvertError("bad value"); });
    } catch (const EConvertError& e) {
      caught = e.Message();
    }
  });
  worker.Start();
  worker.WaitFor();
  EXPECT_EQ(caught, "bad value");
  EXPECT_EQ(worker.FatalException(), "");
}

TEST(Thread, ExceptionInExecuteIsKeptAndOnTerminateStillRunsInTheUiThread) {
  TDrivenClockScope driven;
  TBodyThread worker([](TBodyThread&) { throw EReadError("disk gone"); });
  TObject* sender = nullptr;
  bool onUiThread = false;
  worker.OnTerminate = [&](TObject* s) {
    sender = s;
    onUiThread = IsMainThread();
  };
  worker.Start();
  worker.WaitFor();
  EXPECT_TRUE(worker.Finished());
  EXPECT_EQ(worker.FatalException(), "disk gone");
  EXPECT_EQ(sender, &worker);
  EXPECT_TRUE(onUiThread);
}

TEST(Thread, LifeCycle) {
  TDrivenClockScope driven;
  std::atomic<bool> ran{false};
  {
    TBodyThread never([&](TBodyThread&) { ran = true; });
    EXPECT_TRUE(never.Suspended());
    EXPECT_EQ(never.WaitFor(), 0) << "a thread never started is not waited for";
  }
  EXPECT_FALSE(ran.load()) << "a thread never started never runs Execute";

  // The base destructor of a running thread asks it to end and waits.
  std::atomic<int> laps{0};
  auto* looping = new TBodyThread([&](TBodyThread& self) {
    while (!self.Terminated()) {
      Sleep(10);
      ++laps;
    }
  });
  looping->Resume();
  EXPECT_THROW(looping->Start(), EThread);
  Sleep(95);
  delete looping;
  EXPECT_GE(laps.load(), 9);
}

TEST(Thread, FreeOnTerminateDeletesTheObjectAfterOnTerminate) {
  TDrivenClockScope driven;
  std::atomic<bool> destroyed{false};
  bool terminated = false;
  auto* worker = new TBodyThread([](TBodyThread&) { Sleep(20); });
  worker->destroyed = &destroyed;
  worker->SetFreeOnTerminate(true);
  worker->OnTerminate = [&](TObject*) { terminated = !destroyed; };
  worker->Start();
  EXPECT_THROW(worker->WaitFor(), EThread);
  while (!destroyed) CheckSynchronize(10);
  EXPECT_TRUE(terminated);
}

// A thread that frees itself may end before Start() returns; it must not
// free the object while Start() is still storing its handle (the sanitizer
// reports the use after free of the race this guards against).
TEST(Thread, AThreadThatEndsAtOnceFreesItselfOnlyAfterStartReturns) {
  std::atomic<int> destroyedCount{0};
  constexpr int kThreads = 200;
  std::vector<std::atomic<bool>> destroyed(kThreads);
  for (int i = 0; i < kThreads; ++i) {
    auto* worker = new TBodyThread([](TBodyThread&) {});
    worker->destroyed = &destroyed[i];
    worker->SetFreeOnTerminate(true);
    worker->Start();
  }
  for (int i = 0; i < kThreads; ++i) {
    while (!destroyed[i]) Sleep(1);
    ++destroyedCount;
  }
  EXPECT_EQ(destroyedCount.load(), kThreads);
}

// Raising the nice value is allowed to anyone, so this holds without privileges.
TEST(Thread, IdlePriorityBecomesTheHighestNiceValue) {
  std::atomic<int> nice{-100};
  TBodyThread worker([&](TBodyThread&) {
    errno = 0;
    nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  });
  worker.SetPriority(tpIdle);
  worker.Start();
  worker.WaitFor();
  EXPECT_EQ(nice.load(), 19);
  EXPECT_EQ(worker.Priority(), tpIdle);
}
