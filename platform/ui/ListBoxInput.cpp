// TCustomListBox: choosing rows with the mouse and keys, the wheel and the
// scroll bar.
#include <algorithm>

#include "platform/ui/ListBox.h"
#include "platform/ui/RowSearch.h"

// Empty lists ignore the call. The index is clamped into 0..Count()-1, so callers may pass raw
// targets such as "current minus a page". The row is scrolled into view even when it is already
// selected, and Click fires only when the selection really changes.
void TCustomListBox::SelectByUser(int index) {
  if (Count() == 0) return;
  index = std::clamp(index, 0, Count() - 1);
  MakeVisible(index);
  if (index == itemIndex_) return;
  SetItemIndex(index);
  Click();
}

int TCustomListBox::FindByFirstLetter(char letter) const {
  // Hands the search to NextRowStartingWith, giving it the row count, the current selection and a
  // way to read each row's text.
  return NextRowStartingWith(letter, Count(), itemIndex_, [this](int i) { return items_->Strings(i); });
}

// ---- mouse ------------------------------------------------------------------------

void TCustomListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // The scroll bar gets the press first; a press it takes never selects a row.
  if (BarMouseDown(button, {x, y})) return;
  if (button == mbLeft) {
    const int index = ItemAtPos({x, y}, true);
    // selecting_ is set only when the press lands on a row. Dragging in MouseMove and the Click in
    // MouseUp both depend on it.
    selecting_ = index >= 0;
    if (selecting_) SetItemIndex(index);
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomListBox::MouseMove(TShiftState shift, int x, int y) {
  if (BarMouseMove({x, y})) return;
  if (selecting_ && (shift & ssLeft)) {
    // Held past the top or bottom, the selection walks on and scrolls.
    const TRect area = RowArea();
    int index = ItemAtPos({std::clamp(x, area.Left, area.Right - 1), y}, true);
    // Above the rows the target is the row just above the first one shown, so each move scrolls up
    // by one row. When topIndex_ is 0 this gives -1, and the range check below drops it.
    if (y < area.Top) index = topIndex_ - 1;
    // Below the rows, or past the last row, the target is the row after the current one, capped at
    // the last row.
    if (y >= area.Bottom || (index < 0 && y >= area.Top)) index = std::min(Count() - 1, itemIndex_ + 1);
    if (index >= 0 && index < Count()) {
      SetItemIndex(index);
      MakeVisible(index);
    }
  }
  TCustomControl::MouseMove(shift, x, y);
}

void TCustomListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (BarMouseUp(button)) return;
  // A Click handler may free the control. After it, the base class is called only if the control
  // still exists.
  TControlWatch alive(this);
  if (button == mbLeft && selecting_) {
    selecting_ = false;
    Click();
    if (!alive) return;
  }
  TCustomControl::MouseUp(button, shift, x, y);
}

void TCustomListBox::WMLButtonDblClk(TMessage& m) {
  const TPoint p = PointFromLParam(m.LParam);
  TControlWatch alive(this);
  if (ItemAtPos(p, true) >= 0) DblClick();
  if (alive) TScrollingControl::WMLButtonDblClk(m);
}

// ---- keys -------------------------------------------------------------------------

void TCustomListBox::WMGetDlgCode(TMessage& m) { m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

void TCustomListBox::KeyDown(WORD& key, TShiftState shift) {
  TScrollingControl::KeyDown(key, shift);
  if (Count() == 0 || (shift & (ssAlt | ssCtrl))) return;
  // With no selection, paging counts from row 0.
  const int current = std::max(itemIndex_, 0);
  // A page is one row less than the rows that fit, but at least 1. For example, with 10 rows
  // fitting, PageDown from row 3 targets row 12, which SelectByUser then clamps.
  const int page = std::max(1, RowsFitting(topIndex_) - 1);
  int target;
  switch (key) {
    case VK_UP:
    case VK_LEFT: target = itemIndex_ < 0 ? 0 : current - 1; break;
    case VK_DOWN:
    case VK_RIGHT: target = itemIndex_ < 0 ? 0 : current + 1; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = Count() - 1; break;
    case VK_PRIOR: target = current - page; break;
    case VK_NEXT: target = current + page; break;
    default: return;
  }
  // Clearing the key marks it handled; keys the switch does not know return above and stay
  // untouched.
  key = 0;
  SelectByUser(target);
}

void TCustomListBox::KeyPress(char& key) {
  TScrollingControl::KeyPress(key);
  // Control characters and space do not search.
  if (static_cast<unsigned char>(key) <= ' ' || Count() == 0) return;
  const int found = FindByFirstLetter(key);
  if (found >= 0) SelectByUser(found);
}
