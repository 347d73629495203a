#include "platform/ui/ComboDropDown.h"

#include <algorithm>

// ---- the list -------------------------------------------------------------------

TComboListBox::TComboListBox(TComponent* owner, TCustomComboBox* combo)
    : TCustomListBox(owner), combo_(combo) {
  // The list takes the mouse itself for as long as it is open; a release
  // must not give it back.
  SetControlStyle(ControlStyle() & ~csCaptureMouse);
  SetTabStop(false);
  SetBorderStyle(bsNone);
}

void TComboListBox::HoldMouse() {
  holding_ = true;
  SetCapture(Handle());
}

void TComboListBox::ReleaseMouse() {
  holding_ = false;
  if (GetCapture() == Handle()) ReleaseCapture();
}

void TComboListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (!PtInRect(ClientRect(), {x, y})) {
    combo_->CloseUp(-1);
    return;
  }
  TCustomListBox::MouseDown(button, shift, x, y);
}

void TComboListBox::MouseMove(TShiftState shift, int x, int y) {
  if (BarMouseMove({x, y})) return;
  // The row under the pointer is the one a click would pick.
  const int row = ItemAtPos({x, y}, true);
  if (row >= 0) SetItemIndex(row);
  TCustomControl::MouseMove(shift, x, y);
}

void TComboListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (BarMouseUp(button)) return;
  const int row = ItemAtPos({x, y}, true);
  // The release of the press that opened the list lands on the box, not
  // on a row: the list stays open.
  if (button == mbLeft && row >= 0) {
    combo_->CloseUp(row);
    return;
  }
  TCustomControl::MouseUp(button, shift, x, y);
}

void TComboListBox::CNDrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  if (Style() == lbOwnerDrawFixed)
    combo_->DrawListRow(Canvas(), index, rect, state);
  else
    TCustomListBox::CNDrawItem(index, rect, state);
}

void TComboListBox::WndProc(TMessage& m) {
  // Somebody else took the mouse (another window came up, the form was
  // left): the list has nothing more to follow.
  if ((m.Msg == WM_CAPTURECHANGED || m.Msg == WM_CANCELMODE) && holding_) {
    holding_ = false;
    combo_->CloseUp(-1);
    if (m.Msg == WM_CAPTURECHANGED) return;
  }
  TCustomListBox::WndProc(m);
}

// ---- the window -------------------------------------------------------------------

TComboDropDown::TComboDropDown(TCustomComboBox* combo) : TCustomForm(nullptr) {
  SetBorderStyle(bsNone);
  // The one-pixel frame round the list is the form's own colour.
  SetColor(clWindowFrame);
  list_ = new TComboListBox(this, combo);
  list_->SetParent(this);
}

void TComboDropDown::CreateParams(TCreateParams& params) {
  TCustomForm::CreateParams(params);
  params.ExStyle |= WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
}

void TComboDropDown::Open(const TRect& box, int rows, int selected) {
  const int height = rows * list_->ItemHeight() + 2;
  const TRect desktop = Screen->DesktopRect();
  const int top = box.Bottom + height <= desktop.Bottom ? box.Bottom : std::max(desktop.Top, box.Top - height);
  SetBounds(box.Left, top, box.Width(), height);
  list_->SetBounds(1, 1, box.Width() - 2, height - 2);
  list_->SetTopIndex(0);
  list_->SetItemIndex(selected);
  // Shown without Show, which would bring the window forward as the active
  // one: the box keeps the keyboard.
  SetVisible(true);
  list_->HoldMouse();
}

void TComboDropDown::Close() {
  list_->ReleaseMouse();
  Hide();
}
