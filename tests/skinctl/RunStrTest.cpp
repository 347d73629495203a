// The running caption moves left a step per tick and comes back at the
// right.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "skinctl/RunStr.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

using RunStrTest = ControlFixture;

TEST_F(RunStrTest, TheCaptionRunsLeftAStepPerTick) {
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

}  // namespace
