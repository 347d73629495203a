// TepRndPanel: a round panel no window of the program places, over a
// wallpaper or its colour.
#pragma once

#include "skinctl/PictureHolder.h"
#include "skinctl/RoundPanelBase.h"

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
