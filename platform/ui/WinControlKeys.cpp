// The keyboard side of windowed controls: focus, tab order, keys with the
// form's preview, and the keys dialogs use (Tab, arrows, Enter, Escape).
#include <algorithm>

#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"

// ---- focus and tab order ------------------------------------------------------

void TWinControl::SetTabStop(bool value) {
  // Without a handle only the field changes; with one, the WS_TABSTOP bit in the live window style
  // is set or cleared to match the new value.
  if (value == tabStop_) return;
  tabStop_ = value;
  if (handle_ != 0) {
    const LONG_PTR style = GetWindowLongA(handle_, GWL_STYLE);
    SetWindowLongA(handle_, GWL_STYLE, value ? (style | WS_TABSTOP) : (style & ~LONG_PTR(WS_TABSTOP)));
  }
}

// The tab order is this control's position in its parent's tabList_, and -1 when it has no parent
// or is not in that list.
int TWinControl::TabOrder() const {
  if (parent_ == nullptr) return -1;
  const auto& list = parent_->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : int(it - list.begin());
}

// The control is removed from the parent's list, then inserted at the clamped position, so a value
// out of range lands at one end; with three other controls, -5 gives 0 and 10 gives 3. A control
// not yet in the list is added.
void TWinControl::SetTabOrder(int value) {
  if (parent_ == nullptr) return;
  auto& list = parent_->tabList_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  value = std::clamp(value, 0, int(list.size()));
  list.insert(list.begin() + value, this);
}

// Every control from this one up to its form must be visible and enabled, and so must the form;
// with no form, only the control's own flags count.
bool TWinControl::CanFocus() const {
  TCustomForm* form = GetParentForm(this);
  if (form == nullptr) return Visible() && Enabled();
  for (const TControl* c = this; c != nullptr && c != form; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return form->Visible() && form->Enabled();
}

bool TWinControl::Focused() const { return handle_ != 0 && GetFocus() == handle_; }

void TWinControl::SetFocus() {
  // Inside a form, focus always goes through the form's FocusControl. Only a form itself, or a
  // control with no form, sets the window focus here, and throws when CanFocus fails.
  if (TCustomForm* form = GetParentForm(this); form != nullptr && form != this) {
    form->FocusControl(this);
    return;
  }
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  ::SetFocus(Handle());
}

// Pre-order and depth first: a container's controls follow it directly and come before the
// container's next sibling.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  for (TWinControl* c : tabList_) {
    list.push_back(c);
    c->GetTabOrderList(list);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  const int n = int(list.size());
  auto at = std::find(list.begin(), list.end(), current);
  // When current is not in the list, start is placed so the first step lands on the first entry
  // going forward or the last going back; with n = 4 going forward, start is 3 and i becomes 0.
  int start = at == list.end() ? (goForward ? n - 1 : 0) : int(at - list.begin());
  int i = start;
  // Each entry is visited at most once, ending back at start; current itself never qualifies.
  do {
    i = goForward ? (i + 1) % n : (i + n - 1) % n;
    TWinControl* c = list[size_t(i)];
    if (c != current && c->CanFocus() && (!checkTabStop || c->TabStop()) &&
        (!checkParent || c->Parent() == this))
      return c;
  } while (i != start);
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
  // checkParent is the opposite of checkTabStop: when tab stops are ignored, only direct children
  // of this control can take the focus.
  if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop)) next->SetFocus();
}

// ---- keys --------------------------------------------------------------------------

