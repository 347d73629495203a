// The score meter drawn into a window picture: the icons of the fill, the
// animated partial icon, the blink of the full meter and the waiting
// animation, over the tiled background.
#include "singing/ScoreViewer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Clock.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "singing/StageWindow.h"
#include "tests/platform/ui/WindowFixture.h"
#include "tests/singing/SurfacePixels.h"

using stagetest::PixelAt;

namespace {

// The active list holds kFull, kFrame1 and kFrame2 as pictures 0, 1 and 2. The waiting list holds
// kFrame2 and then kFrame1.
constexpr TColor kFull = RGB(200, 0, 0);
constexpr TColor kFrame1 = RGB(0, 200, 0);
constexpr TColor kFrame2 = RGB(0, 0, 200);
constexpr TColor kBackdrop = RGB(40, 40, 40);

// Pictures 50 x 20 of one solid colour each, cut from one strip.
void SolidPictures(TImageList& list, std::vector<TColor> colours) {
  // One 32-bit strip gets a 50-pixel column per colour. Added as one bitmap, it is split into 50 x
  // 20 pictures by the list's size.
  TBitmap strip;
  strip.SetPixelFormat(pf32bit);
  strip.SetSize(50 * static_cast<int>(colours.size()), 20);
  for (size_t i = 0; i < colours.size(); ++i) {
    strip.Canvas()->Brush()->SetColor(colours[i]);
    strip.Canvas()->FillRect(Rect(50 * static_cast<int>(i), 0, 50 * static_cast<int>(i + 1), 20));
  }
  list.SetWidth(50);
  list.SetHeight(20);
  list.Add(&strip, nullptr);
}

// Packs a colour as 0xRRGGBB, the form in which the expectations compare PixelAt results.
uint32_t Rgb(TColor c) { return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c); }

class ScoreViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SolidPictures(active, {kFull, kFrame1, kFrame2});
    SolidPictures(waiting, {kFrame2, kFrame1});
    // A 100-pixel background, darker on its left half, tiled across the panel.
    backdrop.SetPixelFormat(pf32bit);
    backdrop.SetSize(100, 30);
    backdrop.Canvas()->Brush()->SetColor(kBackdrop);
    backdrop.Canvas()->FillRect(Rect(0, 0, 100, 30));
    backdrop.Canvas()->Brush()->SetColor(clBlack);
    // The left half of each tile is black, read as 0, and the right half is kBackdrop.
    backdrop.Canvas()->FillRect(Rect(0, 0, 50, 30));
    // A panel 257 pixels wide: the rectangle's corners are both included.
    ASSERT_TRUE(viewer.Attach(&window, Rect(0, 0, 256, 29)));
    viewer.SetImages(&active, &waiting, &backdrop);
  }

  // The colour at the middle of icon slot i (icons 50 pixels wide).
  uint32_t Slot(int i) { return PixelAt(window.Picture(), 50 * i + 25, 10); }
  std::vector<uint32_t> Slots() {
    std::vector<uint32_t> out;
    for (int i = 0; i < 5; ++i) out.push_back(Slot(i));
    return out;
  }

  // Time runs driven while the fixture lives, and the blink test's exact 799 and 800 ms steps rely
  // on that.
  TDrivenClockScope driven;
  // A bitmap window of 257 x 30 whose Presents counts the frames shown.
  TBitmapStageWindow window{257, 30};
  TImageList active{nullptr};
  TImageList waiting{nullptr};
  TBitmap backdrop;
  TScoreViewer viewer;
};

}  // namespace

TEST_F(ScoreViewerTest, FillsIconsInProportionWithTheNextOneAnimated) {
  // 257 / 50 gives 5 whole icons.
  EXPECT_EQ(viewer.IconCount(), 5) << "257 / 50";
  viewer.SetWaiting(false);
  viewer.SetPercent(50);
  viewer.Render();
  // 2 full icons, then the animation's next picture, then the background
  // (tiled: slot 3 lies on the light half of the second tile, slot 4 on the
  // dark half of the third).
  EXPECT_EQ(Slots(), (std::vector<uint32_t>{Rgb(kFull), Rgb(kFull), Rgb(kFrame1), Rgb(kBackdrop), 0}));
  // 256 mod 100 = 56, which lands on a light half.
  EXPECT_EQ(PixelAt(window.Picture(), 256, 29), Rgb(kBackdrop)) << "the tiles reach the last column";
  viewer.Render();
  // Each render advances the animated icon one picture: 1, then 2, then back to 0.
  EXPECT_EQ(Slot(2), Rgb(kFrame2));
  viewer.Render();
  EXPECT_EQ(Slot(2), Rgb(kFull)) << "the animation wraps to picture 0";
  EXPECT_EQ(window.Presents(), 3);
}

TEST_F(ScoreViewerTest, AFullMeterBlinksEvery800Ms) {
  viewer.SetWaiting(false);
  // Anything above 100 fills all five icons.
  viewer.SetPercent(130);  // the accuracy may exceed 100
  const std::vector<uint32_t> all(5, Rgb(kFull));
  // In the off phase only the tiled background shows, dark or light by where each slot centre
  // falls.
  const std::vector<uint32_t> none = {0, Rgb(kBackdrop), 0, Rgb(kBackdrop), 0};
  viewer.Render();
  EXPECT_EQ(Slots(), all);
  // At 799 ms the meter is still lit, at 800 ms it goes dark, and after another 800 ms it is lit
  // again.
  Sleep(799);
  viewer.Render();
  EXPECT_EQ(Slots(), all);
  Sleep(1);
  viewer.Render();
  EXPECT_EQ(Slots(), none);
  Sleep(800);
  viewer.Render();
  EXPECT_EQ(Slots(), all);
}

