// Where the one voice of PlaySound.h sends its samples: the sound device or
// the recorder. Internal to platform/media.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/media/PlaySound.h"

namespace media {

class SoundSink {
 public:
  virtual ~SoundSink() = default;
  // Called with the voice's lock released. False: no device (silence).
  virtual bool Open(int rate, int channels) = 0;
  // Plays frames interleaved 16-bit frames, paced in real or clock time,
  // and returns the frames played. wait(deadline) waits until the NowMs()
  // deadline (0: not at all) and returns false once a stop was asked for:
  // the sink then returns early.
  virtual int64_t Write(const int16_t* samples, int64_t frames,
                        const std::function<bool(uint64_t deadline)>& wait) = 0;
  // Lets what was written play out (true) or drops it (false), then closes.
  virtual void Close(bool drain) = 0;
  virtual void Log(const TSoundEvent&) {}
};

std::unique_ptr<SoundSink> MakeAlsaSoundSink();
std::unique_ptr<SoundSink> MakeRecordingSoundSink(const std::string& path);
// The events of the recorder sink (empty for another sink).
std::vector<TSoundEvent> RecordedSoundEvents(SoundSink* sink);

}  // namespace media
