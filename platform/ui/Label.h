// TLabel: a caption drawn on its parent, placed by Alignment and Layout,
// optionally wrapped at spaces and sized to its text. An '&' in the caption
// underlines the next character, and Alt with that character focuses the
// FocusControl (the edit the label names).
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/TextAlignment.h"

class TLabel : public TGraphicControl {
  LARKSPUR_CLASS(TLabel, TGraphicControl)

 public:
  explicit TLabel(TComponent* owner);

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);
  // A transparent label draws only its text, over whatever the parent shows.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  // The label takes the size of its text whenever the text or font changes.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool value);
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* value);

  void WndProc(TMessage& m) override;

 protected:
  static void Publish(TPublisher& p);
  void Paint() override;
  void Notification(TComponent* component, TOperation operation) override;
  void Loaded() override;
  void CMTextChanged(TMessage& m) override;
  void CMFontChanged(TMessage& m) override;

 private:
  unsigned TextFormat() const;
  // DrawText of the caption on dc with the label's font selected; with
  // DT_CALCRECT an empty caption still measures one line.
  void DrawCaption(HDC dc, TRect& r, unsigned format);
  void AdjustBounds();
  void Changed();

  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
  bool wordWrap_ = false;
  bool transparent_ = false;
  bool autoSize_ = true;
  bool showAccelChar_ = true;
  TWinControl* focusControl_ = nullptr;
};
