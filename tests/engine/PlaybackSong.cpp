#include "tests/engine/PlaybackSong.h"

#include <gtest/gtest.h>

#include "platform/core/Stream.h"

namespace playback_test {

namespace {

void PutVarLen(std::string& out, uint32_t value) {
  uint8_t groups[5];
  int count = 0;
  do {
    groups[count++] = value & 0x7F;
    value >>= 7;
  } while (value != 0);
  while (count-- > 0) out += static_cast<char>(groups[count] | (count > 0 ? 0x80 : 0));
}

void PutBig(std::string& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string BuildSong(int trackCount, const std::vector<SongEvent>& events) {
  std::string file = "MThd";
  PutBig(file, 6, 4);
  PutBig(file, 1, 2);
  PutBig(file, static_cast<uint32_t>(trackCount), 2);
  PutBig(file, 500, 2);
  for (int track = 0; track < trackCount; ++track) {
    std::string body;
    uint32_t last = 0;
    for (const SongEvent& e : events) {
      if (e.track != track) continue;
      PutVarLen(body, e.ms - last);
      last = e.ms;
      // Program change and channel pressure take one data byte; the tables
      // give every channel message two for simplicity.
      size_t size = e.bytes.size();
      uint8_t kind = e.bytes[0] & 0xF0;
      if ((kind == 0xC0 || kind == 0xD0) && size == 3) size = 2;
      body.append(e.bytes.begin(), e.bytes.begin() + static_cast<long>(size));
    }
    body += std::string("\x00\xFF\x2F\x00", 4);
    file += "MTrk";
    PutBig(file, static_cast<uint32_t>(body.size()), 4);
    file += body;
  }
  return file;
}

std::unique_ptr<TMidiFile> LoadSong(int trackCount, const std::vector<SongEvent>& events) {
  std::string bytes = BuildSong(trackCount, events);
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  stream.SetPosition(0);
  auto file = std::make_unique<TMidiFile>();
  EXPECT_EQ(file->LoadFromStream(stream), 0);
  return file;
}

}  // namespace playback_test
