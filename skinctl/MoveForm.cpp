/*
 * Drags its owner: a left press starts a drag, each move shifts the owner by the pointer's travel
 * from the press point, and any release ends it.
 */
#include "skinctl/MoveForm.h"

TepMoveForm::TepMoveForm(TComponent* owner) : TGraphicControl(owner) { SetBounds(Left(), Top(), 100, 100); }

void TepMoveForm::MouseDown(TMouseButton button, TShiftState, int x, int y) {
  if (button == mbLeft && !dragging_) dragging_ = true;
  press_ = {x, y};
}

void TepMoveForm::MouseMove(TShiftState, int x, int y) {
  auto* owner = dynamic_cast<TControl*>(Owner());
  if (!dragging_ || owner == nullptr) return;
  owner->SetBounds(owner->Left() + x - press_.X, owner->Top() + y - press_.Y, owner->Width(), owner->Height());
}

void TepMoveForm::MouseUp(TMouseButton, TShiftState, int, int) { dragging_ = false; }