void TWinControl::KeyDown(WORD& key, TShiftState shift) {
  // Handlers get key by reference; setting it to 0 marks it as handled for DoKeyDown.
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(WORD& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

namespace {

// The form that previews the control's keys, if any.
TWinControl* Previewer(TWinControl* control) {
  TCustomForm* form = GetParentForm(control);
  if (form == nullptr || form == control || !form->KeyPreview()) return nullptr;
  return form;
}

}  // namespace

bool TWinControl::DoKeyDown(WORD& key, TShiftState shift) {
  // A form with KeyPreview sees the key first, and when it handles it this control's events never
  // run; csNoStdEvents skips them as well. The result is true only when a handler cleared the key.
  if (TWinControl* form = Previewer(this); form != nullptr && form->DoKeyDown(key, shift)) return true;
  if (ControlStyle() & csNoStdEvents) return false;
  KeyDown(key, shift);
  return key == 0;
}

bool TWinControl::DoKeyUp(WORD& key, TShiftState shift) {
  if (TWinControl* form = Previewer(this); form != nullptr && form->DoKeyUp(key, shift)) return true;
  if (ControlStyle() & csNoStdEvents) return false;
  KeyUp(key, shift);
  return key == 0;
}

bool TWinControl::DoKeyPress(char& key) {
  if (TWinControl* form = Previewer(this); form != nullptr && form->DoKeyPress(key)) return true;
  if (ControlStyle() & csNoStdEvents) return false;
  KeyPress(key);
  return key == 0;
}

void TWinControl::WMKeyDown(TMessage& m) {
  WORD key = WORD(m.WParam);
  const TShiftState shift = KeyboardStateToShiftState();
  // The handlers called below may destroy this control, so alive is checked before the control is
  // touched again.
  TControlWatch alive(this);
  if (DoKeyDown(key, shift)) {
    m.Result = 1;
    return;
  }
  if (!alive) return;
  // Alt with a letter or digit is an accelerator: the dialog offers it to
  // its controls (a label focuses the control it names) and, taken, it
  // types nothing.
  const bool accelKey = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
  if ((shift & ssAlt) && !(shift & ssCtrl) && accelKey) {
    TWinControl* dialog = GetParentForm(this);
    if (dialog == nullptr) dialog = this;
    if (dialog->Perform(CM_DIALOGCHAR, key, 0) != 0) {
      m.Result = 1;
      return;
    }
    if (!alive) return;
  }
  const bool tab = key == VK_TAB;
  const bool arrow = key >= VK_LEFT && key <= VK_DOWN;
  const bool dialogKey = tab || arrow || key == VK_RETURN || key == VK_ESCAPE;
  if (dialogKey) {
    // Unless the control wants the key itself, its dialog (the form) gets it.
    const LRESULT code = handle_ != 0 ? SendMessageA(handle_, WM_GETDLGCODE, 0, 0) : 0;
    const bool wants = (code & DLGC_WANTALLKEYS) || (tab && (code & DLGC_WANTTAB)) ||
                       (arrow && (code & DLGC_WANTARROWS));
    if (!wants) {
      TWinControl* dialog = GetParentForm(this);
      if (dialog == nullptr) dialog = this;
      if (dialog->Perform(CM_DIALOGKEY, key, LPARAM(shift)) != 0) {
        m.Result = 1;
        return;
      }
    }
  }
  if (!alive) return;
  // The key is written back so the default handling sees a key that a handler replaced.
  m.WParam = key;
  DefaultHandler(m);
}

void TWinControl::WMKeyUp(TMessage& m) {
  WORD key = WORD(m.WParam);
  if (DoKeyUp(key, KeyboardStateToShiftState())) {
    m.Result = 1;
    return;
  }
  DefaultHandler(m);
}

void TWinControl::WMChar(TMessage& m) {
  char key = char(m.WParam);
  if (DoKeyPress(key)) {
    m.Result = 1;
    return;
  }
  // Going through unsigned char keeps bytes above 127 from being sign-extended: a char of -23
  // becomes 233.
  m.WParam = WPARAM(static_cast<unsigned char>(key));
  DefaultHandler(m);
}

// Both dialog messages are handed to Broadcast, which is how the form's Perform calls in WMKeyDown
// reach its controls.
void TWinControl::CMDialogKey(TMessage& m) { Broadcast(m); }
void TWinControl::CMDialogChar(TMessage& m) { Broadcast(m); }
