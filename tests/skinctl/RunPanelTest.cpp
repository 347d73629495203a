// The running panel's lines move up with every paint.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "skinctl/RunPanel.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

using RunPanelTest = ControlFixture;

TEST_F(RunPanelTest, TheLinesMoveUpWithEveryPaint) {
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
