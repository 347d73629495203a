// The picture switch: its events, the press on an opaque pixel, and the
// off glyph standing in for a missing on glyph.
#include <gtest/gtest.h>

#include "skinctl/BmpSwitch.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

using skintest::Glyph;

constexpr TRect kHole{30, 10, 40, 20};  // keyed pixels inside the glyphs

class BmpSwitchTest : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    sw = new TepBMPSwitch(form);
    sw->SetBounds(10, 10, 48, 32);
    sw->SetOnGlyph(Glyph(48, 32, clLime, clFuchsia, kHole).get());
    sw->SetOffGlyph(Glyph(48, 32, clRed).get());
    sw->SetParent(form);
    sw->OnOn = [this](TObject*) { log.push_back("on"); };
    sw->OnOff = [this](TObject*) { log.push_back("off"); };
    form->Show();
    Pump();
  }
  COLORREF Face() { return ScreenPixel(15, 15); }
  TepBMPSwitch* sw = nullptr;
};

TEST_F(BmpSwitchTest, SetStateFiresItsEventEveryTime) {
  sw->SetState(TepBMPSwitch::sOff);
  EXPECT_EQ(Face(), COLORREF(clRed));
  sw->SetState(TepBMPSwitch::sOff);
  sw->SetState(TepBMPSwitch::sOn);
  EXPECT_EQ(Face(), COLORREF(clLime));
  EXPECT_EQ(Take(), (std::vector<std::string>{"off", "off", "on"}));
}

TEST_F(BmpSwitchTest, APressOnAnOpaquePixelFlipsIt) {
  InjectClick(OnForm(10 + 35, 10 + 15));  // the hole of the on glyph
  EXPECT_EQ(sw->State(), TepBMPSwitch::sOn);
  InjectClick(OnForm(10, 15));  // column 0
  EXPECT_EQ(sw->State(), TepBMPSwitch::sOn);
  InjectClick(OnForm(15, 10));  // row 0
  EXPECT_EQ(sw->State(), TepBMPSwitch::sOn);
  InjectClick(OnForm(15, 15));
  EXPECT_EQ(sw->State(), TepBMPSwitch::sOff);
  EXPECT_EQ(Face(), COLORREF(clRed));
  InjectClick(OnForm(15, 15), TPointerButton::Right);
  EXPECT_EQ(sw->State(), TepBMPSwitch::sOff);
  InjectClick(OnForm(45, 15));  // the off glyph has no hole
  EXPECT_EQ(sw->State(), TepBMPSwitch::sOn);
  EXPECT_EQ(Take(), (std::vector<std::string>{"off", "on"}));
}

// OnGlyph in state sOn when it is not empty, otherwise OffGlyph; the switch
// has no disabled picture.
TEST_F(BmpSwitchTest, EachStateShowsItsGlyphEnabledOrNot) {
  struct Case {
    TepBMPSwitch::TState state;
    bool enabled, onGlyph;
    TColor seen;
  } cases[] = {
      {TepBMPSwitch::sOn, true, true, clLime},    {TepBMPSwitch::sOff, true, true, clRed},
      {TepBMPSwitch::sOn, false, true, clLime},   {TepBMPSwitch::sOff, false, true, clRed},
      {TepBMPSwitch::sOn, true, false, clRed},    {TepBMPSwitch::sOff, true, false, clRed},
  };
  for (const Case& c : cases) {
    sw->SetOnGlyph(c.onGlyph ? Glyph(48, 32, clLime, clFuchsia, kHole).get() : nullptr);
    sw->SetState(c.state);
    sw->SetEnabled(c.enabled);
    Pump();
    EXPECT_EQ(Face(), ColorToRGB(c.seen)) << int(c.state) << c.enabled << c.onGlyph;
  }
}

TEST_F(BmpSwitchTest, WithoutAnOnGlyphTheOffGlyphShowsInBothStates) {
  sw->SetOnGlyph(nullptr);
  EXPECT_EQ(Face(), COLORREF(clRed));
  EXPECT_EQ(sw->State(), TepBMPSwitch::sOn);
}

}  // namespace
