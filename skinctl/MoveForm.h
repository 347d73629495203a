// TepMoveForm: an invisible handle that drags its owner.
#pragma once

#include "platform/ui/Controls.h"

// A press and drag on it moves its owner by the pointer's travel; an owner
// that is no control is left where it is.
class TepMoveForm : public TGraphicControl {
  LARKSPUR_CLASS(TepMoveForm, TGraphicControl)

 public:
  explicit TepMoveForm(TComponent* owner);

 protected:
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  bool dragging_ = false;
  TPoint press_{};
};
