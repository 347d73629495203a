// The unplaced media controls: the panel's bevel and wallpaper, and the
// cross-fade's course.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "skinctl/MediaPanel.h"
#include "skinctl/Morphing.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

using MediaControlsTest = ControlFixture;

TEST_F(MediaControlsTest, AMorphingOfTwentyStepsTakesASecondAndThenStaysStill) {
  TDrivenClockScope driven;
  auto* m = new TepMorphing(form);
  m->SetBounds(10, 10, 20, 20);
  m->SetSource(skintest::Solid(20, 20, clBlack).get());
  m->SetDest(skintest::Solid(20, 20, clWhite).get());
  m->SetParent(form);
  form->Show();
  Pump();
  EXPECT_EQ(ScreenPixel(15, 15), COLORREF(clBlack));
  const uint64_t start = NowMs();
  m->Morphing();
  while (m->Fading()) MainLoop().HandleMessage();
  EXPECT_EQ(NowMs() - start, 1000u);
  EXPECT_DOUBLE_EQ(m->Position(), 1.0);
  Pump();
  EXPECT_EQ(ScreenPixel(15, 15), COLORREF(clWhite));
  m->SetStep(0);  // acts as one step
  m->Morphing();
  while (m->Fading()) MainLoop().HandleMessage();
  EXPECT_DOUBLE_EQ(m->Position(), 1.0);
}

TEST_F(MediaControlsTest, HalfwayTheFadeMixesBothPictures) {
  auto* m = new TepMorphing(form);
  m->SetBounds(10, 10, 20, 20);
  m->SetSource(skintest::Solid(20, 20, RGB(0, 0, 0)).get());
  m->SetDest(skintest::Solid(20, 20, RGB(200, 100, 50)).get());
  m->SetParent(form);
  m->SetStep(2);
  form->Show();
  // Driven time from before the fade starts: its first tick is then exactly
  // 50 ms away, whatever real time passed.
  TDrivenClockScope driven;
  m->Morphing();
  const uint64_t due = NowMs() + 50;
  while (NowMs() < due) MainLoop().HandleMessage();
  Pump();
  EXPECT_DOUBLE_EQ(m->Position(), 0.5);
  EXPECT_EQ(ScreenPixel(15, 15), COLORREF(RGB(100, 50, 25)));
}

TEST_F(MediaControlsTest, TheMediaPanelDrawsItsBevelAndTilesInsideIt) {
  auto* holder = new TepBitmap(form);
  holder->Bitmap()->SetGraphic(skintest::Solid(8, 8, clYellow).get());
  auto* p = new TepMediaPanel(form);
  p->SetBounds(10, 10, 60, 40);
  p->SetInner(clRed);
  p->SetOuter(clBlue);
  p->SetWallpaper(holder);
  p->SetParent(form);
  form->Show();
  Pump();
  EXPECT_EQ(ScreenPixel(10 + 30, 10 + 0), COLORREF(clRed));   // top: inner colour
  EXPECT_EQ(ScreenPixel(10 + 0, 10 + 20), COLORREF(clRed));   // left: inner colour
  // The wallpaper's clip runs to its width and height plus 2 from the
  // inset, over the outer colour's bottom and right lines.
  EXPECT_EQ(ScreenPixel(10 + 30, 10 + 39), COLORREF(clYellow));
  p->SetWallpaper(nullptr);
  Pump();
  EXPECT_EQ(ScreenPixel(10 + 30, 10 + 39), COLORREF(clBlue));  // bottom: outer colour
  p->SetWallpaper(holder);
  EXPECT_EQ(ScreenPixel(10 + 30, 10 + 20), COLORREF(clYellow));
  delete holder;
  EXPECT_EQ(p->Wallpaper(), nullptr);
}

}  // namespace
