// The built-in synthesizer's gain as a mixer element: its volume is MIDI
// output device 0's volume, and muting it keeps that volume aside and sets
// 0 until it is unmuted.
#include <mutex>

#include "platform/media/MidiOut.h"
#include "platform/media/MixerElement.h"

namespace media {
namespace {

// Device number of the built-in synthesizer; SynthHandle turns it into the handle that the midiOut
// functions are given.
constexpr unsigned kSynthesizer = 0;

// Process-wide: the mute outlives the mixer handles that set it.
struct SynthMute {
  // Guards muted and kept, and holds the device steady across each read-then-write in the methods
  // below.
  std::mutex lock;
  bool muted = false;
  // The kept volume starts at full level on both channels (low word first channel, high word
  // second) and is only read while muted.
  uint32_t kept = 0xFFFFFFFFu;
};

// Function-local static: built on first use and shared by every SynthesizerElement in the process.
SynthMute& Mute() {
  static SynthMute mute;
  return mute;
}

HMIDIOUT SynthHandle() { return reinterpret_cast<HMIDIOUT>(static_cast<uintptr_t>(kSynthesizer)); }

class SynthesizerElement : public MixerElement {
 public:
  std::string Name() const override { return "Synthesizer"; }
  int Channels() const override { return 2; }
  long Minimum() const override { return 0; }
  long Maximum() const override { return 0xFFFF; }

  // While muted, the device sits at 0, so the kept volume is reported instead: a mixer shows the
  // level that unmuting brings back.
  bool GetVolume(std::vector<long>& values) override {
    std::lock_guard<std::mutex> guard(Mute().lock);
    uint32_t volume = Mute().kept;
    if (!Mute().muted && midiOutGetVolume(SynthHandle(), &volume) != MMSYSERR_NOERROR) return false;
    values = {static_cast<long>(volume & 0xFFFF), static_cast<long>(volume >> 16)};
    return true;
  }

  bool SetVolume(const std::vector<long>& values) override {
    if (values.size() < 2) return false;
    // Each channel is masked to 16 bits and packed low word first: {0x8000, 0xFFFF} gives
    // 0xFFFF8000.
    const uint32_t volume = static_cast<uint32_t>(values[0] & 0xFFFF) | static_cast<uint32_t>(values[1] & 0xFFFF) << 16;
    std::lock_guard<std::mutex> guard(Mute().lock);
    // The device stays at 0 while muted; only the kept value changes.
    if (Mute().muted) {
      Mute().kept = volume;  // heard once unmuted
      return true;
    }
    return midiOutSetVolume(SynthHandle(), volume) == MMSYSERR_NOERROR;
  }

  bool HasMute() const override { return true; }

  bool GetMute(bool& muted) override {
    std::lock_guard<std::mutex> guard(Mute().lock);
    muted = Mute().muted;
    return true;
  }

  bool SetMute(bool muted) override {
    std::lock_guard<std::mutex> guard(Mute().lock);
    SynthMute& state = Mute();
    // Asking for the state already held touches nothing, so muting twice cannot overwrite kept
    // with the device's 0.
    if (muted == state.muted) return true;
    if (muted) {
      // Reads the current level into kept before silencing, so unmuting restores exactly it.
      if (midiOutGetVolume(SynthHandle(), &state.kept) != MMSYSERR_NOERROR) return false;
      if (midiOutSetVolume(SynthHandle(), 0) != MMSYSERR_NOERROR) return false;
    } else if (midiOutSetVolume(SynthHandle(), state.kept) != MMSYSERR_NOERROR) {
      return false;
    }
    // The flag changes only after the device calls succeed; on failure the element reports its old
    // state.
    state.muted = muted;
    return true;
  }
};

}  // namespace

std::unique_ptr<MixerElement> MakeSynthesizerElement() { return std::make_unique<SynthesizerElement>(); }

}  // namespace media
