// TCustomListBox: rows, their heights, scrolling and painting. The mouse
// and keys are in ListBoxInput.cpp.
#include "platform/ui/ListBox.h"

#include <algorithm>

#include "platform/ui/ControlBorder.h"
#include "platform/ui/MeasureCanvas.h"

TCustomListBox::TCustomListBox(TComponent* owner)
    : TScrollingControl(owner), items_(std::make_unique<TStringList>()) {
  // Clicks come from choosing a row, not from any press on the control.
  SetControlStyle((ControlStyle() & ~csClickEvents) | csOpaque | csCaptureMouse | csDoubleClicks);
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  SetColor(clWindow);
  // The standard style's rows use the font's line height; CMFontChanged refreshes this value.
  fontRowHeight_ = FontLineHeight(Font());
  // Every change to Items re-measures variable rows, clamps the selection and top row, and
  // repaints.
  items_->OnChange = [this](TObject*) { ItemsChanged(); };
  // Scroll bar moves go through SetTopIndex, which clamps them.
  scrollBar_.OnScroll = [this](int top) { SetTopIndex(top); };
}

// Clears the handler, so that a change raised while items_ is being destroyed does not call back
// into a list that is partly destroyed.
TCustomListBox::~TCustomListBox() { items_->OnChange = nullptr; }

void TCustomListBox::Publish(TPublisher& p) {
  p.Object("Items", &TCustomListBox::Items, &TCustomListBox::SetItems)
      .Integer("ItemIndex", &TCustomListBox::ItemIndex, &TCustomListBox::SetItemIndex)
      .Integer("TopIndex", &TCustomListBox::TopIndex, &TCustomListBox::SetTopIndex)
      .Integer("ItemHeight", &TCustomListBox::ItemHeight, &TCustomListBox::SetItemHeight)
      .Enum("Style", &TCustomListBox::Style, &TCustomListBox::SetStyle, "TListBoxStyle")
      .Enum("BorderStyle", &TCustomListBox::BorderStyle, &TCustomListBox::SetBorderStyle, "TBorderStyle")
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, "TDragMode")
      .Integer("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, "TCursor")
      .Event("OnClick", &TControl::OnClick, &TControl::OnClick)
      .Event("OnDblClick", &TControl::OnDblClick, &TControl::OnDblClick)
      .Event("OnMouseDown", &TControl::OnMouseDown, &TControl::OnMouseDown, "TMouseEvent")
      .Event("OnMouseMove", &TControl::OnMouseMove, &TControl::OnMouseMove, "TMouseMoveEvent")
      .Event("OnMouseUp", &TControl::OnMouseUp, &TControl::OnMouseUp, "TMouseEvent")
      .Event("OnDragOver", &TControl::OnDragOver, &TControl::OnDragOver, "TDragOverEvent")
      .Event("OnDragDrop", &TControl::OnDragDrop, &TControl::OnDragDrop, "TDragDropEvent")
      .Event("OnStartDrag", &TControl::OnStartDrag, &TControl::OnStartDrag, "TStartDragEvent")
      .Event("OnEndDrag", &TControl::OnEndDrag, &TControl::OnEndDrag, "TEndDragEvent")
      .Event("OnDrawItem", &TCustomListBox::OnDrawItem, &TCustomListBox::OnDrawItem, "TDrawItemEvent")
      .Event("OnMeasureItem", &TCustomListBox::OnMeasureItem, &TCustomListBox::OnMeasureItem,
             "TMeasureItemEvent");
}

// ---- properties -----------------------------------------------------------------

void TCustomListBox::SetItemIndex(int value) {
  // An out-of-range value, for example 7 in a five-row list, becomes -1 (no selection) rather than
  // being clamped to the last row.
  if (value < -1 || value >= Count()) value = -1;
  if (value == itemIndex_) return;
  itemIndex_ = value;
  MakeVisible(itemIndex_);
  Invalidate();
}

void TCustomListBox::SetTopIndex(int value) {
  // Clamped to the range 0 through MaxTopIndex; UpdateScrollBar then moves the thumb to match.
  value = std::clamp(value, 0, MaxTopIndex());
  if (value == topIndex_) return;
  topIndex_ = value;
  UpdateScrollBar();
  Invalidate();
}

void TCustomListBox::SetStyle(TListBoxStyle value) {
  if (value == style_) return;
  style_ = value;
  // The heights are rebuilt for the new style (left empty unless the style is variable);
  // ItemsChanged then clamps the indexes and repaints.
  MeasureRows();
  ItemsChanged();
}

int TCustomListBox::ItemHeight() const { return style_ == lbStandard ? fontRowHeight_ : itemHeight_; }

