// TEdit: a one-line text box. The caret and selection follow the mouse
// (click, drag, double-click for a word) and the keyboard (arrows, Home,
// End, with Shift to select and Ctrl to go by words); Backspace, Delete,
// undo and the clipboard keys edit. Text is 8-bit in the font's character
// set; two-byte characters are typed, selected and deleted whole. The view
// scrolls sideways to keep the caret in sight.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/EditBuffer.h"
#include "platform/ui/Forms.h"

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TEdit : public TCustomControl {
  LARKSPUR_CLASS(TEdit, TCustomControl)

 public:
  explicit TEdit(TComponent* owner);
  ~TEdit() override;

  // The most bytes the user can type or paste in; 0 for no limit.
  int MaxLength() const { return buffer_.MaxLength(); }
  void SetMaxLength(int value) { buffer_.SetMaxLength(value); }
  TEditCharCase CharCase() const { return charCase_; }
  void SetCharCase(TEditCharCase value);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value) { readOnly_ = value; }
  // Everything is selected when the focus arrives by the keyboard.
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool value) { autoSelect_ = value; }
  // The selection is shown only while the edit has the focus.
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool value);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle value);

  int SelStart() const { return buffer_.SelStart(); }
  void SetSelStart(int value);
  int SelLength() const { return buffer_.SelLength(); }
  void SetSelLength(int value);
  std::string SelText() const { return buffer_.SelText(); }
  void SetSelText(const std::string& value);
  void SelectAll();

  // The part of the client area the text is drawn in, inside the border.
  TRect TextArea() const;

  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  void Undo();

  // Any change of the text, typed or set.
  TNotifyEvent OnChange;

 protected:
  static void Publish(TPublisher& p);

  void SetTextValue(const std::string& value) override;
  virtual void Change();
  void Paint() override;
  // The edit's own answer to keys and characters the control events left.
  void DefaultHandler(TMessage& m) override;

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void WMLButtonDown(TMessage& m) override;
  void WMSetFocus(TMessage& m) override;
  void WMKillFocus(TMessage& m) override;
  void WMTimer(TMessage& m) override;
  void WMGetDlgCode(TMessage& m) override;
  void CMEnter(TMessage& m) override;
  void CMTextChanged(TMessage& m) override;
  void CMFontChanged(TMessage& m) override;

 private:
  bool EditKey(WORD key, TShiftState shift);
  void EditChar(char c);
  void Move(int pos, bool extend);
  // After the user changed the text: the window text, the view, OnChange.
  void TextEdited();
  // The caret shows at once after a move, and blinks from there.
  void RestartBlink();
  void ScrollToCaret();
  std::string InCharCase(const std::string& text) const;

  int TextX(int pos) const;  // from the start of the text
  int PosAtX(int x) const;   // x in client coordinates
  int LineHeight() const;
  bool ShowsSelection() const;
  // The text in its colours, the selection highlighted.
  void DrawRuns(HDC dc, const TRect& area);

  TEditBuffer buffer_;
  TEditCharCase charCase_ = ecNormal;
  bool readOnly_ = false;
  bool autoSelect_ = true;
  bool hideSelection_ = true;
  TBorderStyle borderStyle_ = bsSingle;
  int scrollX_ = 0;            // pixels of text scrolled out on the left
  bool caretOn_ = false;
  bool selectingByMouse_ = false;
  bool clicking_ = false;      // the focus is arriving by a click
  std::string pendingLead_;    // first byte of a two-byte character being typed
  HDC measure_ = nullptr;      // for text widths outside painting
};
