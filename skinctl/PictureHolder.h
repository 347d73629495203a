// TepBitmap: a picture holder without a face. Skin readers load pictures
// into its Bitmap at run time; panels and lists draw it as their wallpaper
// and drop their reference when it is freed.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Properties.h"
#include "platform/gfx/Picture.h"

class TepBitmap : public TComponent {
  LARKSPUR_CLASS(TepBitmap, TComponent)

 public:
  explicit TepBitmap(TComponent* owner) : TComponent(owner) {}

  TPicture* Bitmap() const { return picture_.get(); }
  void SetBitmap(TPicture* value) { picture_->Assign(value); }

 protected:
  static void Publish(TPublisher& p) { p.Object("Bitmap", &TepBitmap::Bitmap, &TepBitmap::SetBitmap); }

 private:
  std::unique_ptr<TPicture> picture_ = std::make_unique<TPicture>();
};

// A panel's reference to its wallpaper holder, which it does not own: the
// panel forwards its notifications to Forget, so a freed holder is dropped
// whatever its owner.
class TWallpaperLink {
 public:
  explicit TWallpaperLink(TComponent* panel) : panel_(panel) {}
  TWallpaperLink(const TWallpaperLink&) = delete;
  TWallpaperLink& operator=(const TWallpaperLink&) = delete;

  TepBitmap* Get() const { return wallpaper_; }
  void Set(TepBitmap* value) {
    if (value == wallpaper_) return;
    if (wallpaper_) wallpaper_->RemoveFreeNotification(panel_);
    wallpaper_ = value;
    if (value) value->FreeNotification(panel_);
  }
  void Forget(TComponent* component) {
    if (component == wallpaper_) wallpaper_ = nullptr;
  }
  // The holder's picture, or nullptr.
  TGraphic* Graphic() const { return wallpaper_ ? wallpaper_->Bitmap()->Graphic() : nullptr; }

 private:
  TComponent* panel_;
  TepBitmap* wallpaper_ = nullptr;
};
