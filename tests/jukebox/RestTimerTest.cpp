// The rest timer alone, in driven time: a value is told once, the rest time
// after the last change, and a stop tells nothing.
#include "jukebox/RestTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "tests/jukebox/LoopTime.h"

namespace {

constexpr uint32_t kRestMs = 500;

class RestTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainLoop().Reset();
    rest_.OnRested = [this](const std::string& value) { told_.push_back(value); };
  }
  void TearDown() override { MainLoop().Reset(); }

  TDrivenClockScope driven_;
  TRestTimer rest_{kRestMs};
  std::vector<std::string> told_;
};

TEST_F(RestTimerTest, TheLastValueIsToldOnceTheRestTimeAfterTheLastChange) {
  rest_.Change("/music/a");
  RunLoopFor(300);
  rest_.Change("/music/b");  // the rest starts again
  EXPECT_TRUE(rest_.Resting());
  RunLoopFor(kRestMs - 1);
  EXPECT_TRUE(told_.empty()) << "one millisecond short of the rest";
  RunLoopFor(1);
  EXPECT_EQ(told_, std::vector<std::string>{"/music/b"});
  EXPECT_FALSE(rest_.Resting());
  RunLoopFor(5 * kRestMs);
  EXPECT_EQ(told_.size(), 1u) << "told once";
}

TEST_F(RestTimerTest, AStoppedRestTellsNothingAndTheNextChangeStartsAfresh) {
  rest_.Change("/music/a");
  RunLoopFor(kRestMs - 1);
  rest_.Stop();
  EXPECT_FALSE(rest_.Resting());
  RunLoopFor(5 * kRestMs);
  EXPECT_TRUE(told_.empty());

  rest_.Change("/music/b");
  RunLoopFor(kRestMs);
  EXPECT_EQ(told_, std::vector<std::string>{"/music/b"});
}

TEST_F(RestTimerTest, TheSameValueGivenAgainAfterItWasToldIsToldAgain) {
  // A folder walked once is walked again when the selection comes back to it.
  for (int i = 0; i < 2; ++i) {
    rest_.Change("/music/a");
    RunLoopFor(kRestMs);
  }
  EXPECT_EQ(told_, (std::vector<std::string>{"/music/a", "/music/a"}));
}

TEST_F(RestTimerTest, TheHandlerMayStartTheNextRest) {
  rest_.OnRested = [this](const std::string& value) {
    told_.push_back(value);
    if (told_.size() == 1) rest_.Change("again");
  };
  rest_.Change("first");
  RunLoopFor(kRestMs);
  EXPECT_TRUE(rest_.Resting());
  RunLoopFor(kRestMs);
  EXPECT_EQ(told_, (std::vector<std::string>{"first", "again"}));
}

}  // namespace
