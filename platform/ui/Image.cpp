/*
 * Implements TImage, a graphic control that owns a TPicture and draws it with StretchDraw into a
 * rectangle chosen from Stretch and Center. The picture's OnChange is hooked in the constructor
 * and cleared in the destructor, and it routes to PictureChanged. PictureChanged pushes the
 * control's Transparent flag onto the graphic, resizes the control to the graphic under AutoSize,
 * and repaints. Stretch and Center only repaint; Transparent and AutoSize rerun PictureChanged.
 */
#include "platform/ui/Image.h"

#include "platform/ui/ControlPublishing.h"

TImage::TImage(TComponent* owner) : TGraphicControl(owner), picture_(std::make_unique<TPicture>()) {
  SetControlStyle(ControlStyle() | csReplicatable);
  SetBounds(0, 0, 105, 105);
  picture_->OnChange = [this](TObject*) { PictureChanged(); };
}

// The picture member outlives this body, so the callback capturing this is cleared before the
// control is gone.
TImage::~TImage() { picture_->OnChange = nullptr; }

void TImage::Publish(TPublisher& p) {
  p.Object("Picture", &TImage::Picture, &TImage::SetPicture)
      .Bool("Stretch", &TImage::Stretch, &TImage::SetStretch)
      .Bool("Center", &TImage::Center, &TImage::SetCenter)
      .Bool("Transparent", &TImage::Transparent, &TImage::SetTransparent)
      .Bool("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize);
  PublishPlacement(p);
  PublishMouseEvents(p);
}

void TImage::Change(bool& field, bool value) {
  if (field == value) return;
  field = value;
  Invalidate();
}

void TImage::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  PictureChanged();
}

void TImage::SetAutoSize(bool value) {
  if (value == autoSize_) return;
  autoSize_ = value;
  PictureChanged();
}

void TImage::PictureChanged() {
  TGraphic* graphic = picture_->Graphic();
  // The flag is written only when it differs from the graphic's own.
  if (graphic != nullptr && graphic->Transparent() != transparent_) graphic->SetTransparent(transparent_);
  // An empty graphic leaves the bounds as they are, so AutoSize never collapses the control to 0
  // by 0.
  if (autoSize_ && graphic != nullptr && !graphic->Empty())
    SetBounds(Left(), Top(), graphic->Width(), graphic->Height());
  Invalidate();
}

TRect TImage::DestRect() const {
  if (stretch_) return ClientRect();
  const int w = picture_->Width(), h = picture_->Height();
  // Centring can give negative offsets: a 40-wide picture in a 105-wide control starts at 32, and
  // a picture larger than the control is cropped equally on both sides.
  if (!center_) return Bounds(0, 0, w, h);
  return Bounds((Width() - w) / 2, (Height() - h) / 2, w, h);
}

void TImage::Paint() {
  TGraphic* graphic = picture_->Graphic();
  if (graphic == nullptr || graphic->Empty()) return;
  Canvas()->StretchDraw(DestRect(), graphic);
}
