// TImage: shows a picture at its top-left corner, centred, or stretched over
// the whole control; AutoSize makes the control the picture's size.
#pragma once

#include <memory>

#include "platform/gfx/Picture.h"
#include "platform/ui/Controls.h"

class TImage : public TGraphicControl {
  LARKSPUR_CLASS(TImage, TGraphicControl)

 public:
  explicit TImage(TComponent* owner);
  ~TImage() override;

  TPicture* Picture() { return picture_.get(); }
  void SetPicture(TPicture* value) { picture_->Assign(value); }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool value) { Change(stretch_, value); }
  bool Center() const { return center_; }
  void SetCenter(bool value) { Change(center_, value); }
  // The picture's transparent colour lets what lies beneath show.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);

 protected:
  static void Publish(TPublisher& p);
  void Paint() override;

 private:
  void Change(bool& field, bool value);
  void PictureChanged();
  TRect DestRect() const;

  std::unique_ptr<TPicture> picture_;
  bool stretch_ = false;
  bool center_ = false;
  bool transparent_ = false;
  bool autoSize_ = false;
};
