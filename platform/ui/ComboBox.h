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
// program uses the list styles; an editable box is not offered) and the
// owner-drawn styles paint like csDropDownList.
#pragma once

#include <memory>
#include <string>

#include "platform/core/StringList.h"
#include "platform/ui/Controls.h"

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

  bool DroppedDown() const;
  void SetDroppedDown(bool value);

  // The user chose another item (after OnClick).
  TNotifyEvent OnChange;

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

  std::unique_ptr<TStringList> items_;
  std::unique_ptr<TComboDropDown> dropDown_;
  int itemIndex_ = -1;
  TComboBoxStyle style_ = csDropDown;
  int dropDownCount_ = 8;
};

class TComboBox : public TCustomComboBox {
  LARKSPUR_CLASS(TComboBox, TCustomComboBox)

 public:
  using TCustomComboBox::TCustomComboBox;
};
