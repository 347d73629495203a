// TepEffectRndPanel: a round panel no window of the program places, over
// what lies beneath it, tinted by its colour (MiddleTransparent) and grained
// (Noise).
#pragma once

#include <memory>

#include "skinctl/RoundPanelBase.h"

class TepEffectRndPanel : public TRoundPanelBase {
  LARKSPUR_CLASS(TepEffectRndPanel, TRoundPanelBase)

 public:
  explicit TepEffectRndPanel(TComponent* owner) : TRoundPanelBase(owner) {}

  bool MiddleTransparent() const { return middleTransparent_; }
  void SetMiddleTransparent(bool value);
  bool Noise() const { return noise_; }
  void SetNoise(bool value);
  // Builds the background anew, then repaints.
  void InvalidatePanel();

 protected:
  void PaintBackground(TCanvas* canvas) override;
  void WMEraseBkgnd(TMessage& m) override;
  void CMVisibleChanged(TMessage& m) override;

 private:
  void BuildBackground();

  bool middleTransparent_ = false;
  bool noise_ = false;
  std::unique_ptr<TBitmap> background_ = std::make_unique<TBitmap>();
};
