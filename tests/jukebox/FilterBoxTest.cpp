// The filter box alone, in driven time, wired to its edit as the forms wire
// it: the rest after the last keystroke, the colours while waiting and at
// rest, and which filters are told.
#include "jukebox/FilterBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "jukebox/DesignedColours.h"
#include "platform/core/Clock.h"
#include "platform/ui/Edit.h"
#include "tests/jukebox/LoopTime.h"
#include "tests/platform/ui/WindowFixture.h"

namespace {

// The filter is applied 1500 ms after the last change of its text.
constexpr uint32_t kRestMs = 1500;
// The main window's filter box: red 73, green 93, blue 146 at rest (9592137)
// and red 157, green 241, blue 107 while the text settles (7074205).
constexpr TColor kRest = RGB(73, 93, 146), kWaiting = RGB(157, 241, 107);

class FilterBoxTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    edit_ = std::make_unique<TEdit>(nullptr);
    box_ = std::make_unique<TFilterBox>(edit_.get(), kMainFilterRestColour, kFilterSettlingColour);
    // As the forms do: the edit's change handler tells the box.
    edit_->OnChange = [this](TObject*) { box_->TextChanged(); };
    box_->OnFilter = [this](const std::string& filter) { heard_.push_back("filter " + filter); };
    box_->OnRested = [this] { heard_.push_back("rested"); };
  }
  void TearDown() override {
    box_.reset();
    edit_.reset();
    WindowFixture::TearDown();
  }
  // The edit's text and what the box's owner heard from then on.
  std::vector<std::string> Type(const std::string& text, uint32_t thenMs) {
    heard_.clear();
    edit_->SetText(text);
    RunLoopFor(thenMs);
    return heard_;
  }
  TColor Shown() const { return edit_->Color(); }

  TDrivenClockScope driven_;
  std::unique_ptr<TEdit> edit_;
  std::unique_ptr<TFilterBox> box_;
  std::vector<std::string> heard_;
};

using Heard = std::vector<std::string>;

TEST_F(FilterBoxTest, TheFilterIsToldOnceTheTextHasRestedAndTheWaitingColourShowsUntilThen) {
  EXPECT_EQ(Shown(), kRest) << "idle";
  EXPECT_EQ(Type("  Yel ", kRestMs - 1), Heard{}) << "one millisecond short of the rest";
  EXPECT_TRUE(box_->Waiting());
  EXPECT_EQ(Shown(), kWaiting);
  RunLoopFor(1);
  EXPECT_EQ(heard_, (Heard{"filter YEL", "rested"})) << "trimmed and upper-cased";
  EXPECT_FALSE(box_->Waiting());
  EXPECT_EQ(Shown(), kRest);
  EXPECT_EQ(box_->Filter(), "YEL");
  RunLoopFor(5 * kRestMs);
  EXPECT_EQ(heard_.size(), 2u) << "told once";
}

TEST_F(FilterBoxTest, AChangeDuringTheWaitStartsTheRestAgain) {
  Type("y", 1000);
  EXPECT_EQ(Type("ye", kRestMs - 1), Heard{});
  EXPECT_EQ(Shown(), kWaiting);
  RunLoopFor(1);
  EXPECT_EQ(heard_, (Heard{"filter YE", "rested"}));
}

TEST_F(FilterBoxTest, AFilterAlreadyToldIsNotToldAgainButEveryRestEnds) {
  Type("abc", kRestMs);
  const struct Case {
    const char* typed;
    Heard heard;
  } cases[] = {
      {"abc ", {"rested"}},             // trims to the filter told
      {"ABC", {"rested"}},              // any case
      {"abcd", {"filter ABCD", "rested"}},
      {"abc", {"filter ABC", "rested"}},  // back to the first: it differs from the last told
  };
  for (const Case& c : cases) EXPECT_EQ(Type(c.typed, kRestMs), c.heard) << c.typed;
}

TEST_F(FilterBoxTest, ARefreshTellsTheSameFilterAgain) {
  Type("abc", kRestMs);
  heard_.clear();
  box_->Refresh();
  EXPECT_EQ(Shown(), kWaiting);
  RunLoopFor(kRestMs);
  EXPECT_EQ(heard_, (Heard{"filter ABC", "rested"}));
  EXPECT_EQ(Type("abc ", kRestMs), Heard{"rested"}) << "a refresh counts once";
}

TEST_F(FilterBoxTest, AClearEndsTheWaitUntoldAndForgetsTheFilter) {
  Type("abc", kRestMs);
  edit_->SetText("abcd");
  heard_.clear();
  box_->Clear();
  EXPECT_EQ(edit_->Text(), "");
  EXPECT_FALSE(box_->Waiting());
  EXPECT_EQ(Shown(), kRest);
  EXPECT_EQ(box_->Filter(), "");
  RunLoopFor(5 * kRestMs);
  EXPECT_EQ(heard_, Heard{}) << "nothing told after a clear";
  EXPECT_EQ(Type("abc", kRestMs), (Heard{"filter ABC", "rested"})) << "the old filter is new again";
}

TEST_F(FilterBoxTest, AHeldBoxTellsARestThatEndedWhenTheHoldEnds) {
  box_->SetHeld(true);
  EXPECT_EQ(Type("abc", 5 * kRestMs), Heard{});
  EXPECT_TRUE(box_->Waiting());
  EXPECT_EQ(Shown(), kWaiting);
  box_->SetHeld(false);
  EXPECT_EQ(heard_, (Heard{"filter ABC", "rested"})) << "at once";
  EXPECT_EQ(Shown(), kRest);

  // A hold that ends within the rest leaves the rest to end by itself.
  box_->SetHeld(true);
  Type("abcd", kRestMs - 500);
  box_->SetHeld(false);
  EXPECT_EQ(heard_, Heard{});
  RunLoopFor(500);
  EXPECT_EQ(heard_, (Heard{"filter ABCD", "rested"}));
}

TEST_F(FilterBoxTest, TheSkinsColoursShowAtOnceForTheBoxsState) {
  edit_->SetText("a");
  box_->SetColours(clRed, clLime);
  EXPECT_EQ(Shown(), clLime) << "waiting";
  RunLoopFor(kRestMs);
  EXPECT_EQ(Shown(), clRed);
}

// The import wizard's box rests in red 211, green 177, blue 103 (6795731)
// and waits in the main window's green.
TEST_F(FilterBoxTest, TheImportPagesBoxHasItsOwnRestColour) {
  TEdit edit(nullptr);
  TFilterBox box(&edit, kImportFilterRestColour, kFilterSettlingColour);
  edit.OnChange = [&](TObject*) { box.TextChanged(); };
  EXPECT_EQ(edit.Color(), RGB(211, 177, 103));
  edit.SetText("a");
  EXPECT_EQ(edit.Color(), kWaiting);
}

}  // namespace
