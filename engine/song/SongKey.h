// The two halves of a song's key: the file's size and the CRC-32 of its bytes.
// Two files with the same key are taken for the same song.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Size of the file at exactly this path (no pattern search), 0 for a folder,
// -1 when nothing is there. Sizes beyond the 32-bit key saturate.
int32_t FileSizeOf(const std::string& path);

// CRC-32 (IEEE 802.3, as zlib computes it) of the whole file; 0 for an empty
// one. The file is read while others may read but not write it; a file that
// cannot be opened raises EFOpenError.
uint32_t Crc32OfFile(const std::string& path);

// A song file read whole with one read: its key and its bytes, so that an
// import opens and reads each file once for both its key and its analysis.
struct TSongFile {
  int32_t FileSize = 0;  // as FileSizeOf gives it
  uint32_t Crc = 0;
  std::unique_ptr<uint8_t[]> Bytes;  // the whole file; none when it is only keyed
  int64_t ByteCount = 0;
};

// Files larger than this are keyed (read in blocks) but not kept: no song
// comes near it, and holding a stray film in memory helps nobody.
constexpr int64_t kLargestSongFile = 64 << 20;

// Opens the file as Crc32OfFile does (EFOpenError when it cannot be opened)
// and reads it once: its size, its CRC-32 and, up to kLargestSongFile, its bytes.
TSongFile ReadSongFile(const std::string& path);
