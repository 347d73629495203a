#include "engine/RecordCheck.h"

#include <string>

#include "engine/BlockStream.h"

namespace {

// Blocks of a record in order: the key (2 numbers), 6 texts, 24 numbers (the
// settings, play count and high-score places), the location count, the
// locations, then the rating and two reserved numbers.
constexpr int kFirstText = 2;
constexpr int kTexts = 6;
constexpr int kFirstLocation = 32;
constexpr int kBlocksBesideLocations = 35;

bool IsTextBlock(int64_t index, int32_t locations) {
  return (index >= kFirstText && index < kFirstText + kTexts) ||
         (index >= kFirstLocation && index < kFirstLocation + locations);
}

// Reads a header; false when there is none or it carries the other kind's tag.
bool ReadHeaderOfKind(TStream& stream, bool text, int64_t& length) {
  std::string tag;
  if (!ReadBlockHeader(stream, tag, length)) return false;
  return tag != (text ? "BIN" : "STR");
}

}  // namespace

bool RecordBlocksHaveTheirKinds(TStream& stream, int64_t offset, int32_t locations) {
  const int64_t back = stream.Position();
  stream.SetPosition(offset);
  bool sound = locations >= 0;
  const int64_t blocks = kBlocksBesideLocations + (sound ? locations : 0);
  for (int64_t i = 0; sound && i < blocks; ++i) {
    int64_t length = 0;
    sound = ReadHeaderOfKind(stream, IsTextBlock(i, locations), length);
    stream.Seek(length, TSeekOrigin::soCurrent);
  }
  stream.SetPosition(back);
  return sound;
}

bool BeginsLikeRecord(TStream& stream) {
  const int64_t back = stream.Position();
  int64_t length = 0;
  bool begins = true;
  for (int i = 0; begins && i < 2; ++i) {
    begins = ReadHeaderOfKind(stream, false, length) && length == 4;
    stream.Seek(length, TSeekOrigin::soCurrent);
  }
  begins = begins && ReadHeaderOfKind(stream, true, length);
  stream.SetPosition(back);
  return begins;
}
