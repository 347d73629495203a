// TepWaveLabel: a windowless caption bent by a sine wave, painted into the
// paint model's buffer. It repaints whenever one of its own properties is
// set.

#pragma once

#include "skinctl/EffectControl.h"

class TepWaveLabel : public TEffectGControl {
  LARKSPUR_CLASS(TepWaveLabel, TEffectGControl)

 public:
  // New labels are 65 x 17.
  explicit TepWaveLabel(TComponent* owner);

  int TextX() const { return textX_; }
  void SetTextX(int v) { Store(textX_, v); }
  int TextY() const { return textY_; }
  void SetTextY(int v) { Store(textY_, v); }
  int XDiv() const { return xDiv_; }
  void SetXDiv(int v) { Store(xDiv_, v); }
  int YDiv() const { return yDiv_; }
  void SetYDiv(int v) { Store(yDiv_, v); }
  int RatioVal() const { return ratioVal_; }
  void SetRatioVal(int v) { Store(ratioVal_, v); }
  TColor InnerColor() const { return innerColor_; }
  void SetInnerColor(TColor v) { Store(innerColor_, v); }
  TColor OuterColor() const { return outerColor_; }
  void SetOuterColor(TColor v) { Store(outerColor_, v); }
  bool UseInnerColor() const { return useInnerColor_; }
  void SetUseInnerColor(bool v) { Store(useInnerColor_, v); }
  bool UseOuterColor() const { return useOuterColor_; }
  void SetUseOuterColor(bool v) { Store(useOuterColor_, v); }

 protected:
  static void Publish(TPublisher& p);
  void PaintFace() override;
  void CMTextChanged(TMessage& m) override;

 private:
  // Where the caption's text starts on the private bitmap before it is bent.
  int textX_ = 1, textY_ = 1;
  // Passed unchanged to TEffectBmp::Wave on each paint.
  int xDiv_ = 0, yDiv_ = 0, ratioVal_ = 0;
  TColor innerColor_ = clBlack;
  TColor outerColor_ = clBlack;
  // Each flag goes to DrawOutlined together with its colour; the colours are stored whether or not
  // the flags are set.
  bool useInnerColor_ = false;
  bool useOuterColor_ = false;
};
