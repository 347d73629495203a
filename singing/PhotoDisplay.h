// CPhotoDisplay: what the photo backgrounds share: the photos of their
// image set, the one loaded last and when the photo last changed.
#pragma once

#include <string>
#include <vector>

#include "singing/DisplayMovie.h"
#include "singing/SdlTools.h"

class CPhotoDisplay : public CDisplayMovie {
 public:
  // Photos change this often where a background changes them at all.
  static constexpr uint32_t kChangeIntervalMs = 7000;

  const std::vector<std::string>& Photos() const { return photos_; }
  int PhotoIndex() const { return photoIndex_; }

 protected:
  // pictureFolder: the background's folder under "data/plugins/".
  explicit CPhotoDisplay(std::string pictureFolder);

  // Makes the display surface and lists the image set's photos; the last
  // change is now.
  void AttachPhotos(TStageWindow* window, const TRect& client, const std::string& imageSet);
  // Photo index of the list; null, with LastError() set, when it cannot be
  // read.
  SurfacePtr LoadPhoto(int index);
  // More than the change interval has passed since the last change.
  bool PhotoChangeDue() const;
  void NotePhotoChange();

  int photoIndex_ = 0;

 private:
  std::string pictureFolder_;
  std::vector<std::string> photos_;
  uint32_t lastChange_ = 0;
};
