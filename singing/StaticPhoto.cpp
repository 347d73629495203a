/*
 * Shows one random photo: Attach loads it once, and each due Render copies it onto the ready
 * surface before the base display finishes.
 */
#include "singing/StaticPhoto.h"

#include "singing/StageRandom.h"

void CStaticPhoto::Draw(SDL_Surface* surface) {
  if (photo_) GfxBlit(photo_.get(), nullptr, surface, nullptr);
}

CDisplayStaticPhoto::CDisplayStaticPhoto() : CPhotoDisplay("photo") {}

bool CDisplayStaticPhoto::Attach(TStageWindow* window, const TRect& client,
                                 const std::string& imageSet) {
  AttachPhotos(window, client, imageSet);
  photoIndex_ = StageRandom() % int(Photos().size());
  holder_.SetPhoto(LoadPhoto(photoIndex_));
  // Attaching fails only when the chosen photo did not load.
  return holder_.Photo() != nullptr;
}

bool CDisplayStaticPhoto::Render() {
  // No drawing happens and false is returned when no frame is due or no surface is ready.
  if (!FrameDue()) return false;
  SDL_Surface* surface = ReadySurface();
  if (!surface) return false;
  holder_.Draw(surface);
  FrameDrawn();
  return CDisplayMovie::Render();
}
