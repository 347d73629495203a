// TepImagePanel: the background of nearly every screen. A panel whose
// face is a picture tiled from a TepBitmap (or its Color when the holder has
// no picture), with bevels in configurable colours and a caption centred
// down by the height of "W". Its window is never erased before it paints.
#pragma once

#include "platform/ui/Panel.h"
#include "skinctl/PictureHolder.h"

class TepImagePanel : public TPanel {
  LARKSPUR_CLASS(TepImagePanel, TPanel)

 public:
  explicit TepImagePanel(TComponent* owner);
  ~TepImagePanel() override;

  TColor BevelInnerColor() const { return innerColor_; }
  void SetBevelInnerColor(TColor value);
  TColor BevelOuterColor() const { return outerColor_; }
  void SetBevelOuterColor(TColor value);
  TepBitmap* Wallpaper() const { return wallpaper_; }
  // Stores the holder (also when unchanged) and repaints.
  void SetWallpaper(TepBitmap* value);

 protected:
  static void Publish(TPublisher& p);
  void Notification(TComponent* component, TOperation operation) override;
  void Paint() override;
  void WMEraseBkgnd(TMessage& m) override;

 private:
  void PaintBackground(TCanvas* canvas);
  void PaintBevel(TCanvas* canvas, TRect& r, TBevelCut cut);

  TColor innerColor_ = clBtnHighlight;
  TColor outerColor_ = clBtnShadow;
  TepBitmap* wallpaper_ = nullptr;
};

// Covers (0, 0, width, height) of the canvas with copies of the graphic
// from (0, 0): drawn once, then the covered part doubled down and across.
void TileGraphic(TCanvas* canvas, TGraphic* graphic, int width, int height);
// The caption across the middle of r by the height of "W", aligned, tabs
// expanded, without a background.
void DrawPanelCaption(TCanvas* canvas, TRect r, const std::string& caption, TAlignment alignment);
