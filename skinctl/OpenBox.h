// TepOpenBox: a box that opens and closes by a button in its top-left
// corner. Open it is OpenHeight tall; closed only the button shows
// (BtnHeight + 5). The frame runs from the button's middle round the box.
// The button looks sunken while the box is open and raised while closed;
// a hover over it while open moves its glyph and caption by one pixel.
#pragma once

#include <memory>

#include "skinctl/EffectControl.h"
#include "skinctl/GlyphLayout.h"

class TepOpenBox : public TEffectCControl {
  LARKSPUR_CLASS(TepOpenBox, TEffectCControl)

 public:
  explicit TepOpenBox(TComponent* owner);

  bool CloseBox() const { return closeBox_; }
  void SetCloseBox(bool value);
  int OpenHeight() const { return openHeight_; }
  void SetOpenHeight(int value);
  int BtnWidth() const { return btnWidth_; }
  void SetBW(int value) { Store(btnWidth_, value); }
  int BtnHeight() const { return btnHeight_; }
  void SetBH(int value) { Store(btnHeight_, value); }
  bool BtnTransparent() const { return btnTransparent_; }
  void SetBtnTransparent(bool value) { Store(btnTransparent_, value); }
  TColor BtnColor() const { return btnColor_; }
  void SetBtnColor(TColor value) { Store(btnColor_, value); }
  TColor BtnInnerColor() const { return btnInnerColor_; }
  void SetBtnInnerColor(TColor value) { Store(btnInnerColor_, value); }
  TColor BtnOuterColor() const { return btnOuterColor_; }
  void SetBtnOuterColor(TColor value) { Store(btnOuterColor_, value); }
  TColor FrameColor() const { return frameColor_; }
  void SetFrameColor(TColor value) { Store(frameColor_, value); }
  int Margin() const { return margin_; }
  void SetMargin(int value) { Store(margin_, std::max(-1, value)); }
  int Spacing() const { return spacing_; }
  void SetSpacing(int value) { Store(spacing_, std::max(0, value)); }
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int value) { Store(numGlyphs_, std::clamp(value, 1, 3)); }
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout value) { Store(layout_, value); }
  TBitmap* Glyph() const { return glyph_.get(); }
  void SetGlyph(TBitmap* value);
  bool Hovered() const { return hover_; }

  TNotifyEvent OnOpenBox;
  TNotifyEvent OnCloseBox;

 protected:
  static void Publish(TPublisher& p);
  void PaintFace() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void CMTextChanged(TMessage& m) override;
  void WMSize(TMessage& m) override;

 private:
  template <class T>
  void Store(T& field, T value) {
    field = value;
    Repaint();
  }
  int WantedHeight() const { return open_ ? openHeight_ : btnHeight_ + 5; }
  bool OverButton(int x, int y) const { return x >= 5 && x <= btnWidth_ + 5 && y >= 1 && y <= btnHeight_ + 1; }

  bool closeBox_ = false;
  bool open_ = true;
  bool hover_ = false;
  int openHeight_ = 100;
  int btnWidth_ = 25;
  int btnHeight_ = 25;
  bool btnTransparent_ = false;
  TColor btnColor_ = clBtnFace;
  TColor btnInnerColor_ = clBtnHighlight;
  TColor btnOuterColor_ = clBtnShadow;
  TColor frameColor_ = clBlack;
  int margin_ = -1;
  int spacing_ = 0;
  int numGlyphs_ = 1;
  TButtonLayout layout_ = blGlyphLeft;
  std::unique_ptr<TBitmap> glyph_ = std::make_unique<TBitmap>();
};
