#include "platform/core/Timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"

namespace {

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override { MainLoop().Reset(); }
  void TearDown() override { MainLoop().Reset(); }

  // A timer owned by `owner` that logs "name@time" relative to the start.
  TTimer* Logging(const std::string& name, uint32_t interval) {
    auto* timer = new TTimer(&owner);
    timer->SetInterval(interval);
    timer->SetOnTimer([this, name](TObject*) { Log(name); });
    return timer;
  }
  void Log(const std::string& name) { log.push_back(name + "@" + std::to_string(NowMs() - start)); }
  void RunUntil(uint64_t elapsed) {
    MainLoop().RunUntil([&] { return NowMs() - start >= elapsed; });
  }

  TDrivenClockScope driven{0};
  uint64_t start = NowMs();
  TComponent owner{nullptr};
  std::vector<std::string> log;
};

}  // namespace

// Due timers fire in due order; at equal due times the one set earlier first.
TEST_F(TimerTest, TimersFireInDueOrder) {
  Logging("t300", 300);
  Logging("t100", 100);
  Logging("t200", 200);
  RunUntil(600);              // ends after the first timer due at 600
  MainLoop().ProcessMessages();  // fires the others due then
  EXPECT_EQ(log, (std::vector<std::string>{"t100@100", "t200@200", "t100@200", "t300@300",
                                           "t100@300", "t200@400", "t100@400", "t100@500",
                                           "t300@600", "t200@600", "t100@600"}));
}

TEST_F(TimerTest, ALateTimerFiresOnceAndCountsItsNextPeriodFromThen) {
  Logging("t", 100);
  Sleep(350);  // the loop does not run: three periods go by
  MainLoop().ProcessMessages();
  RunUntil(450);
  EXPECT_EQ(log, (std::vector<std::string>{"t@350", "t@450"}));
}

TEST_F(TimerTest, HandlersChangeFreeAndCreateTimersTheirOwnIncluded) {
  TTimer* a = Logging("A", 100);
  a->SetOnTimer([&](TObject* sender) {
    Log("A");
    static_cast<TTimer*>(sender)->SetInterval(250);
  });

  TTimer* b = Logging("B", 130);
  b->SetOnTimer([&](TObject* sender) {
    Log("B");
    delete sender;  // frees itself and puts a new timer in its place
    Logging("C", 70);
  });

  TTimer* e = Logging("E1", 110);
  e->SetOnTimer([&](TObject* sender) {
    Log("E1");
    static_cast<TTimer*>(sender)->SetOnTimer([&](TObject*) { Log("E2"); });
  });

  TTimer* f = Logging("F", 100);
  TTimer* g = Logging("G", 45);
  g->SetOnTimer([&](TObject* sender) {
    Log("G");
    f->SetEnabled(false);
    f->SetEnabled(true);  // a full period again, from now
    static_cast<TTimer*>(sender)->SetEnabled(false);
  });

  Logging("never", 0);
  TTimer* noHandler = new TTimer(&owner);
  noHandler->SetInterval(10);

  RunUntil(350);
  EXPECT_EQ(log, (std::vector<std::string>{"G@45", "A@100", "E1@110", "B@130", "F@145", "C@200",
                                           "E2@220", "F@245", "C@270", "E2@330", "C@340", "F@345",
                                           "A@350"}));
  EXPECT_EQ(owner.ComponentCount(), 7) << "B is gone, C came";
}

// Real time: the loop's poll() wakes for the next due timer.
TEST(Timer, FiresInRealTimeThroughTheLoopsPoll) {
  MainLoop().Reset();
  TComponent owner(nullptr);
  std::vector<std::string> log;
  auto* fast = new TTimer(&owner);
  fast->SetInterval(5);
  fast->SetOnTimer([&](TObject*) { log.push_back("fast"); });
  auto* slow = new TTimer(&owner);
  slow->SetInterval(12);
  slow->SetOnTimer([&](TObject* sender) {
    log.push_back("slow");
    static_cast<TTimer*>(sender)->SetEnabled(false);
  });
  uint64_t start = NowMs();
  MainLoop().RunUntil([&] { return log.size() >= 4 && log.back() == "fast"; });
  EXPECT_GE(NowMs() - start, 12u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "slow"), 1);
  EXPECT_EQ(log.front(), "fast");
}
