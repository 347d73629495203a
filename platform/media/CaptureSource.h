// Where an open wave input device gets its sound: an ALSA capture PCM or a
// WAV file. The device's capture thread makes every call except Wake, which
// any thread may make to cut a waiting Read short.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/media/MixerElement.h"
#include "platform/media/WaveIn.h"

namespace media {

class CaptureSource {
 public:
  virtual ~CaptureSource() = default;

  // Opens the source for format (PCM, 1 or 2 channels, 8 or 16 bits); called
  // by the opening thread before the capture thread exists.
  virtual MMRESULT Open(const WAVEFORMATEX& format) = 0;
  // Called after the capture thread has ended.
  virtual void Close() = 0;

  // True when sound arrives in real time whether or not a buffer waits for it
  // (it is then dropped, as a card's would be); false when the source makes
  // sound only when asked, so the device waits for a buffer before reading.
  virtual bool Paced() const = 0;

  virtual void Start() = 0;
  virtual void Stop() = 0;
  // Reads up to frames frames of the opened format into out. Returns the
  // frames read (0 when woken early), or -1 when the source has failed for
  // good (a card unplugged).
  virtual int Read(uint8_t* out, int frames) = 0;
  virtual void Wake() = 0;
};

// What the device list knows of one wave input device.
class WaveInDevice {
 public:
  virtual ~WaveInDevice() = default;
  virtual std::string Name() const = 0;
  virtual std::unique_ptr<CaptureSource> MakeSource() const = 0;
  // The microphone elements of the device's mixer.
  virtual MixerElements OpenMixer() const = 0;
};

}  // namespace media
