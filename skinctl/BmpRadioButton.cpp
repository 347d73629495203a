/*
 * A click checks TepBMPRadioButton, raises Click, then sets Checked false without events on every
 * sibling radio button under the same parent with an equal GroupIndex.
 */
#include "skinctl/BmpRadioButton.h"

void TepBMPRadioButton::Publish(TPublisher& p) {
  p.Integer("GroupIndex", &TepBMPRadioButton::GroupIndex, &TepBMPRadioButton::SetGroupIndex);
}

void TepBMPRadioButton::DoClick() {
  SetCheckedField(true);
  XPaint();
  TControlWatch alive(this);
  Click();
  // If Click freed the control or took it off its parent, the siblings are left untouched.
  if (!alive || Parent() == nullptr) return;
  TWinControl* parent = Parent();
  for (int i = 0; i < parent->ControlCount(); ++i) {
    auto* other = dynamic_cast<TepBMPRadioButton*>(parent->Controls(i));
    if (other == nullptr || other == this || other->GroupIndex() != groupIndex_) continue;
    other->SetCheckedField(false);
    other->XPaint();
  }
}
