// Push buttons: TButton, and TBitBtn with a small drawn glyph for the kinds
// that have one.
//
// In a form, Enter clicks the focused button, or the Default button while
// the focus is on something that is not a button; Escape clicks the Cancel
// button. A click hands the button's ModalResult to its form (a modal form
// closes with it) before OnClick runs.
#pragma once

#include "platform/ui/ButtonControl.h"
#include "platform/ui/Forms.h"

class TButton : public TButtonControl {
  LARKSPUR_CLASS(TButton, TButtonControl)

 public:
  explicit TButton(TComponent* owner);

  bool Default() const { return default_; }
  void SetDefault(bool value);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { cancel_ = value; }
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult value) { modalResult_ = value; }
  // Clicks the button as a user would (what Enter and Escape do).
  void Click() override;

 protected:
  static void Publish(TPublisher& p);

  void Paint() override;
  // The face without the frame, where a glyph and the caption go.
  virtual void PaintContent(const TRect& face);
  void CMDialogKey(TMessage& m) override;
  void CMDialogChar(TMessage& m) override;
  void CMFocusChanged(TMessage& m) override;

 private:
  void UpdateActive(TWinControl* focused);

  bool default_ = false;
  bool cancel_ = false;
  bool active_ = false;  // Enter clicks it
  TModalResult modalResult_ = mrNone;
};

enum TBitBtnKind { bkCustom, bkOK, bkCancel };

class TBitBtn : public TButton {
  LARKSPUR_CLASS(TBitBtn, TButton)

 public:
  explicit TBitBtn(TComponent* owner) : TButton(owner) {}

  TBitBtnKind Kind() const { return kind_; }
  // OK: the caption "OK", mrOk and Default; Cancel: "Cancel", mrCancel and
  // Cancel. Custom keeps what the button has.
  void SetKind(TBitBtnKind value);

 protected:
  static void Publish(TPublisher& p);
  void PaintContent(const TRect& face) override;

 private:
  TBitBtnKind kind_ = bkCustom;
};
