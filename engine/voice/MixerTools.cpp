/*
 * Reads and sets the microphone's volume and the mute of the synthesizer line through the system
 * mixer. Each public function opens the mixer device for its own call through OpenMixer, which
 * closes it on return. MicrophoneVolume finds the destination line, then its microphone source,
 * then that source's volume control, and reads the current values. Levels cross the interface
 * packed, 0-255 per channel, scaled to and from the control's bounds.
 */
#include "engine/voice/MixerTools.h"

#include <cstdint>
#include <vector>

#include "platform/media/Mixer.h"

namespace {

// A mixer device opened for the length of one call.
class OpenMixer {
 public:
  // A negative device or a failed open leaves the handle null; callers check IsOpen before any
  // query.
  explicit OpenMixer(int device) {
    if (device < 0 || mixerOpen(&handle_, static_cast<unsigned>(device), 0, 0, MIXER_OBJECTF_MIXER) != MMSYSERR_NOERROR)
      handle_ = nullptr;
  }
  ~OpenMixer() {
    if (handle_) mixerClose(handle_);
  }
  OpenMixer(const OpenMixer&) = delete;
  OpenMixer& operator=(const OpenMixer&) = delete;

  bool IsOpen() const { return handle_ != nullptr; }
  HMIXEROBJ Object() const { return reinterpret_cast<HMIXEROBJ>(handle_); }

  bool LineByType(uint32_t componentType, MIXERLINEA& line) const {
    // The struct is cleared and sized on each call because the mixer reads cbStruct. The component
    // type picks which line is returned.
    line = MIXERLINEA{};
    line.cbStruct = sizeof line;
    line.dwComponentType = componentType;
    return mixerGetLineInfoA(Object(), &line, MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_COMPONENTTYPE) ==
           MMSYSERR_NOERROR;
  }

  // The first microphone source of the destination; without one the last
  // source looked at, or the destination itself when it has no sources.
  bool MicrophoneOf(uint32_t destinationType, MIXERLINEA& line) const {
    MIXERLINEA destination;
    if (!LineByType(destinationType, destination)) return false;
    line = destination;
    for (uint32_t s = 0; s < destination.cConnections; ++s) {
      MIXERLINEA source{};
      source.cbStruct = sizeof source;
      // Sources are addressed by the destination's index together with a source index from 0 to
      // cConnections-1.
      source.dwDestination = destination.dwDestination;
      source.dwSource = s;
      if (mixerGetLineInfoA(Object(), &source, MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_SOURCE) != MMSYSERR_NOERROR)
        break;
      line = source;
      if (source.dwComponentType == MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE) break;
    }
    return true;
  }

  bool Control(const MIXERLINEA& line, uint32_t controlType, MIXERCONTROLA& control) const {
    control = MIXERCONTROLA{};
    control.cbStruct = sizeof control;
    MIXERLINECONTROLSA query{};
    query.cbStruct = sizeof query;
    query.dwLineID = line.dwLineID;
    query.dwControlType = controlType;
    // Asks for exactly one control of the given type; the mixer fills control through pamxctrl.
    query.cControls = 1;
    query.cbmxctrl = sizeof control;
    query.pamxctrl = &control;
    return mixerGetLineControlsA(Object(), &query, MIXER_OBJECTF_HMIXER | MIXER_GETLINECONTROLSF_ONEBYTYPE) ==
           MMSYSERR_NOERROR;
  }

  // Reads (or writes) the values of one control, one per channel.
  bool Values(const MIXERCONTROLA& control, std::vector<uint32_t>& values, bool write) const {
    MIXERCONTROLDETAILS details{};
    details.cbStruct = sizeof details;
    details.dwControlID = control.dwControlID;
    // The caller sizes values beforehand, and that size sets how many channels are read or
    // written.
    details.cChannels = static_cast<uint32_t>(values.size());
    details.cbDetails = sizeof(uint32_t);
    details.paDetails = values.data();
    const uint32_t flags = MIXER_OBJECTF_HMIXER;
    return (write ? mixerSetControlDetails(Object(), &details, flags) : mixerGetControlDetailsA(Object(), &details, flags)) ==
           MMSYSERR_NOERROR;
  }

