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
