// The effect panel tints what lies beneath it.
#include <gtest/gtest.h>

#include "skinctl/EffectRndPanel.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

using EffectRndPanelTest = ControlFixture;

// The panel lies on the form at (10, 10) and is 100 x 60, so its middle is (60, 40) on screen.
TEST_F(EffectRndPanelTest, TheEffectPanelTintsWhatLiesBeneath) {
  auto* p = new TepEffectRndPanel(form);
  p->SetBounds(10, 10, 100, 60);
  p->SetColor(clBlue);
  p->SetMiddleTransparent(true);
  p->SetParent(form);
  form->Show();
  Pump();
  p->InvalidatePanel();
  // The middle mixes blue half and half with the white form beneath: red and green (255 + 0) / 2 =
  // 127, blue stays 255.
  EXPECT_EQ(ScreenPixel(10 + 50, 10 + 30), COLORREF(RGB(127, 127, 255)));
}

}  // namespace
