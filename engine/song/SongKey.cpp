/*
 * Computes a song's key, its size and CRC-32, and reads song files for import. Both CRC paths feed
 * zlib in blocks of at most kBlock bytes. ReadSongFile first reads 64 KiB and asks the file's size
 * only when that read comes back full. A file over kLargestSongFile is then checksummed to its end
 * without keeping its bytes; a smaller one is read into a buffer of its full size.
 */
#include "engine/song/SongKey.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Stream.h"

namespace {

constexpr int64_t kBlock = 1 << 20;

int32_t SaturatedSize(int64_t size) {
  constexpr auto kMax = std::numeric_limits<int32_t>::max();
  return size > kMax ? kMax : static_cast<int32_t>(size);
}

// zlib's crc32 takes a uInt count, so longer runs go in kBlock pieces: 2.5 MiB becomes three calls
// of 1, 1 and 0.5 MiB.
uLong Crc32(uLong crc, const uint8_t* bytes, int64_t count) {
  for (int64_t done = 0; done < count; done += kBlock)
    crc = crc32(crc, bytes + done, static_cast<uInt>(std::min(kBlock, count - done)));
  return crc;
}

// The CRC-32 of what is left of the file, read in blocks; count: the bytes read.
uLong Crc32OfRest(TFileStream& file, uLong crc, int64_t& count) {
  std::vector<uint8_t> block(kBlock);
  // The loop ends on the first read that returns zero or less, and count adds each read's bytes.
  for (int64_t n; (n = file.Read(block.data(), kBlock)) > 0; count += n) crc = Crc32(crc, block.data(), n);
  return crc;
}

}  // namespace

int32_t FileSizeOf(const std::string& path) { return SaturatedSize(FileSizeByName(path)); }

uint32_t Crc32OfFile(const std::string& path) {
  TFileStream file(path, fmOpenRead | fmShareDenyWrite);
  int64_t count = 0;
  return static_cast<uint32_t>(Crc32OfRest(file, crc32(0L, Z_NULL, 0), count));
}

TSongFile ReadSongFile(const std::string& path) {
  TFileStream file(path, fmOpenRead | fmShareDenyWrite);
  TSongFile song;
  // A first read the size of most songs; only a file that fills it is asked its size.
  int64_t capacity = 64 << 10;
  song.Bytes = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(capacity));
  song.ByteCount = file.Read(song.Bytes.get(), capacity);
  // A read shorter than the buffer is taken as the end of the file, so its bytes are already all
  // here.
  if (song.ByteCount == capacity) {
    const int64_t size = file.Size();
    if (size > kLargestSongFile) {
      // The CRC carries on from the head's CRC and count starts at the bytes already read, so the
      // key comes out as Crc32OfFile and a whole read would give it.
      int64_t count = song.ByteCount;
      const uLong head = Crc32(crc32(0L, Z_NULL, 0), song.Bytes.get(), song.ByteCount);
      song.Crc = static_cast<uint32_t>(Crc32OfRest(file, head, count));
      song.FileSize = SaturatedSize(count);
      song.Bytes.reset();
      song.ByteCount = 0;
      return song;
    }
    if (size > capacity) {
      auto whole = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(size));
      std::memcpy(whole.get(), song.Bytes.get(), static_cast<size_t>(capacity));
      // ByteCount adds only what this read returned, so the CRC and FileSize cover the bytes
      // actually read, not the reported size.
      song.ByteCount += file.Read(whole.get() + capacity, size - capacity);
      song.Bytes = std::move(whole);
    }
  }
  song.Crc = static_cast<uint32_t>(Crc32(crc32(0L, Z_NULL, 0), song.Bytes.get(), song.ByteCount));
  song.FileSize = SaturatedSize(song.ByteCount);
  return song;
}