void TCustomListBox::SetItemHeight(int value) {
  // Zero or negative heights are ignored. In the standard style the value is stored but not used.
  if (value <= 0 || value == itemHeight_) return;
  itemHeight_ = value;
  MeasureRows();
  ItemsChanged();
}

void TCustomListBox::SetBorderStyle(TBorderStyle value) {
  if (value == borderStyle_) return;
  borderStyle_ = value;
  ItemsChanged();
}

// ---- rows -----------------------------------------------------------------------------

void TCustomListBox::ItemsChanged() {
  // A selection past the new end becomes -1; it is not moved to the last row.
  if (style_ == lbOwnerDrawVariable) MeasureRows();
  if (itemIndex_ >= Count()) itemIndex_ = -1;
  // The first visible row stays put unless the rows no longer reach it.
  topIndex_ = std::clamp(topIndex_, 0, MaxTopIndex());
  UpdateScrollBar();
  Invalidate();
}

void TCustomListBox::MeasureRows() {
  heights_.clear();
  // heights_ stays empty for the fixed styles, so RowHeight falls back to ItemHeight.
  if (style_ != lbOwnerDrawVariable) return;
  heights_.reserve(size_t(Count()));
  for (int i = 0; i < Count(); ++i) {
    // Each row starts at ItemHeight, so OnMeasureItem may leave it unchanged; any result below 1
    // becomes 1.
    int height = itemHeight_;
    MeasureItem(i, height);
    heights_.push_back(std::max(1, height));
  }
}

void TCustomListBox::MeasureItem(int index, int& height) {
  if (OnMeasureItem) OnMeasureItem(this, index, height);
}

int TCustomListBox::RowHeight(int index) const {
  if (style_ == lbOwnerDrawVariable && index >= 0 && index < int(heights_.size())) return heights_[size_t(index)];
  // Also reached for indexes outside heights_, such as RowHeight(0) in an empty list.
  return std::max(1, ItemHeight());
}

int TCustomListBox::RowsFitting(int first) const {
  const int view = RowArea().Height();
  int used = 0, rows = 0;
  for (int i = first; i < Count(); ++i) {
    used += RowHeight(i);
    // A row counts only if it fits whole: in a 100-pixel view with 16-pixel rows, 6 rows fit (96
    // pixels), and a seventh would reach 112.
    if (used > view) break;
    ++rows;
  }
  return std::max(1, rows);
}

int TCustomListBox::MaxTopIndex() const {
  // Example: 20 rows with 6 fitting give a maximum top of 14.
  if (style_ != lbOwnerDrawVariable) return std::max(0, Count() - RowsFitting(0));
  // Variable rows: the lowest top from which the remaining rows fill the view.
  const int view = RowArea().Height();
  int used = 0, top = Count();
  while (top > 0 && used + RowHeight(top - 1) <= view) used += RowHeight(--top);
  // Taking the minimum with Count-1 keeps a valid row as top when the last row alone is taller
  // than the view; an empty list gives 0.
  return std::min(top, std::max(0, Count() - 1));
}

TRect TCustomListBox::ViewArea() const { return InsideBorder(ClientRect(), borderStyle_); }

TRect TCustomListBox::RowArea() const { return scrollBar_.ContentRect(ViewArea(), NeedsScrollBar()); }

bool TCustomListBox::NeedsScrollBar() const {
  // Measured against the whole view: the bar takes width, not height.
  const int view = ViewArea().Height();
  // int64_t keeps the row count times the row height from overflowing int.
  if (style_ != lbOwnerDrawVariable) return int64_t(Count()) * RowHeight(0) > view;
  int used = 0;
  for (int i = 0; i < Count(); ++i) {
    used += RowHeight(i);
    if (used > view) return true;
  }
  return false;
}

void TCustomListBox::UpdateScrollBar() {
  scrollBar_.SetBounds(ViewArea());
  const int maxTop = MaxTopIndex();
  // Count - maxTop is the number of rows from the highest possible top to the end; for example, 20
  // rows with a maximum top of 14 give 6.
  scrollBar_.SetRange(Count(), Count() - maxTop, topIndex_);
}

void TCustomListBox::MakeVisible(int index) {
  // -1 leaves the view alone. A row above the view becomes the top row; for a row below it, top
  // moves down one row at a time until the row falls within RowsFitting(top), which also works for
  // variable heights.
  if (index < 0) return;
  if (index < topIndex_) {
    SetTopIndex(index);
    return;
  }
  int top = topIndex_;
  while (top < index && top + RowsFitting(top) <= index) ++top;
  SetTopIndex(top);
}

