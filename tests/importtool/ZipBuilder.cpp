/*
 * Builds zip archives with minizip, then patches their bytes in place. WriteZip writes the items.
 * SetStatedSize and ShareData read the whole file back and find each central directory entry
 * through Entries. They rewrite 32-bit little-endian fields with Le and PutLe32, then write the
 * file again, so they return false unless the end record, entries and local headers sit where
 * WriteZip put them.
 */
#include "tests/importtool/ZipBuilder.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

// The zip layout's fixed offsets (APPNOTE): the end record, a directory
// entry and a local header.
constexpr uint32_t kEndSignature = 0x06054b50, kEntrySignature = 0x02014b50, kLocalSignature = 0x04034b50;
constexpr size_t kEndDirectoryOffset = 16, kEntryNameLength = 28, kEntryExtraLength = 30, kEntryCommentLength = 32,
                 kEntryUncompressedSize = 24, kEntryLocalOffset = 42, kEntryFixed = 46, kLocalUncompressedSize = 22;

// Reads `bytes` bytes at `at` as little-endian, from the last byte down: 50 4b 05 06 gives
// 0x06054b50; at() throws if the field runs past the end.
uint32_t Le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(b.at(at + size_t(i)));
  return v;
}
void PutLe32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.at(at + size_t(i)) = char(v >> (8 * i));
}

// Whole-file reads and writes of their own, so benchmarks can build
// archives without the test support library.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
bool WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out);
}

// Where each directory entry starts; empty when the layout is not as WriteZip makes it.
std::vector<size_t> Entries(const std::string& b) {
  std::vector<size_t> entries;
  // Takes the last end signature in the file, then checks its four bytes again as a number.
  const size_t end = b.rfind("PK\5\6");
  if (end == std::string::npos || Le(b, end, 4) != kEndSignature) return entries;
  // Starts at the directory offset the end record states and steps over each entry's fixed 46
  // bytes plus its name, extra field and comment. It stops before the end record or at the first
  // bytes that are not an entry signature.
  for (size_t at = Le(b, end + kEndDirectoryOffset, 4); at + kEntryFixed <= end && Le(b, at, 4) == kEntrySignature;
       at += kEntryFixed + Le(b, at + kEntryNameLength, 2) + Le(b, at + kEntryExtraLength, 2) +
             Le(b, at + kEntryCommentLength, 2)) {
    entries.push_back(at);
  }
  return entries;
}

}  // namespace

bool WriteZip(const std::string& path, const std::vector<TZipItem>& items) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (zip == nullptr) return false;
  bool ok = true;
  for (const TZipItem& item : items) {
    zip_fileinfo info{};
    // The Unix mode goes in the high 16 bits of the external attributes, so 0120777 marks a link
    // and 040755 a folder.
    info.external_fa = uLong(item.unixMode) << 16;
    // Stored when there is nothing to deflate: a hundred thousand items are written fast.
    const int method = item.wrongCrc || item.data.empty() ? 0 : Z_DEFLATED;
    // With raw set and the method stored, minizip writes the bytes as they are and takes size and
    // CRC from zipCloseFileInZipRaw, which lets a wrong CRC through.
    const int raw = item.wrongCrc ? 1 : 0;
    // Host 3 (Unix) in the high byte and version 2.0 in the low one, so a reader heeds the mode in
    // the external attributes.
    constexpr uLong kMadeOnUnix = (3u << 8) | 20u;
    // Once a call fails, ok stays false and the later calls are skipped, but zipClose still runs
    // and releases the handle.
    ok = ok && zipOpenNewFileInZip4(zip, item.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                    Z_DEFAULT_COMPRESSION, raw, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0,
                                    kMadeOnUnix, 0) == ZIP_OK;
    ok = ok && zipWriteInFileInZip(zip, item.data.data(), unsigned(item.data.size())) == ZIP_OK;
    if (item.wrongCrc) {
      const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(item.data.data()), uInt(item.data.size()));
      ok = ok && zipCloseFileInZipRaw(zip, uLong(item.data.size()), crc + 1) == ZIP_OK;
    } else {
      ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
  }
  return zipClose(zip, nullptr) == ZIP_OK && ok;
}

bool SetStatedSize(const std::string& path, int index, uint32_t size) {
  std::string b = ReadBytes(path);
  const std::vector<size_t> entries = Entries(b);
  if (index < 0 || size_t(index) >= entries.size()) return false;
  // Offset of the entry's local header, whose signature must match before its size field is
  // rewritten as well.
  const size_t local = Le(b, entries[size_t(index)] + kEntryLocalOffset, 4);
  if (Le(b, local, 4) != kLocalSignature) return false;
  PutLe32(b, entries[size_t(index)] + kEntryUncompressedSize, size);
  PutLe32(b, local + kLocalUncompressedSize, size);
  return WriteBytes(path, b);
}

bool ShareData(const std::string& path, int from, int to) {
  std::string b = ReadBytes(path);
  const std::vector<size_t> entries = Entries(b);
  if (from < 0 || to < 0 || size_t(std::max(from, to)) >= entries.size()) return false;
  // Copies only the offset, so both entries lead to one local header and one body.
  PutLe32(b, entries[size_t(from)] + kEntryLocalOffset, Le(b, entries[size_t(to)] + kEntryLocalOffset, 4));
  return WriteBytes(path, b);
}
