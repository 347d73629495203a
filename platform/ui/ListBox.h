// TCustomListBox and TListBox: a column of text rows, one of them selected,
// with a vertical scroll bar when the rows do not fit. Rows are painted by
// the list itself or, in the owner-drawn styles, by OnDrawItem (and in the
// variable style measured by OnMeasureItem first). The list is a drag
// source and target like any control (DragMode, OnDragOver, OnDragDrop).
//
// Changes to Items keep the first visible row where it was so the view does
// not jump while a program adds rows; the selection stays on its index
// while that index exists.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/StringList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScrollingControl.h"

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };

// What a row being drawn is.
enum TOwnerDrawStateFlag : unsigned {
  odSelected = 1u << 0,
  odDisabled = 1u << 2,
  odFocused = 1u << 4,
  odComboBoxEdit = 1u << 12,  // the chosen row in a combo box's field
};
using TOwnerDrawState = unsigned;

using TDrawItemEvent =
    std::function<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(TWinControl* Control, int Index, int& Height)>;

class TCustomListBox : public TScrollingControl {
  LARKSPUR_CLASS(TCustomListBox, TScrollingControl)

 public:
  explicit TCustomListBox(TComponent* owner);
  ~TCustomListBox() override;

  TStrings* Items() { return items_.get(); }
  // Copies the texts and objects (nullptr raises EConvertError).
  void SetItems(TStrings* value) { items_->Assign(value); }
  int Count() const { return items_->Count(); }

  // -1: nothing selected. Setting it brings the row into view.
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int value);
  // The first visible row.
  int TopIndex() const { return topIndex_; }
  void SetTopIndex(int value);

  TListBoxStyle Style() const { return style_; }
  void SetStyle(TListBoxStyle value);
  // The row height of the owner-drawn styles (the standard style uses the
  // font's); the default height of a variable row before it is measured.
  int ItemHeight() const;
  void SetItemHeight(int value);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle value);

  // The row at a client point; with existing false, Count for a point below
  // the last row. -1 when there is none.
  int ItemAtPos(TPoint pos, bool existing) const;
  // A row's rectangle in client coordinates (empty when it is scrolled away).
  TRect ItemRect(int index) const;

  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

 protected:
  static void Publish(TPublisher& p);

  // One row: the canvas gets the font and the row's colours (the
  // highlight when selected), DrawItem paints it, and the focused row gets
  // the focus rectangle. Owner-drawn lists of other looks override it.
  virtual void CNDrawItem(int index, const TRect& rect, TOwnerDrawState state);
  // The background in the brush, then OnDrawItem or the row's text.
  virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);
  virtual void MeasureItem(int index, int& height);

  bool ScrollBarShown() const override { return NeedsScrollBar(); }
  void ScrollBy(int rows) override { SetTopIndex(topIndex_ + rows); }
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void KeyPress(char& key) override;
  void WMGetDlgCode(TMessage& m) override;
  void WMLButtonDblClk(TMessage& m) override;
  void WMSize(TMessage& m) override;
  void WMSetFocus(TMessage& m) override;
  void WMKillFocus(TMessage& m) override;
  void CMFontChanged(TMessage& m) override;
  void CMEnabledChanged(TMessage& m) override;

 private:
  void ItemsChanged();
  int RowHeight(int index) const;
  // Rows from first that fit in the view's height (at least one).
  int RowsFitting(int first) const;
  // The last TopIndex that still fills the view.
  int MaxTopIndex() const;
  TRect ViewArea() const;  // inside the border
  TRect RowArea() const;   // the view less the scroll bar
  bool NeedsScrollBar() const;
  void UpdateScrollBar();
  void MakeVisible(int index);
  // Selection by the user: moves it, brings it into view, and clicks.
  void SelectByUser(int index);
  int FindByFirstLetter(char letter) const;
  void MeasureRows();

  std::unique_ptr<TStringList> items_;
  int itemIndex_ = -1;
  int topIndex_ = 0;
  TListBoxStyle style_ = lbStandard;
  int itemHeight_ = 16;
  int fontRowHeight_ = 16;  // the standard style's rows: the font's line
  TBorderStyle borderStyle_ = bsSingle;
  mutable std::vector<int> heights_;  // measured rows of the variable style
  bool selecting_ = false;  // the left button went down on a row
};

class TListBox : public TCustomListBox {
  LARKSPUR_CLASS(TListBox, TCustomListBox)

 public:
  using TCustomListBox::TCustomListBox;
};
