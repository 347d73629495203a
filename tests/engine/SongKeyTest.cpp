// Reading a song file once for its key (size and CRC-32) and its bytes.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "engine/song/SongKey.h"
#include "platform/core/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace {

uint32_t ZlibCrc(const std::string& bytes) {
  return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

std::string Bytes(int n) {
  std::string bytes(static_cast<size_t>(n), '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 13 + i / 509);
  return bytes;
}

}  // namespace

TEST(SongImport, ASongFileIsReadOnceForItsKeyAndBytes) {
  testsupport::TempDir dir;
  // Around the size of the first read, and well past it.
  for (int size : {0, 9, (64 << 10) - 1, 64 << 10, (64 << 10) + 1, 3 << 20}) {
    SCOPED_TRACE(size);
    const std::string bytes = size == 9 ? std::string("123456789") : Bytes(size);
    testsupport::WriteFile(dir.file("song.mid"), bytes);
    const TSongFile song = ReadSongFile(dir.file("song.mid"));
    EXPECT_EQ(song.FileSize, size);
    EXPECT_EQ(song.Crc, size == 9 ? 0xCBF43926u : ZlibCrc(bytes));
    ASSERT_EQ(song.ByteCount, size);
    EXPECT_EQ(std::memcmp(song.Bytes.get(), bytes.data(), bytes.size()), 0);
  }
  EXPECT_THROW(ReadSongFile(dir.file("missing.mid")), EFOpenError);
}
