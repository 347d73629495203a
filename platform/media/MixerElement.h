// What a mixer line's controls act on: a volume of one or more channels
// with its range, and perhaps a mute. The ALSA simple mixer, the WAV-file
// devices' own volume and the synthesizer's gain each provide one.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace media {

class MixerElement {
 public:
  virtual ~MixerElement() = default;
  virtual std::string Name() const = 0;
  // 1 for a mono element (one value sets all channels), else 2.
  virtual int Channels() const = 0;
  virtual long Minimum() const = 0;
  virtual long Maximum() const = 0;
  // Channels() values; false when the element cannot be read now.
  virtual bool GetVolume(std::vector<long>& values) = 0;
  virtual bool SetVolume(const std::vector<long>& values) = 0;
  virtual bool HasMute() const = 0;
  virtual bool GetMute(bool& muted) = 0;
  virtual bool SetMute(bool muted) = 0;
};

// The elements a wave input device's mixer offers; either may be missing.
struct MixerElements {
  std::unique_ptr<MixerElement> captureMicrophone;   // feeds the wave-in destination
  std::unique_ptr<MixerElement> playbackMicrophone;  // the monitor, feeds the speakers
  // Kept alive while the elements are used (an open ALSA mixer).
  std::shared_ptr<void> keepAlive;
};

// The built-in synthesizer's gain (MIDI output device 0) as an element.
std::unique_ptr<MixerElement> MakeSynthesizerElement();
// The elements of ALSA's simple mixer on ctlName ("default", "hw:CARD=id").
MixerElements OpenAlsaMixer(const std::string& ctlName);

}  // namespace media
