// ALSA's simple mixer as the microphone elements of a wave input device's
// mixer: the capture volume (and capture switch) of the microphone or of the
// card's capture element, and the microphone's playback volume.
#include <alsa/asoundlib.h>

#include <cstring>

#include "platform/media/AlsaErrors.h"
#include "platform/media/MixerElement.h"

namespace media {
namespace {

using MixerHandle = std::shared_ptr<snd_mixer_t>;

// One simple-mixer element, seen from either its capture side or its playback side; which side is
// fixed at construction. Each element holds the shared mixer handle, so the mixer stays open while
// any element lives.
class AlsaElement : public MixerElement {
 public:
  AlsaElement(MixerHandle mixer, snd_mixer_elem_t* elem, bool capture)
      : mixer_(std::move(mixer)), elem_(elem), capture_(capture) {
    // The raw range is read once. GetVolume and SetVolume work in this range, and Minimum and
    // Maximum report it.
    if (capture_)
      snd_mixer_selem_get_capture_volume_range(elem_, &min_, &max_);
    else
      snd_mixer_selem_get_playback_volume_range(elem_, &min_, &max_);
    const bool mono = capture_ ? snd_mixer_selem_is_capture_mono(elem_) : snd_mixer_selem_is_playback_mono(elem_);
    // Anything that is not mono is handled as two channels, left and right; further channels are
    // never read or set.
    channels_ = mono ? 1 : 2;
  }

  std::string Name() const override { return snd_mixer_selem_get_name(elem_); }
  int Channels() const override { return channels_; }
  long Minimum() const override { return min_; }
  long Maximum() const override { return max_; }

  bool GetVolume(std::vector<long>& values) override {
    // Handles pending mixer events first, so values changed by another program are seen.
    snd_mixer_handle_events(mixer_.get());
    values.assign(static_cast<size_t>(channels_), 0);
    for (int c = 0; c < channels_; ++c) {
      const auto channel = Channel(c);
      const int err = capture_ ? snd_mixer_selem_get_capture_volume(elem_, channel, &values[c])
                               : snd_mixer_selem_get_playback_volume(elem_, channel, &values[c]);
      if (err < 0) return false;
    }
    return true;
  }

  bool SetVolume(const std::vector<long>& values) override {
    // Fewer values than channels fails before any channel is touched; extra values are ignored.
    if (static_cast<int>(values.size()) < channels_) return false;
    for (int c = 0; c < channels_; ++c) {
      const auto channel = Channel(c);
      const int err = capture_ ? snd_mixer_selem_set_capture_volume(elem_, channel, values[c])
                               : snd_mixer_selem_set_playback_volume(elem_, channel, values[c]);
      // A failure on the right channel leaves the left channel already changed.
      if (err < 0) return false;
    }
    return true;
  }

  bool HasMute() const override {
    return capture_ ? snd_mixer_selem_has_capture_switch(elem_) : snd_mixer_selem_has_playback_switch(elem_);
  }

  bool GetMute(bool& muted) override {
    snd_mixer_handle_events(mixer_.get());
    int on = 1;
    // Only the left switch is read. If the read fails, on stays 1, so muted comes back false and
    // the result is false.
    const int err = capture_ ? snd_mixer_selem_get_capture_switch(elem_, SND_MIXER_SCHN_FRONT_LEFT, &on)
                             : snd_mixer_selem_get_playback_switch(elem_, SND_MIXER_SCHN_FRONT_LEFT, &on);
    muted = on == 0;
    return err >= 0;
  }

  bool SetMute(bool muted) override {
    const int on = muted ? 0 : 1;
    // The _all calls set the switch of every channel, so a single call mutes both sides.
    return (capture_ ? snd_mixer_selem_set_capture_switch_all(elem_, on)
                     : snd_mixer_selem_set_playback_switch_all(elem_, on)) >= 0;
  }

 private:
  // A mono element keeps its value in its first channel.
  snd_mixer_selem_channel_id_t Channel(int c) const {
    return c == 0 ? SND_MIXER_SCHN_FRONT_LEFT : SND_MIXER_SCHN_FRONT_RIGHT;
  }

  MixerHandle mixer_;
  snd_mixer_elem_t* elem_;
  bool capture_;
  long min_ = 0;
  long max_ = 0;
  int channels_ = 1;
};

bool NameHas(snd_mixer_elem_t* elem, const char* part) {
  // A plain, case-sensitive substring test: "Mic" matches "Front Mic" and "Mic Boost", but not
  // "mic".
  return std::strstr(snd_mixer_selem_get_name(elem), part) != nullptr;
}

// The first element that passes test, preferring those whose name has one of
// the words, in the order of the words.
template <class Test>
snd_mixer_elem_t* Find(snd_mixer_t* mixer, std::initializer_list<const char*> words, Test test) {
  // One pass over the elements for each word, so word order wins over element order. Inactive
  // elements are never chosen.
  for (const char* word : words)
    for (snd_mixer_elem_t* e = snd_mixer_first_elem(mixer); e; e = snd_mixer_elem_next(e))
      if (snd_mixer_selem_is_active(e) && test(e) && NameHas(e, word)) return e;
  // No active element that passes test has any of the words in its name, so the first one that
  // passes test is taken.
  for (snd_mixer_elem_t* e = snd_mixer_first_elem(mixer); e; e = snd_mixer_elem_next(e))
    if (snd_mixer_selem_is_active(e) && test(e)) return e;
  return nullptr;
}

}  // namespace

MixerElements OpenAlsaMixer(const std::string& ctlName) {
  MixerElements elements;
  RouteAlsaErrorsToLog();
  snd_mixer_t* raw = nullptr;
  // On any failure the set goes back with no element filled in.
  if (snd_mixer_open(&raw, 0) < 0) return elements;
  // From here on, the handle closes the mixer when its last owner drops it, on the early return
  // below as well.
  MixerHandle mixer(raw, [](snd_mixer_t* m) { snd_mixer_close(m); });
  if (snd_mixer_attach(raw, ctlName.c_str()) < 0 || snd_mixer_selem_register(raw, nullptr, nullptr) < 0 ||
      snd_mixer_load(raw) < 0)
    return elements;

  auto hasCaptureVolume = [](snd_mixer_elem_t* e) { return snd_mixer_selem_has_capture_volume(e) != 0; };
  // Prefers an element whose name has "Capture", then one with "Mic", then any element with a
  // capture volume.
  if (snd_mixer_elem_t* e = Find(raw, {"Capture", "Mic"}, hasCaptureVolume))
    elements.captureMicrophone = std::make_unique<AlsaElement>(mixer, e, true);
  // A monitor volume counts only on an element that is a microphone.
  auto micPlayback = [](snd_mixer_elem_t* e) { return snd_mixer_selem_has_playback_volume(e) && NameHas(e, "Mic"); };
  // micPlayback already requires "Mic", so the fallback pass can find only elements the first pass
  // would.
  if (snd_mixer_elem_t* e = Find(raw, {"Mic"}, micPlayback))
    elements.playbackMicrophone = std::make_unique<AlsaElement>(mixer, e, false);
  // Kept even when no element was found; each element also holds its own reference.
  elements.keepAlive = mixer;
  return elements;
}

}  // namespace media
