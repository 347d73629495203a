// TepCustomGroupBox and TepGroupBox: a group frame with a two-colour
// one-pixel frame whose top edge runs through the caption's middle, over a
// wallpaper tiled from the top-left corner (or the Color). The wallpaper
// holder is referenced, not owned, and dropped when it is freed. The
// caption's accelerator focuses the first child that takes the focus.
#pragma once

#include "platform/ui/Controls.h"
#include "skinctl/PictureHolder.h"

class TepCustomGroupBox : public TCustomControl {
  LARKSPUR_CLASS(TepCustomGroupBox, TCustomControl)

 public:
  explicit TepCustomGroupBox(TComponent* owner);

  TColor InnerColor() const { return innerColor_; }
  void SetInnerColor(TColor value);
  TColor OuterColor() const { return outerColor_; }
  void SetOuterColor(TColor value);
  TepBitmap* Wallpaper() const { return wallpaper_; }
  void SetWallpaper(TepBitmap* value);

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  void AlignControls(TControl* control, TRect& rect) override;
  void Paint() override;
  void CMDialogChar(TMessage& m) override;
  void CMTextChanged(TMessage& m) override;
  void WMSize(TMessage& m) override;
  void WMEraseBkgnd(TMessage& m) override;

 private:
  int CaptionHeight();

  TColor innerColor_ = clBtnHighlight;
  TColor outerColor_ = clBtnShadow;
  TepBitmap* wallpaper_ = nullptr;
};

class TepGroupBox : public TepCustomGroupBox {
  LARKSPUR_CLASS(TepGroupBox, TepCustomGroupBox)

 public:
  using TepCustomGroupBox::TepCustomGroupBox;

 protected:
  static void Publish(TPublisher& p);
};
