// Skins for the tests: pack files laid out block by block as a skin pack is
// (main picture, 4-byte count, the names, the bytes), folders, and small
// pictures of one colour each, so one pixel tells which picture was loaded.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/Color.h"

class TBitmap;

namespace skinfixtures {

using TEntries = std::vector<std::pair<std::string, std::string>>;  // name, bytes

// A pack's bytes; count is the stored entry count (normally entries.size()).
std::string PackBytes(const std::string& main, const TEntries& entries, int count);
inline std::string PackBytes(const std::string& main, const TEntries& entries) {
  return PackBytes(main, entries, int(entries.size()));
}

// The BMP file of a picture.
std::string BmpBytes(TBitmap& picture);
// A BMP file w x h of one colour, with its lower-left pixel in corner.
std::string SolidBmp(int w, int h, TColor fill, TColor corner);
inline std::string SolidBmp(TColor fill) { return SolidBmp(4, 4, fill, fill); }
// A JPEG file w x h of one colour.
std::string SolidJpeg(int w, int h, TColor fill);
// A 60-byte BMP file that states w x h pixels of 8-bit RLE whose data is the
// end mark alone: it decodes to w x h pixels of its one palette colour.
std::string RleBmp(int w, int h);
// Bytes that start as a JPEG file does and then hold no picture.
std::string UndecodableJpeg();

// A program folder with data/skins, data/plugins and data/tmp, set as the
// program's for the object's life (the skin-folder switch off again at the end).
class ProgramFolder {
 public:
  ProgramFolder();
  ~ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  const std::string& path() const { return path_; }  // with a trailing '/'
  std::string TempPrefix() const { return path_ + "data/tmp"; }
  // Writes a file below the program folder, making its folders.
  void Put(const std::string& relative, const std::string& bytes) const;

 private:
  std::string path_;
};

}  // namespace skinfixtures