TEST_F(ScoreViewerTest, WaitingShowsItsAnimationOnlyWhileAnimated) {
  viewer.SetPercent(70);
  viewer.SetWaiting(true);
  EXPECT_EQ(viewer.Percent(), 0) << "waiting starts from an empty meter";
  for (int i = 0; i < 3; ++i) {
    viewer.Render();
    EXPECT_EQ(viewer.WaitingFrame(), 0);
    // Without SetAnimate the frame stays 0, which is kFrame2 in the waiting list; only the first
    // slot shows it.
    EXPECT_EQ(Slot(0), Rgb(kFrame2)) << "picture 0 while not animated";
    EXPECT_EQ(Slot(1), Rgb(kBackdrop));
  }
  // Once animated, each render steps to the next waiting picture: 1, then back to 0.
  viewer.SetAnimate(true);
  viewer.Render();
  EXPECT_EQ(Slot(0), Rgb(kFrame1));
  viewer.Render();
  EXPECT_EQ(Slot(0), Rgb(kFrame2));
}

// With one-picture lists, neither the fill nor the waiting animation draws an icon.
TEST_F(ScoreViewerTest, ListsOfOnePictureShowOnlyTheBackground) {
  TImageList one{nullptr};
  SolidPictures(one, {kFull});
  viewer.SetImages(&one, &one, &backdrop);
  for (bool waitingOn : {true, false}) {
    viewer.SetWaiting(waitingOn);
    viewer.SetPercent(50);
    viewer.Render();
    EXPECT_EQ(Slots(), (std::vector<uint32_t>{0, Rgb(kBackdrop), 0, Rgb(kBackdrop), 0})) << waitingOn;
  }
}

TEST_F(ScoreViewerTest, AnEmptyBackgroundOrNoIconsLeaveTheMeterBlank) {
  TBitmap empty;
  TScoreViewer fresh;
  ASSERT_TRUE(fresh.Attach(&window, Rect(0, 0, 256, 29)));
  fresh.SetImages(&active, &waiting, &empty);  // before any skin: returns
  EXPECT_EQ(fresh.IconCount(), 5);
  // Without lists there is no icon width, so there are no icons, and Render leaves slot 0 at 0.
  fresh.SetImages(nullptr, nullptr, &empty);
  EXPECT_EQ(fresh.IconCount(), 0) << "no icon width: no icons";
  fresh.SetWaiting(false);
  fresh.Render();
  EXPECT_EQ(Slot(0), 0u);
}

TEST_F(ScoreViewerTest, NothingIsDrawnWithoutAWindow) {
  TScoreViewer lost;
  // Attaching to a null window fails. Rendering after that, or with no attach at all, presents
  // nothing to the fixture's window.
  EXPECT_FALSE(lost.Attach(static_cast<TStageWindow*>(nullptr), Rect(0, 0, 256, 29)));
  lost.SetImages(&active, &waiting, &backdrop);
  lost.Render();
  TScoreViewer never;
  never.Render();
  EXPECT_EQ(window.Presents(), 0);
}

namespace {

class ScoreViewerOnScreen : public WindowFixture {};

}  // namespace

TEST_F(ScoreViewerOnScreen, TheMeterShowsInThePanelsClientArea) {
  // A real popup is placed at (100, 50), 257 x 30 in size, so screen pixels can be read at known
  // spots.
  HWND panel = CreateWindowExA(0, "ScorePanel", "", WS_POPUP | WS_VISIBLE, 100, 50, 257, 30, 0, DefWindowProcA);
  ASSERT_NE(panel, HWND(0));
  Pump();
  TImageList active{nullptr};
  SolidPictures(active, {kFull, kFrame1});
  TBitmap backdrop;
  backdrop.SetPixelFormat(pf32bit);
  backdrop.SetSize(10, 30);
  backdrop.Canvas()->Brush()->SetColor(kBackdrop);
  backdrop.Canvas()->FillRect(Rect(0, 0, 10, 30));
  TScoreViewer viewer;
  ASSERT_TRUE(viewer.Attach(panel, Rect(0, 0, 256, 29)));
  // No waiting list is given, which this test can do because it never waits.
  viewer.SetImages(&active, nullptr, &backdrop);
  viewer.SetWaiting(false);
  // 20% of 5 icons is 1, so one full icon is followed by the animated slot showing picture 1
  // (kFrame1), then the background.
  viewer.SetPercent(20);
  viewer.Render();
  Pump();
  // Screen coordinates are the panel's origin plus each slot's centre.
  EXPECT_EQ(ScreenPixel(100 + 25, 50 + 10), ColorToRGB(kFull));
  EXPECT_EQ(ScreenPixel(100 + 75, 50 + 10), ColorToRGB(kFrame1));
  EXPECT_EQ(ScreenPixel(100 + 125, 50 + 10), ColorToRGB(kBackdrop));
  DestroyWindow(panel);
}
