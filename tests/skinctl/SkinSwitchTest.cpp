// The switch's pill shape and its flip on a press.
#include <gtest/gtest.h>

#include "skinctl/SkinSwitch.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

using SkinSwitchTest = ShownFormFixture;

TEST_F(SkinSwitchTest, TheSwitchTakesItsPillShapeAndFlipsOnAPress) {
  auto* sw = new TepSwitch(form);
  sw->SetLeft(20);
  sw->SetTop(20);
  sw->SetParent(form);
  Pump();
  EXPECT_EQ(sw->Width(), 34);
  EXPECT_EQ(sw->Height(), 51);
  std::vector<std::string> fired;
  sw->OnOn = [&fired](TObject*) { fired.push_back("on"); };
  sw->OnOff = [&fired](TObject*) { fired.push_back("off"); };
  InjectClick(sw->ClientToScreen({17, 25}));
  InjectClick(sw->ClientToScreen({17, 25}));
  EXPECT_EQ(fired, (std::vector<std::string>{"on", "off"}));
  EXPECT_NE(WindowFromPoint(sw->ClientToScreen({1, 1})), sw->Handle());  // the rounded corner is cut
  EXPECT_EQ(WindowFromPoint(sw->ClientToScreen({17, 25})), sw->Handle());
}

}  // namespace
