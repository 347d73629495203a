// The WAV reader and the converter behind the WAV-file input devices, on
// arbitrary bytes: a header that is refused must raise EReadError, and one
// that is taken must read and convert without touching memory it should not.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Stream.h"
#include "platform/media/WaveConverter.h"
#include "platform/media/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMemoryStream stream;
  if (size > 0) stream.WriteBuffer(data, static_cast<int64_t>(size));
  stream.SetPosition(0);
  try {
    TWavReader reader(stream);
    // Two targets that exercise channel mixing both ways and a rate change.
    const int rate = 1 + static_cast<int>(size % 48000);
    TWaveConverter converter(&reader, rate, 1 + static_cast<int>(size & 1), (size & 2) ? 8 : 16);
    std::vector<uint8_t> out(4 * 512);
    for (int run = 0; run < 64 && !converter.Finished(); ++run) converter.Convert(out.data(), 512);
  } catch (const EReadError&) {
  }
  return 0;
}
