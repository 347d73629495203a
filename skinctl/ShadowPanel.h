// TepShadowPanel: a panel with a translucent drop shadow on two sides (the
// picture beneath darkened by half). Its children are laid out in the face
// rectangle. Placed by no window of the program.
#pragma once

#include "platform/ui/Panel.h"
#include "skinctl/PictureHolder.h"

enum TShadowKind : uint8_t { skLeftTop, skRightTop, skLeftBottom, skRightBottom };

class TepShadowPanel : public TPanel {
  LARKSPUR_CLASS(TepShadowPanel, TPanel)

 public:
  explicit TepShadowPanel(TComponent* owner) : TPanel(owner) {}

  int ShadowWidth() const { return shadowWidth_; }
  void SetShadowWidth(int value);
  TShadowKind ShadowKind() const { return shadowKind_; }
  void SetShadowKind(TShadowKind value);
  TColor BevelInnerColor() const { return innerColor_; }
  void SetBevelInnerColor(TColor value);
  TColor BevelOuterColor() const { return outerColor_; }
  void SetBevelOuterColor(TColor value);
  TepBitmap* Wallpaper() const { return wallpaper_.Get(); }
  void SetWallpaper(TepBitmap* value);

  // The face and the two shadow strips (ends included in the strips).
  TRect FaceRect() const;
  void ShadowStrips(TRect& a, TRect& b) const;

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  void AlignControls(TControl* control, TRect& rect) override;
  void Paint() override;
  void WMEraseBkgnd(TMessage& m) override;

 private:
  int shadowWidth_ = 4;
  TShadowKind shadowKind_ = skRightBottom;
  TColor innerColor_ = clBtnHighlight;
  TColor outerColor_ = clBtnShadow;
  TWallpaperLink wallpaper_{this};
};
