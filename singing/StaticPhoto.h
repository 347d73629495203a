// CDisplayStaticPhoto: one still photo, chosen at random from the image set
// when the display is attached, under the note lane.
#pragma once

#include "singing/PhotoDisplay.h"

// Holds the photo and draws it.
class CStaticPhoto {
 public:
  void SetPhoto(SurfacePtr photo) { photo_ = std::move(photo); }
  SDL_Surface* Photo() const { return photo_.get(); }
  // The whole photo at (0, 0), clipped to the surface; where the photo is
  // smaller the surface keeps what it showed.
  void Draw(SDL_Surface* surface);

 private:
  SurfacePtr photo_;
};

class CDisplayStaticPhoto : public CPhotoDisplay {
 public:
  CDisplayStaticPhoto();

  bool Attach(TStageWindow* window, const TRect& client, const std::string& imageSet) override;
  bool Render() override;

  const CStaticPhoto& Holder() const { return holder_; }

 private:
  CStaticPhoto holder_;
};
