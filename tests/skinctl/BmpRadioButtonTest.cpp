// The picture radio buttons: a group per parent.
#include <gtest/gtest.h>

#include "platform/ui/Panel.h"
#include "skinctl/BmpRadioButton.h"
#include "tests/skinctl/CheckBoxFixture.h"

namespace {

using BmpRadioButtonTest = CheckBoxFixture;

TEST_F(BmpRadioButtonTest, ARadioButtonUnchecksItsGroupOnItsParentOnly) {
  auto* other = new TPanel(form);
  other->SetBounds(200, 0, 150, 100);
  other->SetParent(form);
  auto* a = Box<TepBMPRadioButton>(form, {10, 10, 110, 40});
  auto* b = Box<TepBMPRadioButton>(form, {10, 50, 110, 80});
  auto* c = Box<TepBMPRadioButton>(other, {10, 10, 110, 40});
  // All three share group 3, but c's parent is the panel, so checking a unchecks b and leaves c
  // checked.
  for (auto* r : {a, b, c}) r->SetGroupIndex(3);
  b->SetChecked(true);
  c->SetChecked(true);
  form->Show();
  Pump();
  // Form point (50, 25) falls inside a's box.
  InjectClick(OnForm(50, 25));
  EXPECT_TRUE(a->Checked());
  EXPECT_FALSE(b->Checked());
  EXPECT_TRUE(c->Checked());
  InjectClick(OnForm(50, 25));  // a radio button stays checked
  EXPECT_TRUE(a->Checked());
  // Now unchecked, b shows the red unchecked frame.
  EXPECT_EQ(ScreenPixel(10 + 1 + 8, 50 + 15), COLORREF(clRed));
}

}  // namespace
