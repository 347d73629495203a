// Drawing the note lane: note bars, the time cursor and the voice marker over
// the stage, and the frame gate.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Clock.h"
#include "singing/DisplayNone.h"
#include "singing/StageWindow.h"
#include "tests/singing/SurfacePixels.h"

using namespace stagetest;

namespace {

// A 100 x 50 black stage with a lane of five rows (10 pixels each) over one
// second: 10 ms a pixel.
class Lane : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display_.Attach(&window_, window_.ClientRect(), ""));
    display_.SetLatency(200);
    display_.SetWindow(60, 64, 0, 1000);
  }
  // The song is at `elapsed` ms now; the next frame may be drawn.
  void At(int elapsed) {
    Sleep(40);
    display_.SetStartTick(GetTickCount() - uint32_t(elapsed));
  }
  uint32_t Shown(int x, int y) { return PixelAt(window_.Picture(), x, y); }

  TDrivenClockScope clock_;
  TBitmapStageWindow window_{100, 50};
  CDisplayNone display_;
};

TEST_F(Lane, NotesCursorAndQuietMarker) {
  display_.AddNote(0, 500, 60);     // bottom row, left half
  display_.AddNote(500, 1000, 64);  // top row, right half
  At(700);
  ASSERT_TRUE(display_.Render());
  const uint32_t unhit = Shown(25, 45);
  EXPECT_EQ(Red(unhit), 0);
  EXPECT_NEAR(Green(unhit), 128, 2);
  EXPECT_EQ(Blue(unhit), 0);
  EXPECT_GT(Blue(Shown(0, 45)), 100);   // the note's start line
  EXPECT_EQ(Shown(25, 35), 0u);         // the row above is empty
  EXPECT_NEAR(Red(Shown(70, 30)), 128, 2);  // cursor at 700 ms
  EXPECT_NEAR(Red(Shown(71, 30)), 128, 2);
  EXPECT_EQ(Shown(72, 30), 0u);
  // Nobody sang yet: a small red box in the middle, 200 ms behind.
  EXPECT_NEAR(Red(Shown(55, 25)), 128, 2);
  EXPECT_EQ(Shown(45, 25), 0u);
  EXPECT_EQ(Shown(30, 25), 0u);
}

TEST_F(Lane, SungNoteTurnsCyanAndTheMarkerSitsInTheVoicesRow) {
  display_.AddNote(0, 500, 60);
  display_.AddNote(500, 1000, 64);
  At(900);  // the sound analysed now was sung at 700 ms
  display_.MatchVoicePitch(4, 4, 12);
  ASSERT_EQ(display_.Notes()[1].Hits, 1);
  ASSERT_TRUE(display_.Render());
  const uint32_t hit = Shown(95, 5);
  EXPECT_NEAR(Green(hit), 128, 2);
  EXPECT_NEAR(Blue(hit), 128, 2);
  // Singing at E: a bright green box around row 4 (y 5) at x 70.
  EXPECT_NEAR(Green(Shown(60, 15)), 200, 2);
  EXPECT_EQ(Red(Shown(60, 15)), 0);
  EXPECT_EQ(Shown(60, 25), 0u);

  // A pause in the voice dims the marker.
  display_.MatchVoicePitch(-1, -1, 12);
  At(900);
  ASSERT_TRUE(display_.Render());
  EXPECT_NEAR(Green(Shown(60, 15)), 50, 2);
}

TEST_F(Lane, WithoutNotesOnlyTheStageIsShown) {
  At(500);
  ASSERT_TRUE(display_.Render());
  EXPECT_EQ(window_.Presents(), 1);
  for (int x = 0; x < 100; x += 7)
    for (int y = 0; y < 50; y += 7) ASSERT_EQ(Shown(x, y), 0u) << x << "," << y;
}

TEST_F(Lane, CursorWaitsForTheWindowAndTheMarkerStaysInside) {
  display_.SetWindow(60, 64, 1000, 2000);
  display_.AddNote(1000, 2000, 62);  // rows 20 to 30
  auto redColumns = [&](int y) {
    std::vector<int> xs;
    for (int x = 0; x < 100; ++x)
      if (Red(Shown(x, y)) != 0) xs.push_back(x);
    return xs;
  };
  At(900);  // before the window: the notes only
  ASSERT_TRUE(display_.Render());
  EXPECT_TRUE(redColumns(5).empty());
  EXPECT_TRUE(redColumns(25).empty());
  At(1100);  // cursor at 10; the marker, 200 ms behind, is off the lane
  ASSERT_TRUE(display_.Render());
  EXPECT_EQ(redColumns(5), (std::vector<int>{10, 11}));
  EXPECT_EQ(redColumns(25), (std::vector<int>{10, 11}));
  At(1300);  // the marker enters at 10
  ASSERT_TRUE(display_.Render());
  EXPECT_EQ(redColumns(5), (std::vector<int>{30, 31}));
  EXPECT_EQ(redColumns(25).front(), 10);
}

TEST_F(Lane, FramesComeAtLeast33MillisecondsApart) {
  At(100);
  EXPECT_TRUE(display_.Render());
  EXPECT_FALSE(display_.Render());
  Sleep(32);
  EXPECT_FALSE(display_.Render());
  Sleep(1);
  EXPECT_TRUE(display_.Render());
  EXPECT_EQ(window_.Presents(), 2);
}

}  // namespace
