// Round panels no window of the program places: TepRndPanel, an elliptic or
// rounded-rectangle window over a wallpaper or its colour, and
// TepEffectRndPanel, the same over what lies beneath it, tinted by its
// colour (MiddleTransparent) and grained (Noise). The window region follows
// every size change.
#pragma once

#include <memory>

#include "platform/ui/Panel.h"
#include "skinctl/PictureHolder.h"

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

class TepRndPanel : public TRoundPanelBase {
  LARKSPUR_CLASS(TepRndPanel, TRoundPanelBase)

 public:
  explicit TepRndPanel(TComponent* owner) : TRoundPanelBase(owner) {}

  TepBitmap* Wallpaper() const { return wallpaper_.Get(); }
  void SetWallpaper(TepBitmap* value);

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  void PaintBackground(TCanvas* canvas) override;

 private:
  TWallpaperLink wallpaper_{this};
};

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
