/*
 * Computes the two halves of a song key: the file's size, capped to the 32-bit range, and the
 * CRC-32 that zlib computes over the whole file, read in 1 MiB blocks.
 */
#include "engine/SongKey.h"

#include <zlib.h>

#include <limits>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Stream.h"

int32_t FileSizeOf(const std::string& path) {
  constexpr auto kMax = std::numeric_limits<int32_t>::max();
  int64_t size = FileSizeByName(path);
  // Only the top is capped; smaller values, negative ones included, pass through unchanged.
  return size > kMax ? kMax : static_cast<int32_t>(size);
}

uint32_t Crc32OfFile(const std::string& path) {
  TFileStream file(path, fmOpenRead | fmShareDenyWrite);
  constexpr int64_t kBlock = 1 << 20;
  std::vector<uint8_t> block(kBlock);
  uLong crc = crc32(0L, Z_NULL, 0);
  for (int64_t n; (n = file.Read(block.data(), kBlock)) > 0;)
    crc = crc32(crc, block.data(), static_cast<uInt>(n));
  return static_cast<uint32_t>(crc);
}
