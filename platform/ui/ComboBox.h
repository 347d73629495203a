// TCustomComboBox and TComboBox: a box that shows one chosen item of a list
// and drops the list down, in a window of its own above the form, to choose
// another. The list closes when an item is picked, on Escape, when the box
// loses the focus or on a click anywhere outside it.
//
// Keys on the closed box: Up/Down (and Left/Right) choose the previous or
// next item, Home/End the first or last, Alt+Down or F4 drops the list.
// On the open list: the same keys move the highlight, Enter or Alt+Up picks
// it, Escape closes without a change.
//
// The box does not edit: every style shows the list's items only (the
// program uses the list styles; an editable box is not offered). In
// csOwnerDrawFixed every row, the chosen one in the box's field (its state
// with odComboBoxEdit) as well as each row of the open list, is painted by
// CNDrawItem on ItemCanvas(), as the owner-drawn list box paints its rows;
// csOwnerDrawVariable paints like csDropDownList.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/StringList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListBox.h"

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TComboDropDown;

class TCustomComboBox : public TCustomControl {
  LARKSPUR_CLASS(TCustomComboBox, TCustomControl)

 public:
  explicit TCustomComboBox(TComponent* owner);
  ~TCustomComboBox() override;

  TStrings* Items() { return items_.get(); }
  // Copies the texts (nullptr raises EConvertError).
  void SetItems(TStrings* value) { items_->Assign(value); }
  // -1: none chosen. Setting it does not fire OnChange (only the user's
  // choice does).
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int value);
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle value) { style_ = value; }
  // Rows the open list shows before it scrolls.
  int DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int value);

  // The height of the owner-drawn rows.
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int value);
  // The longest text the box would take; kept for the forms that set it
  // (the box does not edit).
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int value) { maxLength_ = std::max(0, value); }

  bool DroppedDown() const;
  void SetDroppedDown(bool value);

  // The user chose another item (after OnClick).
  TNotifyEvent OnChange;
  // The list is about to open.
  TNotifyEvent OnDropDown;
  // Paints a row's content in the owner-drawn style (after its background).
  TDrawItemEvent OnDrawItem;

  // The open list's part of an owner-drawn box: its row painted by the box
  // on the list's canvas.
  void DrawListRow(TCanvas* canvas, int index, const TRect& rect, TOwnerDrawState state);

  // The open list's part: the user picked a row (or -1: closed without
  // a choice).
  void CloseUp(int picked);

 protected:
  static void Publish(TPublisher& p);

  // The chosen item's text; setting it chooses the item with that text (a
  // text that is not an item leaves the choice as it was).
  std::string GetText() const override;
  void SetTextValue(const std::string& value) override;
  virtual void Change();
  // One row of the owner-drawn style: the canvas gets the font and the
  // row's colours, DrawItem paints it, a focused row gets the focus
  // rectangle.
  virtual void CNDrawItem(int index, const TRect& rect, TOwnerDrawState state);
  // The background in the brush, then OnDrawItem or the row's text.
  virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);
  // The canvas of the row being painted: the box's own or the open list's.
  TCanvas* ItemCanvas() { return itemCanvas_ != nullptr ? itemCanvas_ : Canvas(); }
  bool OwnerDrawn() const { return style_ == csOwnerDrawFixed; }

  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void WMGetDlgCode(TMessage& m) override;
  void WMSetFocus(TMessage& m) override;
  void WMKillFocus(TMessage& m) override;
  void CMEnabledChanged(TMessage& m) override;

 private:
  void ItemsChanged();
  void DropDown();
  // A choice by the user: moves it and tells OnClick and OnChange.
  void SelectByUser(int index);
  bool ClosedKey(WORD key);
  bool OpenListKey(WORD key, TShiftState shift);
  TRect ButtonRect() const;
  TRect FieldRect() const;
  void PaintField(TCanvas& canvas, const TRect& field);

  std::unique_ptr<TStringList> items_;
  std::unique_ptr<TComboDropDown> dropDown_;
  int itemIndex_ = -1;
  TComboBoxStyle style_ = csDropDown;
  int dropDownCount_ = 8;
  int itemHeight_ = 16;
  int maxLength_ = 0;
  TCanvas* itemCanvas_ = nullptr;
};

class TComboBox : public TCustomComboBox {
  LARKSPUR_CLASS(TComboBox, TCustomComboBox)

 public:
  using TCustomComboBox::TCustomComboBox;
};
