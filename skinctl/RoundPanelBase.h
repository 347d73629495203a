// The round panels' common base: an elliptic or rounded-rectangle window
// with the panel's bevels and caption over a background each kind paints
// (skinctl/RndPanel.h, EffectRndPanel.h). The window region follows every
// size change.
#pragma once

#include <cstdint>

#include "platform/ui/Panel.h"

enum TPanelKind : uint8_t { pkEllipse, pkRndRect };

class TRoundPanelBase : public TPanel {
  LARKSPUR_CLASS(TRoundPanelBase, TPanel)

 public:
  explicit TRoundPanelBase(TComponent* owner);

  TPanelKind PanelKind() const { return kind_; }
  void SetPanelKind(TPanelKind value);
  int Radius() const { return radius_; }
  void SetRadius(int value);
  TColor BevelInnerColor() const { return innerColor_; }
  void SetBevelInnerColor(TColor value);
  TColor BevelOuterColor() const { return outerColor_; }
  void SetBevelOuterColor(TColor value);

 protected:
  virtual void PaintBackground(TCanvas* canvas) = 0;
  void Paint() override;
  void CreateWnd() override;
  void WMSize(TMessage& m) override;
  void WMEraseBkgnd(TMessage& m) override;
  void UpdateRegion();

 private:
  void PaintBevel(TCanvas* canvas, TRect& r, TBevelCut cut, int diameter);

  TPanelKind kind_ = pkEllipse;
  int radius_ = 20;
  TColor innerColor_ = clBtnHighlight;
  TColor outerColor_ = clBtnShadow;
};