 private:
  HMIXER handle_ = nullptr;
};

// The microphone's volume control with its channel count; false where a
// level could not be computed (no line, no control, no channel or no range).
bool MicrophoneVolume(const OpenMixer& mixer, bool waveIn, MIXERCONTROLA& control, std::vector<uint32_t>& values) {
  MIXERLINEA line;
  const uint32_t destination = waveIn ? MIXERLINE_COMPONENTTYPE_DST_WAVEIN : MIXERLINE_COMPONENTTYPE_DST_SPEAKERS;
  if (!mixer.IsOpen() || !mixer.MicrophoneOf(destination, line)) return false;
  if (!mixer.Control(line, MIXERCONTROL_CONTROLTYPE_VOLUME, control)) return false;
  // A uniform control holds one value for all channels, so only one is read.
  const uint32_t channels = (control.fdwControl & MIXERCONTROL_CONTROLF_UNIFORM) ? 1 : line.cChannels;
  // Requiring maximum above minimum keeps range positive for the divisions in GetMicrophoneVolume
  // and SetMicrophoneVolume.
  if (channels == 0 || control.Bounds.lMaximum <= control.Bounds.lMinimum) return false;
  values.assign(channels, 0);
  return mixer.Values(control, values, false);
}

}  // namespace

// For example, 0x00FF0080 gives (255 + 128) * 50 / 255 = 75.
int MixerValueToPercent(int packed) { return ((packed >> 16) + (packed & 0xFF)) * 50 / 255; }

int PercentToMixerValue(int percent) {
  // 50 percent gives 127, packed as 0x007F007F.
  const int v = percent * 255 / 100;
  return v | v << 16;
}

int GetMicrophoneVolume(int mixerDevice, bool waveIn) {
  OpenMixer mixer(mixerDevice);
  MIXERCONTROLA control;
  std::vector<uint32_t> values;
  if (!MicrophoneVolume(mixer, waveIn, control, values)) return -1;
  const int64_t low = control.Bounds.lMinimum;
  const int64_t range = static_cast<int64_t>(control.Bounds.lMaximum) - low;
  // The product is taken in 64 bits. With bounds 0..65535, a value of 32768 gives 32768 * 255 /
  // 65535 = 127.
  auto level = [&](uint32_t value) { return static_cast<int>((static_cast<int64_t>(value) - low) * 255 / range); };
  // The last channel goes to the low bits and the first to bits 16 and up. With one channel, both
  // come from the same value.
  return level(values.back()) | level(values.front()) << 16;
}

void SetMicrophoneVolume(int mixerDevice, bool waveIn, int packed) {
  OpenMixer mixer(mixerDevice);
  MIXERCONTROLA control;
  std::vector<uint32_t> values;
  if (!MicrophoneVolume(mixer, waveIn, control, values)) return;
  const int64_t low = control.Bounds.lMinimum;
  const int64_t range = static_cast<int64_t>(control.Bounds.lMaximum) - low;
  // Bits 16-23 are scaled back into the bounds; with bounds 0..65535, level 255 gives 65535.
  values.front() = static_cast<uint32_t>(((packed >> 16) & 0xFF) * range / 255 + low);
  // With more than two channels, those in the middle keep the values MicrophoneVolume just read.
  if (values.size() > 1) values.back() = static_cast<uint32_t>(low + range * (packed & 0xFF) / 255);
  mixer.Values(control, values, true);
}

void SetSynthesizerMute(int mixerDevice, bool mute) {
  OpenMixer mixer(mixerDevice);
  MIXERLINEA line;
  MIXERCONTROLA control;
  if (!mixer.IsOpen() || !mixer.LineByType(MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER, line) ||
      !mixer.Control(line, MIXERCONTROL_CONTROLTYPE_MUTE, control))
    return;
  // A line that reports no channels still gets one value, so front and back exist.
  std::vector<uint32_t> values(line.cChannels == 0 ? 1 : line.cChannels, 0);
  if (!mixer.Values(control, values, false)) return;
  // Only the first and last channels change; any between keep the values read above, which is why
  // the read comes first.
  values.front() = mute ? 1 : 0;
  values.back() = mute ? 1 : 0;
  mixer.Values(control, values, true);
}
