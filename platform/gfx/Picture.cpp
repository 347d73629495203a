/*
 * Holds one graphic and creates the right kind of graphic for files and copies. LoadFromFile picks
 * a TBitmap or a TJPEGImage from the lower-cased extension. SetGraphic and Assign copy a source
 * into a new graphic of a matching kind. Take installs the result, forwards its change events and
 * reports the change. ReadPictureSize peeks at a stream's signature to read the declared size of
 * BMP or JPEG data.
 */
#include "platform/gfx/Picture.h"

#include <algorithm>
#include <cctype>

#include <vector>

#include "platform/core/Stream.h"
#include "platform/gfx/BmpFormat.h"
#include "platform/gfx/GfxErrors.h"
#include "platform/gfx/Jpeg.h"

namespace {

std::unique_ptr<TGraphic> NewOfKind(const TGraphic& like) {
  // JPEG sources stay JPEG so their file bytes are kept; every other graphic is copied into a
  // bitmap.
  if (dynamic_cast<const TJPEGImage*>(&like)) return std::make_unique<TJPEGImage>();
  return std::make_unique<TBitmap>();
}

std::string LowerExtension(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a folder name, so "a.b/c" has no extension, while
  // "Pic.JPG" gives ".jpg".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return ext;
}

bool ReadSizeAt(TStream& stream, int& width, int& height) {
  uint8_t signature[2] = {};
  const int64_t start = stream.Position();
  if (stream.Read(signature, 2) != 2) return false;
  // The two signature bytes are put back so the size readers see the data from its start.
  stream.SetPosition(start);
  if (signature[0] == 'B' && signature[1] == 'M') {
    gdi::ReadBmpSize(stream, width, height);
    return true;
  }
  if (signature[0] != 0xFF || signature[1] != 0xD8) return false;
  // JPEG headers are read from memory, so the whole rest of the stream is loaded.
  std::vector<uint8_t> bytes(std::size_t(stream.Size() - start));
  stream.ReadBuffer(bytes.data(), int64_t(bytes.size()));
  return ReadJpegSize(bytes.data(), bytes.size(), width, height);
}

}  // namespace

bool ReadPictureSize(TStream& stream, int& width, int& height) {
  const int64_t start = stream.Position();
  bool read = false;
  try {
    read = ReadSizeAt(stream, width, height);
  } catch (const Exception&) {
    read = false;  // headers that end early or that the reader refuses
  }
  // The stream is rewound after success and failure alike.
  stream.SetPosition(start);
  return read;
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Changed() {
  if (OnChange) OnChange(this);
}

void TPicture::Take(std::unique_ptr<TGraphic> graphic) {
  graphic_ = std::move(graphic);
  // Edits made through the held graphic are reported as changes of the picture.
  if (graphic_) graphic_->OnChange = [this](TObject*) { Changed(); };
  Changed();
}

void TPicture::SetGraphic(TGraphic* graphic) {
  if (!graphic) {
    Take(nullptr);
    return;
  }
  std::unique_ptr<TGraphic> copy = NewOfKind(*graphic);
  // Transparency is copied separately. Changed fires once, from Take.
  copy->AssignFrom(*graphic);
  copy->SetTransparent(graphic->Transparent());
  Take(std::move(copy));
}

TBitmap* TPicture::Bitmap() {
  // Any other kind of graphic, or none, is replaced by an empty bitmap.
  if (!dynamic_cast<TBitmap*>(graphic_.get())) Take(std::make_unique<TBitmap>());
  return static_cast<TBitmap*>(graphic_.get());
}

void TPicture::LoadFromFile(const std::string& path) {
  const std::string ext = LowerExtension(path);
  std::unique_ptr<TGraphic> graphic;
  if (ext == ".bmp")
    graphic = std::make_unique<TBitmap>();
  else if (ext == ".jpg" || ext == ".jpeg")
    graphic = std::make_unique<TJPEGImage>();
  else
    throw EInvalidGraphic("Unknown picture file extension (" + ext + ")");
  // The graphic is loaded before Take, so a throwing load leaves the current graphic in place.
  graphic->LoadFromFile(path);
  Take(std::move(graphic));
}

void TPicture::SaveToFile(const std::string& path) const {
  if (graphic_) graphic_->SaveToFile(path);
}

void TPicture::Assign(TPersistent* source) {
  if (!source) {
    SetGraphic(nullptr);
  } else if (auto* picture = dynamic_cast<TPicture*>(source)) {
    SetGraphic(picture->Graphic());
  } else if (auto* graphic = dynamic_cast<TGraphic*>(source)) {
    SetGraphic(graphic);
  } else {
    TPersistent::Assign(source);
  }
}
