// The scrolling texts: the caption moves left a step per tick and comes back
// at the right; the lines move up with every paint.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "skinctl/RunPanel.h"
#include "skinctl/RunStr.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

using RunningTextTest = ControlFixture;

TEST_F(RunningTextTest, TheCaptionRunsLeftAStepPerTick) {
  TDrivenClockScope driven;
  auto* run = new TepRunStr(form);
  run->SetBounds(10, 10, 80, 20);
  run->SetCaption("news");
  run->SetParent(form);
  form->Show();
  Pump();
  run->SetActive(true);
  EXPECT_EQ(run->Position(), 80);
  const uint64_t due = NowMs() + 150;
  while (NowMs() < due) MainLoop().HandleMessage();
  EXPECT_EQ(run->Position(), 80 - 3 * 10);
  bool stopped = false;
  run->OnStop = [&](TObject*) { stopped = true; };
  delete run;  // deactivates first
  EXPECT_TRUE(stopped);
}

TEST_F(RunningTextTest, TheLinesMoveUpWithEveryPaint) {
  auto* panel = new TepRunPanel(form);
  panel->SetBounds(10, 10, 80, 40);
  panel->Lines()->Add("one");
  panel->Lines()->Add("two");
  panel->SetStep(3);
  panel->SetParent(form);
  form->Show();
  Pump();
  panel->SetActive(true);
  const int before = panel->Position();
  panel->XPaint();
  panel->XPaint();
  EXPECT_EQ(panel->Position(), before - 6);
  panel->SetActive(false);
  panel->SetActive(true);  // starts again at the bottom
  EXPECT_EQ(panel->Position(), 40);
  EXPECT_EQ(panel->FirstLine(), 0);
}

}  // namespace
