// TJPEGImage: a JPEG picture. The file's bytes are kept (saving writes them
// back unchanged) and decoded once, by libjpeg-turbo, straight into a 32-bit
// bitmap of the screen's layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/Bitmap.h"

// The width and height the JPEG data declares, from its headers alone;
// false for data whose headers the decoder refuses.
bool ReadJpegSize(const uint8_t* data, std::size_t size, int& width, int& height);

class TJPEGImage : public TGraphic {
  LARKSPUR_CLASS(TJPEGImage, TGraphic)

 public:
  TJPEGImage();
  ~TJPEGImage() override;
  TJPEGImage(const TJPEGImage&) = delete;
  TJPEGImage& operator=(const TJPEGImage&) = delete;

  int Width() const override;
  int Height() const override;
  bool Empty() const override;
  void Draw(TCanvas& canvas, const TRect& rect) override;
  // Raises EJPEG for data that does not decode; the picture is then left as
  // it was.
  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) const override;
  bool AssignFrom(const TGraphic& source) override;
  void Assign(TPersistent* source) override;

  // The decoded picture.
  TBitmap* Bitmap() { return &bitmap_; }

 private:
  std::vector<uint8_t> data_;
  TBitmap bitmap_;
};
