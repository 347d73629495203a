// TCheckBox: a box with a check mark and a caption beside it. A click, the
// space bar or the program changing Checked toggles it and runs OnClick.
#pragma once

#include "platform/ui/ButtonControl.h"
#include "platform/ui/TextAlignment.h"

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public TButtonControl {
  LARKSPUR_CLASS(TCheckBox, TButtonControl)

 public:
  explicit TCheckBox(TComponent* owner);

  bool Checked() const { return state_ == cbChecked; }
  void SetChecked(bool value) { SetState(value ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const { return state_; }
  void SetState(TCheckBoxState value);
  // taRightJustify (the default): the caption right of the box; taLeftJustify:
  // left of it.
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);

 protected:
  static void Publish(TPublisher& p);

  // A user's click toggles the box (a grayed box becomes checked).
  void Click() override;
  void Paint() override;
  void CMDialogChar(TMessage& m) override;

 private:
  void PaintBox(const TRect& box);

  TCheckBoxState state_ = cbUnchecked;
  TAlignment alignment_ = taRightJustify;
};
