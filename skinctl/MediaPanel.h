// TepMediaPanel: a media-library panel no window of the program places,
// with a coloured bevel (skinctl/MediaBevel.h) over a tiled wallpaper.
#pragma once

#include "platform/ui/Panel.h"
#include "skinctl/PictureHolder.h"

class TepCustomMediaPanel : public TPanel {
  LARKSPUR_CLASS(TepCustomMediaPanel, TPanel)

 public:
  explicit TepCustomMediaPanel(TComponent* owner) : TPanel(owner) {}

  TepBitmap* Wallpaper() const { return wallpaper_.Get(); }
  void SetWallpaper(TepBitmap* value);
  TColor InnerColor() const { return inner_; }
  void SetInner(TColor value);
  TColor OuterColor() const { return outer_; }
  void SetOuter(TColor value);

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  // The bevel lines, then the wallpaper inside border and bevels (no
  // caption, no panel bevel).
  void Paint() override;

 private:
  TColor inner_ = clBtnHighlight;
  TColor outer_ = clBtnShadow;
  TWallpaperLink wallpaper_{this};
};

class TepMediaPanel : public TepCustomMediaPanel {
  LARKSPUR_CLASS(TepMediaPanel, TepCustomMediaPanel)

 public:
  using TepCustomMediaPanel::TepCustomMediaPanel;
};
