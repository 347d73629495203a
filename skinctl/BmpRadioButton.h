// TepBMPRadioButton: the picture check box (skinctl/BmpCheckBox.h) as a
// radio button. A click checks it and unchecks (without events) every radio
// button of the same parent and GroupIndex. No window of the program places
// one.
#pragma once

#include "skinctl/BmpCheckBox.h"

class TepBMPRadioButton : public TepBMPCheckBox {
  LARKSPUR_CLASS(TepBMPRadioButton, TepBMPCheckBox)

 public:
  explicit TepBMPRadioButton(TComponent* owner) : TepBMPCheckBox(owner) {}

  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int value) { groupIndex_ = value; }

 protected:
  static void Publish(TPublisher& p);
  void DoClick() override;

 private:
  int groupIndex_ = -1;
};
