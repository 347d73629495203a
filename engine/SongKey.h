// The two halves of a song's key: the file's size and the CRC-32 of its bytes.
// Two files with the same key are taken for the same song.
#pragma once

#include <cstdint>
#include <string>

// Size of the file at exactly this path (no pattern search), 0 for a folder,
// -1 when nothing is there. Sizes beyond the 32-bit key saturate.
int32_t FileSizeOf(const std::string& path);

// CRC-32 (IEEE 802.3, as zlib computes it) of the whole file; 0 for an empty
// one. The file is read while others may read but not write it; a file that
// cannot be opened raises EFOpenError.
uint32_t Crc32OfFile(const std::string& path);
