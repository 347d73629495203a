// The switch's pill shape and its flip on a press.
#include <gtest/gtest.h>

#include <cstdlib>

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

// Whether two colours differ by at most one step in each channel: the face
// is softened by a one-pixel blur, which can take a step off a full channel.
bool Near(COLORREF a, COLORREF b) {
  for (int shift : {0, 8, 16})
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 1) return false;
  return true;
}

// At 34 x 51, R is 17: the knob's centre sits at (17, R + 2) in OnBtnColor
// when on and at (17, H - R - 1) in OffBtnColor when off, enabled or not.
TEST_F(SkinSwitchTest, TheKnobShowsTheStateEnabledOrNot) {
  auto* sw = new TepSwitch(form);
  sw->SetBounds(20, 20, 34, 70);
  sw->SetOnBtnColor(clLime);
  sw->SetOffBtnColor(clRed);
  sw->SetParent(form);
  struct Case {
    TepSwitch::TState state;
    bool enabled;
    int knobY;
    TColor knob;
  } cases[] = {
      {TepSwitch::sOn, true, 19, clLime},
      {TepSwitch::sOff, true, 33, clRed},
      {TepSwitch::sOn, false, 19, clLime},
      {TepSwitch::sOff, false, 33, clRed},
  };
  for (const Case& c : cases) {
    sw->SetState(c.state);
    sw->SetEnabled(c.enabled);
    Pump();
    EXPECT_TRUE(Near(At(sw, 17, c.knobY), ColorToRGB(c.knob))) << int(c.state) << c.enabled;
  }
}

}  // namespace