int TCustomListBox::ItemAtPos(TPoint pos, bool existing) const {
  const TRect area = RowArea();
  // Points on the border or the scroll bar give -1, even when existing is false.
  if (!PtInRect(area, pos)) return -1;
  int y = area.Top;
  for (int i = topIndex_; i < Count() && y < area.Bottom; ++i) {
    y += RowHeight(i);
    if (pos.Y < y) return i;
  }
  // Reached only when the rows end above the point.
  return existing ? -1 : Count();
}

TRect TCustomListBox::ItemRect(int index) const {
  const TRect area = RowArea();
  // Rows above the top or past the end get an empty rectangle; a partly visible last row keeps its
  // full height and reaches past the area.
  if (index < topIndex_ || index >= Count()) return Rect(0, 0, 0, 0);
  int y = area.Top;
  for (int i = topIndex_; i < index; ++i) y += RowHeight(i);
  if (y >= area.Bottom) return Rect(0, 0, 0, 0);
  return Rect(area.Left, y, area.Right, y + RowHeight(index));
}

// ---- painting -------------------------------------------------------------------------

void TCustomListBox::Paint() {
  TCanvas& canvas = *Canvas();
  const TRect area = RowArea();
  canvas.Brush()->SetStyle(bsSolid);
  canvas.Brush()->SetColor(Color());
  canvas.FillRect(ViewArea());
  const bool focused = Focused();
  for (int i = topIndex_; i < Count(); ++i) {
    const TRect row = ItemRect(i);
    // ItemRect is empty for the first row that starts at or below the area's bottom, which ends
    // the loop.
    if (IsRectEmpty(row)) break;
    TOwnerDrawState state = 0;
    if (i == itemIndex_) state |= odSelected;
    if (i == itemIndex_ && focused) state |= odFocused;
    if (!Enabled()) state |= odDisabled;
    CNDrawItem(i, row, state);
  }
  // An empty list with the focus shows where its first row would be.
  if (Count() == 0 && focused) CNDrawItem(-1, Rect(area.Left, area.Top, area.Right, area.Top + RowHeight(0)), odFocused);
  if (NeedsScrollBar()) scrollBar_.Paint(canvas);
  PaintBorder(canvas, ClientRect(), borderStyle_);
}

void TCustomListBox::CNDrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  TCanvas& canvas = *Canvas();
  canvas.SetFont(Font());
  canvas.Brush()->SetStyle(bsSolid);
  canvas.Brush()->SetColor(Color());
  // The colours are set on the canvas before DrawItem, so OnDrawItem draws with the highlight
  // already in the brush and the font.
  if (state & odSelected) {
    canvas.Brush()->SetColor(clHighlight);
    canvas.Font()->SetColor(clHighlightText);
  } else if (state & odDisabled) {
    canvas.Font()->SetColor(clGrayText);
  }
  if (index >= 0) {
    DrawItem(index, rect, state);
  } else {
    canvas.FillRect(rect);
  }
  if (state & odFocused) canvas.DrawFocusRect(rect);
}

void TCustomListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  TCanvas& canvas = *Canvas();
  // The background is filled before OnDrawItem runs, so a handler needs to draw only the content.
  canvas.FillRect(rect);
  if (OnDrawItem) {
    OnDrawItem(this, index, rect, state);
    return;
  }
  // bsClear keeps TextRect from painting a second background; the text starts 2 pixels in from the
  // row's left edge.
  canvas.Brush()->SetStyle(bsClear);
  canvas.TextRect(rect, rect.Left + 2, rect.Top, items_->Strings(index));
}

// ---- notifications ----------------------------------------------------------------

void TCustomListBox::WMSize(TMessage& m) {
  TScrollingControl::WMSize(m);
  // A new size changes how many rows fit, so the top row is clamped again and the scroll bar is
  // updated.
  ItemsChanged();
}

void TCustomListBox::CMFontChanged(TMessage& m) {
  TScrollingControl::CMFontChanged(m);
  fontRowHeight_ = FontLineHeight(Font());
  ItemsChanged();
}

void TCustomListBox::CMEnabledChanged(TMessage& m) {
  TScrollingControl::CMEnabledChanged(m);
  // Repaints because the rows' state flags, and with them their colours and focus rectangle,
  // depend on Enabled and the focus.
  Invalidate();
}

void TCustomListBox::WMSetFocus(TMessage& m) {
  TScrollingControl::WMSetFocus(m);
  Invalidate();
}

void TCustomListBox::WMKillFocus(TMessage& m) {
  TScrollingControl::WMKillFocus(m);
  Invalidate();
}
