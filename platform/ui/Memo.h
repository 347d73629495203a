// TMemo: lines of text shown in a box, wrapped at word boundaries to the
// box's width when WordWrap is on, and scrolled by the vertical scroll bar,
// the wheel and the keys (Up/Down a line, PageUp/PageDown a page, Home/End
// to either end). The program shows texts in it for reading (the licence),
// so it has no caret and does not edit; ReadOnly is kept for the forms that
// say so.
#pragma once

#include <memory>
#include <string>

#include "platform/core/StringList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScrollingControl.h"

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemo : public TScrollingControl {
  LARKSPUR_CLASS(TMemo, TScrollingControl)

 public:
  explicit TMemo(TComponent* owner);
  ~TMemo() override;

  TStrings* Lines() { return lines_.get(); }
  // Copies the lines (nullptr raises EConvertError).
  void SetLines(TStrings* value) { lines_->Assign(value); }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value) { readOnly_ = value; }
  // Only the vertical bar is drawn; a horizontal one is not offered.
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle value);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle value);

  // The first line in view, counted in shown (wrapped) lines.
  int TopLine() const { return topLine_; }
  void SetTopLine(int value);
  // Shown lines: the text's lines, more when wrapped.
  int LineCount() const { return lineCount_; }

 protected:
  static void Publish(TPublisher& p);

  bool ScrollBarShown() const override { return scrollBars_ == ssVertical || scrollBars_ == ssBoth; }
  void ScrollBy(int rows) override { SetTopLine(topLine_ + rows); }
  void Paint() override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void WMGetDlgCode(TMessage& m) override;
  void WMSize(TMessage& m) override;
  void CMFontChanged(TMessage& m) override;

 private:
  TRect ViewArea() const;
  // Where the text goes: the view less the bar and a small margin.
  TRect TextArea() const;
  int LinesPerPage() const;
  // The text as DrawText takes it, and how it is laid out.
  std::string ShownText() const;
  unsigned TextFormat() const;
  void Relayout();

  std::unique_ptr<TStringList> lines_;
  bool wordWrap_ = true;
  bool readOnly_ = false;
  TScrollStyle scrollBars_ = ssNone;
  TBorderStyle borderStyle_ = bsSingle;
  int topLine_ = 0;
  int lineCount_ = 0;
  int lineHeight_ = 16;
};
