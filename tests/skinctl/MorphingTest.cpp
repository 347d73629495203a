// The cross-fade's course: its length, and both pictures mixed halfway.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "skinctl/Morphing.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

using MorphingTest = ControlFixture;

TEST_F(MorphingTest, AMorphingOfTwentyStepsTakesASecondAndThenStaysStill) {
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

TEST_F(MorphingTest, HalfwayTheFadeMixesBothPictures) {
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

}  // namespace
