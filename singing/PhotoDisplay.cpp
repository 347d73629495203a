/*
 * Keeps, for backgrounds that show photos, the image set's photo list and the tick of the last
 * photo change. AttachPhotos builds the display, lists the photos and starts that clock, which
 * PhotoChangeDue reads.
 */
#include "singing/PhotoDisplay.h"

#include "platform/core/Clock.h"
#include "singing/StagePhotos.h"

CPhotoDisplay::CPhotoDisplay(std::string pictureFolder)
    : pictureFolder_(std::move(pictureFolder)) {}

void CPhotoDisplay::AttachPhotos(TStageWindow* window, const TRect& client,
                                 const std::string& imageSet) {
  CDisplayMovie::Attach(window, client, imageSet);
  photos_ = ListStagePhotos(pictureFolder_, imageSet);
  NotePhotoChange();
}

SurfacePtr CPhotoDisplay::LoadPhoto(int index) {
  std::string error;
  SurfacePtr photo = LoadStagePhoto(photos_[size_t(index)], error);
  if (!photo) SetLastError(error);
  return photo;
}

bool CPhotoDisplay::PhotoChangeDue() const {
  // Unsigned subtraction keeps the elapsed time right across a tick counter wrap.
  return GetTickCount() - lastChange_ > kChangeIntervalMs;
}

void CPhotoDisplay::NotePhotoChange() { lastChange_ = GetTickCount(); }
