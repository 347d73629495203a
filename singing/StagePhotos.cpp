/*
 * Finds the JPEG files an image set names under the plugins folder and loads one as a surface,
 * turning decoding failures into error text.
 */
#include "singing/StagePhotos.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/SysUtils.h"
#include "platform/gfx/Jpeg.h"
#include "services/DirectoryTools.h"

namespace {

// Upper-casing the extension lets .jpg, .Jpeg and similar spellings all count.
bool IsJpegName(const std::string& path) {
  const std::string ext = UpperCase(ExtractFileExt(path));
  return ext == ".JPG" || ext == ".JPEG";
}

}  // namespace

std::string StagePluginsFolder() { return GetProgramFolder() + "data/plugins/"; }

std::vector<std::string> ListStagePhotos(const std::string& pictureFolder,
                                         const std::string& imageSet) {
  const std::string folder = StagePluginsFolder() + pictureFolder + "/";
  // An empty image set reads as "default"; case resolution finds names typed in other letter case.
  const std::string path = ResolvePathCase(folder + (imageSet.empty() ? "default" : imageSet));
  std::vector<std::string> photos;
  if (FileExists(path)) {
    if (IsJpegName(path)) photos.push_back(path);
  } else if (DirectoryExists(path)) {
    const auto files = ListFilesOfDirectory(path, 0);
    for (int i = 0; i < files->Count(); ++i)
      if (IsJpegName(files->Strings(i))) photos.push_back(files->Strings(i));
  }
  // This also covers a folder that holds only non-JPEG files; the fallback path is added without
  // checking that it exists.
  if (photos.empty()) photos.push_back(ResolvePathCase(folder + "default.jpg"));
  return photos;
}

SurfacePtr LoadStagePhoto(const std::string& path, std::string& error) {
  try {
    TJPEGImage jpeg;
    jpeg.LoadFromFile(path);
    SurfacePtr photo(BitmapToSurface(*jpeg.Bitmap()));
    if (!photo) error = "cannot show the picture " + path;
    return photo;
  } catch (const Exception& e) {
    error = "cannot show the picture " + path + ": " + e.Message();
    return nullptr;
  }
}
