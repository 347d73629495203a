/*
 * Builds the bytes of skin packs and pictures for the skin tests, and a throwaway program folder
 * to put them in. PackBytes joins tagged blocks from Block in pack order: the main picture, the
 * 4-byte count, every name, then every payload, so a test can cut or miscount them to make a
 * damaged pack. The picture makers draw into a TBitmap and save or encode it, except RleBmp, which
 * writes its header bytes by hand. ProgramFolder makes a unique temporary folder, sets it as the
 * program's path until destruction, and Put writes files below it.
 */
#include "tests/services/SkinFixtures.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/core/Files.h"
#include "platform/core/Stream.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "services/SkinPack.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/pictures/JpegBytes.h"

namespace fs = std::filesystem;

namespace skinfixtures {

namespace {

// A tagged block as the format gives it: "@%7s[%20d]" and the payload.
std::string Block(const char* tag, const std::string& payload) {
  // The header is exactly 30 characters ('@', 7 for the tag, '[', 20 for the size, ']'); the 31st
  // byte takes the NUL that snprintf writes, which the string below leaves out.
  char header[31];
  std::snprintf(header, sizeof header, "@%7s[%20lld]", tag, static_cast<long long>(payload.size()));
  return std::string(header, 30) + payload;
}

std::string StreamBytes(TMemoryStream& stream) {
  return std::string(reinterpret_cast<const char*>(stream.Memory()), size_t(stream.Size()));
}

}  // namespace

std::string PackBytes(const std::string& main, const TEntries& entries, int count) {
  const int32_t stored = count;
  // The count is stored as the int32's four bytes in the host's byte order; a count other than
  // entries.size() makes a pack that states more or fewer entries than it holds.
  std::string pack = Block("BIN", main) + Block("BIN", std::string(reinterpret_cast<const char*>(&stored), 4));
  for (const auto& [name, bytes] : entries) pack += Block("STR", name);
  for (const auto& [name, bytes] : entries) pack += Block("BIN", bytes);
  return pack;
}

std::string BmpBytes(TBitmap& picture) {
  TMemoryStream out;
  picture.SaveToStream(out);
  return StreamBytes(out);
}

std::string SolidBmp(int w, int h, TColor fill, TColor corner) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetSize(w, h);
  bitmap.Canvas()->Brush()->SetColor(fill);
  bitmap.Canvas()->FillRect(TRect{0, 0, w, h});
  bitmap.Canvas()->SetPixel(0, h - 1, corner);
  return BmpBytes(bitmap);
}

std::string SolidJpeg(int w, int h, TColor fill) {
  TBitmap bitmap;
  bitmap.SetSize(w, h);
  bitmap.Canvas()->Brush()->SetColor(fill);
  bitmap.Canvas()->FillRect(TRect{0, 0, w, h});
  return JpegBytes(bitmap);
}

std::string RleBmp(int w, int h) {
  std::string bytes(60, '\0');
  auto put32 = [&bytes](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, 60);       // file size
  put32(10, 58);      // pixel data: past the headers and one palette entry
  put32(14, 40);      // info header size
  put32(18, uint32_t(w));
  put32(22, uint32_t(h));
  bytes[26] = 1;      // planes
  bytes[28] = 8;      // bits a pixel
  put32(30, 1);       // RLE8
  put32(34, 2);       // data size
  put32(46, 1);       // palette entries
  put32(54, 0x00FF8000);
  bytes[59] = 1;      // 00 01: the end of the picture
  return bytes;
}

std::string UndecodableJpeg() { return std::string("\xFF\xD8\xFF\xE0", 4) + "no picture follows"; }

ProgramFolder::ProgramFolder() {
  std::string pattern = (fs::temp_directory_path() / "larkspur-skins-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in pattern in place, so pattern then names the new folder.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern + "/";
  for (const char* folder : {"data/skins", "data/plugins", "data/tmp"}) fs::create_directories(path_ + folder);
  SetProgramPathOverride(path_ + "Larkspur");
}

ProgramFolder::~ProgramFolder() {
  SetProgramPathOverride("");
  SetSkinFoldersAllowed(false);
  std::error_code ignored;
  // Removal errors go to the error_code, so the destructor does not throw.
  fs::remove_all(path_, ignored);
}

void ProgramFolder::Put(const std::string& relative, const std::string& bytes) const {
  const fs::path file = path_ + relative;
  fs::create_directories(file.parent_path());
  testsupport::WriteFile(file.string(), bytes);
}

}  // namespace skinfixtures
