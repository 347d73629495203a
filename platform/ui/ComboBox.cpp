/*
 * Implements the drop-down choice box. The closed box paints the chosen item and an arrow button;
 * opening it fills a TComboDropDown window with a copy of the items. That window reports back
 * through CloseUp and DrawListRow. A pick goes through SelectByUser, which fires OnClick and then
 * OnChange, while the program setting ItemIndex or Text fires neither. itemCanvas_ is set only
 * while one owner-drawn row is painted, so CNDrawItem and DrawItem draw on the box's canvas or the
 * open list's.
 */
#include "platform/ui/ComboBox.h"

#include <algorithm>

#include "platform/ui/ArrowButton.h"
#include "platform/ui/ComboDropDown.h"
#include "platform/ui/ControlBorder.h"
#include "platform/ui/StandardProperties.h"

namespace {

constexpr int kButtonWidth = 16;

}  // namespace

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TCustomControl(owner), items_(std::make_unique<TStringList>()) {
  // The press that opens the list hands the mouse to the list.
  SetControlStyle((ControlStyle() & ~(csClickEvents | csDoubleClicks | csCaptureMouse)) | csOpaque);
  SetBounds(0, 0, 145, 21);
  SetTabStop(true);
  SetColor(clWindow);
  // Any edit of Items keeps the chosen index in range and closes an open list, whose copy of the
  // items is then out of date.
  items_->OnChange = [this](TObject*) { ItemsChanged(); };
}

TCustomComboBox::~TCustomComboBox() {
  // Unhooked first, so no later change to the list calls back into a box being destroyed. An open
  // list window is closed, which releases the mouse it holds.
  items_->OnChange = nullptr;
  if (dropDown_) dropDown_->Close();
}

