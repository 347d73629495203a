// TPicture: holds one picture of any kind (a bitmap or a JPEG image) and
// loads files by their extension.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/gfx/Bitmap.h"

class TJPEGImage;
class TStream;

// The width and height a BMP or JPEG file image declares in its headers,
// read without decoding a pixel, so that a caller can refuse a picture before
// memory is spent on it. The stream's position is left where it was. False
// for bytes of another kind and for headers that cannot be read.
bool ReadPictureSize(TStream& stream, int& width, int& height);

class TPicture : public TPersistent {
  LARKSPUR_CLASS(TPicture, TPersistent)

 public:
  TPicture();
  ~TPicture() override;
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  // The picture held, or nullptr.
  TGraphic* Graphic() const { return graphic_.get(); }
  // Holds a copy of graphic (nullptr empties the picture).
  void SetGraphic(TGraphic* graphic);
  // The picture as a bitmap: when it holds something else (or nothing), it
  // is replaced by an empty bitmap first.
  TBitmap* Bitmap();

  int Width() const { return graphic_ ? graphic_->Width() : 0; }
  int Height() const { return graphic_ ? graphic_->Height() : 0; }

  // ".bmp" makes a bitmap, ".jpg" and ".jpeg" a JPEG image (case ignored);
  // another extension raises EInvalidGraphic. Reading errors are raised and
  // leave the picture as it was.
  void LoadFromFile(const std::string& path);
  void SaveToFile(const std::string& path) const;

  // A picture, a graphic or nullptr.
  void Assign(TPersistent* source) override;

  std::function<void(TObject* sender)> OnChange;

 private:
  void Take(std::unique_ptr<TGraphic> graphic);
  void Changed();

  std::unique_ptr<TGraphic> graphic_;
};
