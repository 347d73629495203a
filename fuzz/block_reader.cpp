// Fuzz target: tagged blocks and song records read from arbitrary bytes. The
// first byte of each step picks a reader; buffers are exactly as large as the
// reader is told, so a write beyond them is caught.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/catalogue/BlockStream.h"
#include "engine/catalogue/MidiEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMemoryStream stream;
  stream.Write(data, static_cast<int64_t>(size));

  stream.SetPosition(0);
  TMidiEntry entry;
  entry.LoadFromStream(stream);
  if (stream.Position() > stream.Size()) std::abort();

  stream.SetPosition(0);
  size_t step = 0;
  for (int i = 0; i < 64 && stream.Position() < stream.Size(); ++i) {
    const uint8_t pick = data[step++ % size];
    const int64_t before = stream.Position();
    bool read = false;
    switch (pick % 5) {
      case 0: {
        std::string tag;
        int64_t length = 0;
        read = ReadBlockHeader(stream, tag, length);
        if (read && (length < 0 || tag.size() > 7)) std::abort();
        break;
      }
      case 1: {
        std::string text;
        read = ReadStringBlock(stream, text);
        break;
      }
      case 2: {
        std::vector<uint8_t> buffer(pick / 5);
        read = ReadBinaryBlock(stream, buffer.data(), static_cast<int64_t>(buffer.size()));
        break;
      }
      case 3:
        read = SkipBlock(stream);
        break;
      default: {
        TMemoryStream copy;
        try {
          read = CopyBlockToStream(stream, copy);
        } catch (const EReadError&) {
          read = true;
        }
      }
    }
    if (stream.Position() > stream.Size()) std::abort();
    // Only the text and binary readers move on when they fail (past a short
    // or wrongly sized payload); a bad header never moves the stream.
    const bool mayMoveOnFailure = pick % 5 == 1 || pick % 5 == 2;
    if (!read && !mayMoveOnFailure && stream.Position() != before) std::abort();
    if (!read && stream.Position() == before) break;
  }
  return 0;
}