void TCustomComboBox::Publish(TPublisher& p) {
  PublishStandardLook(p);
  p.Object("Items", &TCustomComboBox::Items, &TCustomComboBox::SetItems)
      .Integer("ItemIndex", &TCustomComboBox::ItemIndex, &TCustomComboBox::SetItemIndex)
      .Enum("Style", &TCustomComboBox::Style, &TCustomComboBox::SetStyle, "TComboBoxStyle")
      .Integer("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount)
      .Integer("ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight)
      .Integer("MaxLength", &TCustomComboBox::MaxLength, &TCustomComboBox::SetMaxLength)
      .Event("OnDropDown", &TCustomComboBox::OnDropDown, &TCustomComboBox::OnDropDown)
      .Event("OnDrawItem", &TCustomComboBox::OnDrawItem, &TCustomComboBox::OnDrawItem, "TDrawItemEvent")
      .String("Text", &TControl::Text, &TControl::SetText)
      .Event("OnChange", &TCustomComboBox::OnChange, &TCustomComboBox::OnChange)
      .Event("OnClick", &TControl::OnClick, &TControl::OnClick);
}

// ---- choice -----------------------------------------------------------------------

void TCustomComboBox::SetItemIndex(int value) {
  // Any out-of-range value becomes -1 (none), for example 5 with 3 items, or -7.
  if (value < -1 || value >= items_->Count()) value = -1;
  if (value == itemIndex_) return;
  itemIndex_ = value;
  Invalidate();
}

// At least one row: 0 or a negative count becomes 1.
void TCustomComboBox::SetDropDownCount(int value) { dropDownCount_ = std::max(1, value); }

void TCustomComboBox::SetItemHeight(int value) {
  // Non-positive heights are ignored, so the rows always keep a height.
  if (value <= 0 || value == itemHeight_) return;
  itemHeight_ = value;
  Invalidate();
}

void TCustomComboBox::ItemsChanged() {
  // Only an index past the new end drops to none. A smaller index stays even if it now names
  // another text.
  if (itemIndex_ >= items_->Count()) itemIndex_ = -1;
  if (DroppedDown()) CloseUp(-1);
  Invalidate();
}

std::string TCustomComboBox::GetText() const {
  return itemIndex_ >= 0 ? items_->Strings(itemIndex_) : std::string();
}

void TCustomComboBox::SetTextValue(const std::string& value) {
  const int found = items_->IndexOf(value);
  // A text that is not found leaves the choice and fires no event.
  if (found >= 0) SetItemIndex(found);
}

void TCustomComboBox::SelectByUser(int index) {
  if (items_->Count() == 0) return;
  // Clamped so that key moves past either end stay there. Down on the last of 3 items asks for 3,
  // which clamps to 2, equal to the current index, so no events fire.
  index = std::clamp(index, 0, items_->Count() - 1);
  if (index == itemIndex_) return;
  SetItemIndex(index);
  // Click may run code that destroys the box, so Change runs only if the box is still alive.
  TControlWatch alive(this);
  Click();
  if (alive) Change();
}

void TCustomComboBox::Change() {
  if (OnChange) OnChange(this);
}

// ---- the open list ----------------------------------------------------------------

bool TCustomComboBox::DroppedDown() const { return dropDown_ && dropDown_->Visible(); }

void TCustomComboBox::SetDroppedDown(bool value) {
  if (value == DroppedDown()) return;
  if (value) {
    DropDown();
  } else {
    CloseUp(-1);
  }
}

void TCustomComboBox::DropDown() {
  TControlWatch alive(this);
  // OnDropDown may refill Items or destroy the box. Items are therefore copied after it runs, and
  // the method stops if the box is gone.
  if (OnDropDown) OnDropDown(this);
  if (!alive) return;
  // The window is made on the first opening and reused after that.
  if (!dropDown_) dropDown_ = std::make_unique<TComboDropDown>(this);
  TComboListBox* list = dropDown_->List();
  list->SetFont(Font());
  list->SetStyle(OwnerDrawn() ? lbOwnerDrawFixed : lbStandard);
  list->SetItemHeight(itemHeight_);
  list->Items()->Assign(*items_);
  // One row per item, between 1 and DropDownCount: 20 items with a count of 8 give 8 rows, and an
  // empty list still gets 1 row.
  const int rows = std::clamp(items_->Count(), 1, dropDownCount_);
  const TPoint origin = ClientToScreen({0, 0});
  dropDown_->Open(Bounds(origin.X, origin.Y, Width(), Height()), rows, itemIndex_);
  Invalidate();
}

void TCustomComboBox::CloseUp(int picked) {
  // Does nothing when closed, so the CloseUp(-1) calls made on focus loss, disabling and item
  // changes cannot fire events.
  if (!DroppedDown()) return;
  dropDown_->Close();
  Invalidate();
  // Only a real pick (index 0 or more) goes through SelectByUser; -1 closes with the choice
  // unchanged.
  if (picked >= 0) SelectByUser(picked);
}

// ---- mouse and keys ---------------------------------------------------------------

void TCustomComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TControlWatch alive(this);
  if (button == mbLeft) {
    // Focus comes first; SetFocus can run handlers that destroy the box, which the watch then
    // reports.
    if (CanFocus() && !Focused()) SetFocus();
    if (!alive) return;
    SetDroppedDown(!DroppedDown());
  }
  if (alive) TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomComboBox::WMGetDlgCode(TMessage& m) {
  // While the list is open Enter and Escape belong to it, not to the form's
  // default and cancel buttons.
  m.Result = DroppedDown() ? DLGC_WANTALLKEYS : DLGC_WANTARROWS;
}

void TCustomComboBox::KeyDown(WORD& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  // The base KeyDown can consume the key by zeroing it, for example from an OnKeyDown handler.
  if (key == 0) return;
  bool taken;
  if (DroppedDown()) {
    taken = OpenListKey(key, shift);
  } else if ((key == VK_DOWN && (shift & ssAlt)) || key == VK_F4) {
    DropDown();
    taken = true;
  } else {
    // Alt and Ctrl combinations are left alone so they reach menus and shortcuts.
    taken = !(shift & (ssAlt | ssCtrl)) && ClosedKey(key);
  }
  if (taken) key = 0;
}

bool TCustomComboBox::ClosedKey(WORD key) {
  switch (key) {
    case VK_UP:
    // Up with nothing chosen picks the first item. Up on the first asks for -1, which SelectByUser
    // clamps back to 0, so nothing changes.
    case VK_LEFT: SelectByUser(itemIndex_ < 0 ? 0 : itemIndex_ - 1); return true;
    case VK_DOWN:
    // With nothing chosen, -1 + 1 picks the first item.
    case VK_RIGHT: SelectByUser(itemIndex_ + 1); return true;
    case VK_HOME: SelectByUser(0); return true;
    // With an empty list this asks for -1, but SelectByUser returns before using it.
    case VK_END: SelectByUser(items_->Count() - 1); return true;
    default: return false;
  }
}

bool TCustomComboBox::OpenListKey(WORD key, TShiftState shift) {
  TComboListBox* list = dropDown_->List();
  const bool altArrow = (shift & ssAlt) && (key == VK_UP || key == VK_DOWN);
  if (key == VK_RETURN || key == VK_F4 || altArrow) {
    // Picks the list's highlighted row; a highlight of -1 closes with no change.
    CloseUp(list->ItemIndex());
    return true;
  }
  if (key == VK_ESCAPE) {
    CloseUp(-1);
    return true;
  }
  switch (key) {
    case VK_UP: case VK_DOWN: case VK_LEFT: case VK_RIGHT:
    case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
      // Forwarded because the list never has the focus; the box keeps the keyboard.
      list->NavigationKey(key);
      return true;
    default: return false;
  }
}

void TCustomComboBox::WMSetFocus(TMessage& m) {
  TCustomControl::WMSetFocus(m);
  Invalidate();
}

void TCustomComboBox::WMKillFocus(TMessage& m) {
  TCustomControl::WMKillFocus(m);
  CloseUp(-1);
  Invalidate();
}

void TCustomComboBox::CMEnabledChanged(TMessage& m) {
  TCustomControl::CMEnabledChanged(m);
  if (!Enabled()) CloseUp(-1);
  Invalidate();
}

// ---- painting ---------------------------------------------------------------------

TRect TCustomComboBox::ButtonRect() const {
  const TRect inside = InsideBorder(ClientRect(), bsSingle);
  // The button is the rightmost 16 pixels inside the border, for example 127..143 when the inside
  // is 2..143. In a narrower box its left edge stops at the inside's left, and FieldRect shrinks
  // to zero width.
  return Rect(std::max(inside.Left, inside.Right - kButtonWidth), inside.Top, inside.Right, inside.Bottom);
}

TRect TCustomComboBox::FieldRect() const {
  const TRect inside = InsideBorder(ClientRect(), bsSingle);
  return Rect(inside.Left, inside.Top, ButtonRect().Left, inside.Bottom);
}

void TCustomComboBox::Paint() {
  TCanvas& canvas = *Canvas();
  const TRect field = FieldRect();
  // The chosen text shows highlighted while the closed box has the focus.
  const bool highlighted = Focused() && !DroppedDown() && itemIndex_ >= 0;
  canvas.Brush()->SetStyle(bsSolid);
  canvas.Brush()->SetColor(Color());
  canvas.FillRect(field);
  if (OwnerDrawn()) {
    PaintField(canvas, field);
  } else {
    canvas.SetFont(Font());
    if (!Enabled()) canvas.Font()->SetColor(clGrayText);
    const std::string text = GetText();
    const TRect textRect = Rect(field.Left + 1, field.Top + 1, field.Right - 1, field.Bottom - 1);
    if (highlighted) {
      canvas.Brush()->SetColor(clHighlight);
      canvas.FillRect(textRect);
      canvas.Font()->SetColor(clHighlightText);
    }
    canvas.Brush()->SetStyle(bsClear);
    canvas.TextRect(textRect, textRect.Left + 1, textRect.Top + (textRect.Height() - canvas.TextHeight("Wg")) / 2,
                    text);
    // The focus rectangle shows only while the box is closed.
    if (Focused() && !DroppedDown()) canvas.DrawFocusRect(textRect);
  }
  DrawArrowButton(canvas, ButtonRect(), TArrowDirection::Down, DroppedDown(), Enabled());
  PaintBorder(canvas, ClientRect(), bsSingle);
}

// ---- owner-drawn rows ---------------------------------------------------------------

// The chosen row in the field, selected and focused while the closed box
// has the focus; nothing chosen still asks for the row (index -1).
void TCustomComboBox::PaintField(TCanvas& canvas, const TRect& field) {
  const TRect row = Rect(field.Left + 1, field.Top + 1, field.Right - 1, field.Bottom - 1);
  TOwnerDrawState state = odComboBoxEdit;
  if (Focused() && !DroppedDown()) state |= odSelected | odFocused;
  if (!Enabled()) state |= odDisabled;
  // Points ItemCanvas at the box's canvas for this one row. It is reset on every exit, including a
  // throw, so ItemCanvas falls back to Canvas() afterwards.
  itemCanvas_ = &canvas;
  try {
    CNDrawItem(itemIndex_, row, state);
  } catch (...) {
    itemCanvas_ = nullptr;
    throw;
  }
  itemCanvas_ = nullptr;
}

void TCustomComboBox::DrawListRow(TCanvas* canvas, int index, const TRect& rect, TOwnerDrawState state) {
  // The open list's canvas is used only while CNDrawItem paints this row.
  itemCanvas_ = canvas;
  try {
    CNDrawItem(index, rect, state);
  } catch (...) {
    itemCanvas_ = nullptr;
    throw;
  }
  itemCanvas_ = nullptr;
}

void TCustomComboBox::CNDrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  TCanvas& canvas = *ItemCanvas();
  canvas.SetFont(Font());
  canvas.Brush()->SetStyle(bsSolid);
  canvas.Brush()->SetColor(Color());
  if (state & odSelected) {
    canvas.Brush()->SetColor(clHighlight);
    canvas.Font()->SetColor(clHighlightText);
  } else if (state & odDisabled) {
    canvas.Font()->SetColor(clGrayText);
  }
  // Index -1 (nothing chosen) paints only the background; DrawItem is never called with it.
  if (index >= 0)
    DrawItem(index, rect, state);
  else
    canvas.FillRect(rect);
  if (state & odFocused) canvas.DrawFocusRect(rect);
}

void TCustomComboBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  TCanvas& canvas = *ItemCanvas();
  // Uses the brush CNDrawItem set, which is the highlight colour for a selected row.
  canvas.FillRect(rect);
  if (OnDrawItem) {
    OnDrawItem(this, index, rect, state);
    return;
  }
  canvas.Brush()->SetStyle(bsClear);
  // An index past the items paints only the background.
  if (index < items_->Count()) canvas.TextRect(rect, rect.Left + 2, rect.Top, items_->Strings(index));
}
