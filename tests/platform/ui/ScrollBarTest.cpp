// The embedded vertical scroll bar: what a press on each part does, the
// thumb drag, a range too small to scroll, its picture, and wheel rows.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Clock.h"
#include "platform/gfx/Bitmap.h"
#include "platform/ui/ScrollBar.h"

namespace {

// A 100 x 116 area: the bar is x 84..100, its arrows 16 high at both ends,
// the track 84 pixels between. 100 rows, 10 a page: an 8-pixel thumb with
// 76 pixels of travel over 90 positions; at position 45 its top is at 54.
class ScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainLoop().Reset();
    bar.SetBounds(Rect(0, 0, 100, 116));
    bar.SetRange(100, 10, 45);
    bar.OnScroll = [this](int position) { scrolls.push_back(position); };
  }
  void TearDown() override { MainLoop().Reset(); }

  TVertScrollBar bar;
  std::vector<int> scrolls;
};

struct PressCase {
  const char* part;
  TPoint at;
  int position;
};

TEST_F(ScrollBarTest, APressOnEachPartMovesAsThatPartDoes) {
  const PressCase cases[] = {
      {"up arrow", {90, 5}, 44},        {"down arrow", {90, 110}, 46},
      {"track above", {90, 20}, 35},    {"track below", {90, 95}, 55},
      {"thumb", {90, 57}, 45},
  };
  for (const PressCase& c : cases) {
    SCOPED_TRACE(c.part);
    bar.SetRange(100, 10, 45);
    EXPECT_TRUE(bar.MouseDown(c.at));
    EXPECT_TRUE(bar.Tracking());
    EXPECT_TRUE(bar.MouseUp());
    EXPECT_FALSE(bar.Tracking());
    EXPECT_EQ(bar.Position(), c.position);
  }
  EXPECT_EQ(scrolls, (std::vector<int>{44, 46, 35, 55}));
}

TEST_F(ScrollBarTest, APressBesideTheBarIsNotItsAndStepsStopAtTheEnds) {
  EXPECT_FALSE(bar.MouseDown({40, 40}));
  EXPECT_FALSE(bar.Tracking());
  bar.SetRange(100, 10, 0);
  bar.MouseDown({90, 5});
  bar.MouseUp();
  bar.SetRange(100, 10, 90);
  bar.MouseDown({90, 100});
  bar.MouseUp();
  EXPECT_EQ(bar.Position(), 90);
  EXPECT_TRUE(scrolls.empty());
}

TEST_F(ScrollBarTest, TheThumbFollowsTheDragAndStaysOnTheTrack) {
  ASSERT_TRUE(bar.MouseDown({90, 57}));  // 3 pixels into the thumb
  bar.MouseMove({90, 16 + 3 + 38});      // thumb top half way along the travel
  EXPECT_EQ(bar.Position(), 45);
  bar.MouseMove({90, 16 + 3 + 19});  // a quarter: 22.5 rounds to 23
  EXPECT_EQ(bar.Position(), 23);
  bar.MouseMove({300, -50});  // far above and beside the bar
  EXPECT_EQ(bar.Position(), 0);
  bar.MouseMove({90, 400});
  EXPECT_EQ(bar.Position(), 90);
  bar.MouseUp();
  bar.MouseMove({90, 20});
  EXPECT_EQ(bar.Position(), 90);
  EXPECT_EQ(scrolls, (std::vector<int>{23, 0, 90}));
}

// Runs the message loop for ms of driven time.
void RunFor(uint32_t ms) {
  bool done = false;
  const TTimerId stop = MainLoop().SetTimer(ms, [&] { done = true; });
  while (!done) MainLoop().HandleMessage();
  MainLoop().KillTimer(stop);
}

TEST_F(ScrollBarTest, AHeldArrowRepeatsAfterAPauseUntilReleased) {
  TDrivenClockScope driven;
  bar.MouseDown({90, 110});
  EXPECT_EQ(bar.Position(), 46);
  RunFor(320);  // the pause before the repeat
  EXPECT_EQ(bar.Position(), 46);
  RunFor(200);  // four ticks of 50 ms
  EXPECT_EQ(bar.Position(), 50);
  bar.MouseUp();
  RunFor(500);
  EXPECT_EQ(bar.Position(), 50);
}

TEST_F(ScrollBarTest, HeldPagingStopsWhereTheThumbReachesThePointer) {
  TDrivenClockScope driven;
  bar.MouseDown({90, 80});  // below the thumb (54..62)
  EXPECT_EQ(bar.Position(), 55);
  RunFor(1000);
  // 65 puts the thumb at 70..78, 75 at 79..87: under the pointer.
  EXPECT_EQ(bar.Position(), 75);
  bar.MouseUp();
}

TEST_F(ScrollBarTest, ARangeThatFitsThePageHasNoThumbAndDoesNotScroll) {
  bar.SetRange(5, 10, 3);
  EXPECT_EQ(bar.Position(), 0);
  EXPECT_FALSE(bar.Scrollable());
  EXPECT_TRUE(bar.MouseDown({90, 60}));  // on the bar, so nobody else takes it
  bar.MouseUp();
  bar.MouseDown({90, 110});
  bar.MouseUp();
  EXPECT_EQ(bar.Position(), 0);
  EXPECT_TRUE(scrolls.empty());
}

TEST_F(ScrollBarTest, ContentKeepsTheAreaLeftOfTheBar) {
  EXPECT_EQ(bar.Bounds(), Rect(84, 0, 100, 116));
  EXPECT_EQ(bar.ContentRect(Rect(0, 0, 100, 116), true), Rect(0, 0, 84, 116));
  EXPECT_EQ(bar.ContentRect(Rect(0, 0, 100, 116), false), Rect(0, 0, 100, 116));
}

TEST_F(ScrollBarTest, PaintsFaceColouredArrowsAndThumbOverALighterTrack) {
  TBitmap picture;
  picture.SetSize(100, 116);
  picture.Canvas()->Brush()->SetColor(clRed);
  picture.Canvas()->FillRect(Rect(0, 0, 100, 116));
  bar.Paint(*picture.Canvas());
  const COLORREF face = ColorToRGB(clBtnFace);
  EXPECT_EQ(ColorToRGB(picture.Canvas()->Pixel(87, 58)), face);   // thumb
  EXPECT_EQ(ColorToRGB(picture.Canvas()->Pixel(87, 3)), face);    // up arrow's face
  EXPECT_EQ(ColorToRGB(picture.Canvas()->Pixel(92, 8)), ColorToRGB(clBtnText));  // its glyph
  const COLORREF track = ColorToRGB(picture.Canvas()->Pixel(90, 30));
  EXPECT_NE(track, face);
  EXPECT_GT(GetRValue(track), GetRValue(face));
  EXPECT_EQ(ColorToRGB(picture.Canvas()->Pixel(40, 40)), ColorToRGB(clRed));  // beside the bar
}

TEST(WheelRows, ANotchIsThreeRowsAndPartsOfNotchesAddUp) {
  TWheelRows wheel;
  EXPECT_EQ(wheel.Rows(120), -3);
  EXPECT_EQ(wheel.Rows(-240), 6);
  EXPECT_EQ(wheel.Rows(60), 0);
  EXPECT_EQ(wheel.Rows(60), -3);
  EXPECT_EQ(wheel.Rows(-40), 0);
  EXPECT_EQ(wheel.Rows(40), 0);
}

}  // namespace
