// The open list of a combo box: a borderless window above every form that
// never takes the activation (the box keeps the keyboard), holding a list
// box that follows the pointer and reports the row picked. The list holds
// the mouse while open, so a press outside it closes it without reaching
// what lies beneath.
#pragma once

#include "platform/ui/ComboBox.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListBox.h"

class TComboListBox : public TCustomListBox {
  LARKSPUR_CLASS(TComboListBox, TCustomListBox)

 public:
  TComboListBox(TComponent* owner, TCustomComboBox* combo);
  // Takes the mouse until the list closes.
  void HoldMouse();
  void ReleaseMouse();

  // What the box forwards while it is open (the list never has the focus).
  void NavigationKey(WORD key) { KeyDown(key, 0); }

 protected:
  // An owner-drawn box paints the rows itself.
  void CNDrawItem(int index, const TRect& rect, TOwnerDrawState state) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void WndProc(TMessage& m) override;

 private:
  TCustomComboBox* combo_;
  bool holding_ = false;
};

class TComboDropDown : public TCustomForm {
  LARKSPUR_CLASS(TComboDropDown, TCustomForm)

 public:
  explicit TComboDropDown(TCustomComboBox* combo);
  TComboListBox* List() const { return list_; }
  // Shows rows of the items under the box (above it when the screen ends
  // below), with row `selected` highlighted.
  void Open(const TRect& boxOnScreen, int rows, int selected);
  void Close();

 protected:
  void CreateParams(TCreateParams& params) override;

 private:
  TComboListBox* list_;
};
