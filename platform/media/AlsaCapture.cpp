// ALSA capture PCMs as wave input devices: "default" first, then every
// capture device of every card through the plug layer ("plughw"), which
// converts rate, channels and sample size to whatever the caller opened.
#include <alsa/asoundlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/media/AlsaErrors.h"
#include "platform/media/WaveInDevices.h"

namespace media {
namespace {

// ALSA errors are negative errno values, so negating one gives a positive offset above
// WAVERR_ALSA_BASE: -EBUSY (-16) becomes WAVERR_ALSA_BASE + 16.
MMRESULT AlsaFailure(int error) { return WAVERR_ALSA_BASE + static_cast<MMRESULT>(-error); }

// A capture source over one named PCM. Start, Stop and Read assume a successful Open; Close resets
// both handles, so it may run more than once.
class AlsaCapture : public CaptureSource {
 public:
  explicit AlsaCapture(std::string pcmName) : pcmName_(std::move(pcmName)) {}
  ~AlsaCapture() override { AlsaCapture::Close(); }

  MMRESULT Open(const WAVEFORMATEX& format) override {
    RouteAlsaErrorsToLog();
    // Non-blocking, so Read gets -EAGAIN instead of sleeping inside ALSA, and can wait on the PCM
    // and the wake descriptor together.
    int err = snd_pcm_open(&pcm_, pcmName_.c_str(), SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK);
    if (err < 0) {
      // Cleared so that a later Close does not pass a handle from a failed open to snd_pcm_close.
      pcm_ = nullptr;
      return AlsaFailure(err);
    }
    // Only two widths are handled: 8-bit samples are unsigned, and every other width is taken as
    // signed 16-bit little-endian.
    const snd_pcm_format_t sampleFormat = format.wBitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
    // Soft resampling on; about 100 ms of buffering in the card.
    err = snd_pcm_set_params(pcm_, sampleFormat, SND_PCM_ACCESS_RW_INTERLEAVED, format.nChannels,
                             format.nSamplesPerSec, 1, 100000);
    if (err < 0) {
      Close();
      // -EINVAL means the plug layer refused this format, so it is reported as a bad format rather
      // than an ALSA failure. The PCM is closed in either case, so a failed Open leaves nothing
      // open.
      return err == -EINVAL ? WAVERR_BADFORMAT : AlsaFailure(err);
    }
    // Wake writes to this eventfd, and WaitReadable polls it next to the PCM's descriptors.
    wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd_ < 0) {
      Close();
      return MMSYSERR_NOMEM;
    }
    return MMSYSERR_NOERROR;
  }

  void Close() override {
    if (pcm_) snd_pcm_close(pcm_);
    pcm_ = nullptr;
    if (wakeFd_ >= 0) close(wakeFd_);
    wakeFd_ = -1;
  }

  bool Paced() const override { return true; }

  void Start() override {
    // Prepare readies the PCM again after a drop in Stop; start begins capture now rather than at
    // the first read.
    snd_pcm_prepare(pcm_);
    snd_pcm_start(pcm_);
  }

  // Drop stops the PCM at once and discards frames not yet read.
  void Stop() override { snd_pcm_drop(pcm_); }

  // Loops until frames arrive, a wake ends the wait (0), or recovery fails (-1). The count is in
  // frames, not bytes.
  int Read(uint8_t* out, int frames) override {
    for (;;) {
      const snd_pcm_sframes_t got = snd_pcm_readi(pcm_, out, static_cast<snd_pcm_uframes_t>(frames));
      if (got > 0) return static_cast<int>(got);
      // Non-blocking mode has no frames yet. The thread waits on the PCM and the wake descriptor
      // and then reads again; a wake ends Read with 0.
      if (got == -EAGAIN || got == 0) {
        if (!WaitReadable()) return 0;
        continue;
      }
      // An overrun (the thread was late) or a suspend: recover and go on.
      if (snd_pcm_recover(pcm_, static_cast<int>(got), 1) < 0) return -1;
      // Recovery leaves the stream prepared, so it is started again here and capture resumes at
      // once.
      snd_pcm_start(pcm_);
    }
  }

  // Adds 1 to the eventfd counter, which makes a current or later poll in WaitReadable see it
  // readable. Several wakes add up, and one read there drains them all.
  void Wake() override {
    if (wakeFd_ >= 0) {
      const uint64_t one = 1;
      [[maybe_unused]] ssize_t n = write(wakeFd_, &one, sizeof one);
    }
  }

 private:
  // Waits until the PCM has frames; false when woken first.
  bool WaitReadable() {
    const int count = snd_pcm_poll_descriptors_count(pcm_);
    // Slot 0 is the wake descriptor, and the PCM's descriptors follow it. A negative count is
    // treated as none.
    std::vector<pollfd> fds(static_cast<size_t>(std::max(count, 0)) + 1);
    fds[0] = {wakeFd_, POLLIN, 0};
    snd_pcm_poll_descriptors(pcm_, fds.data() + 1, static_cast<unsigned>(count));
    // A poll that ends after 500 ms with no event returns true, and Read then simply tries again.
    // An interrupted poll also counts as readable; any other poll error ends the wait the way a
    // wake does.
    if (poll(fds.data(), fds.size(), 500) < 0) return errno == EINTR;
    if (fds[0].revents & POLLIN) {
      uint64_t value;
      // Reading resets the eventfd counter to zero, so one wake ends only one wait.
      [[maybe_unused]] ssize_t n = read(wakeFd_, &value, sizeof value);
      return false;
    }
    return true;
  }

  std::string pcmName_;
  snd_pcm_t* pcm_ = nullptr;
  int wakeFd_ = -1;
};

// A list entry that holds only names and builds a fresh AlsaCapture on each MakeSource, so listing
// devices opens no PCM.
class AlsaDevice : public WaveInDevice {
 public:
  AlsaDevice(std::string name, std::string pcmName, std::string ctlName)
      : name_(std::move(name)), pcmName_(std::move(pcmName)), ctlName_(std::move(ctlName)) {}
  std::string Name() const override { return name_; }
  std::unique_ptr<CaptureSource> MakeSource() const override { return std::make_unique<AlsaCapture>(pcmName_); }
  MixerElements OpenMixer() const override { return OpenAlsaMixer(ctlName_); }

 private:
  std::string name_;
  std::string pcmName_;
  std::string ctlName_;  // the card's control device, for its mixer
};

// The capture devices of one card, named "<card>: <device>".
void AddCardDevices(int card, std::vector<std::unique_ptr<WaveInDevice>>& out) {
  snd_ctl_t* ctl = nullptr;
  // Control device of the card by number: card 1 gives "hw:1".
  const std::string hw = "hw:" + std::to_string(card);
  if (snd_ctl_open(&ctl, hw.c_str(), 0) < 0) return;
  snd_ctl_card_info_t* cardInfo;
  snd_ctl_card_info_alloca(&cardInfo);
  snd_pcm_info_t* pcmInfo;
  snd_pcm_info_alloca(&pcmInfo);
  if (snd_ctl_card_info(ctl, cardInfo) >= 0) {
    const std::string cardName = snd_ctl_card_info_get_name(cardInfo);
    const std::string cardId = snd_ctl_card_info_get_id(cardInfo);
    int device = -1;
    // Starting from -1, snd_ctl_pcm_next_device steps to each PCM device number and sets -1 after
    // the last one.
    while (snd_ctl_pcm_next_device(ctl, &device) >= 0 && device >= 0) {
      snd_pcm_info_set_device(pcmInfo, static_cast<unsigned>(device));
      snd_pcm_info_set_subdevice(pcmInfo, 0);
      snd_pcm_info_set_stream(pcmInfo, SND_PCM_STREAM_CAPTURE);
      if (snd_ctl_pcm_info(ctl, pcmInfo) < 0) continue;  // playback only
      // For a card whose id is "USB", device 0 gives "plughw:CARD=USB,DEV=0" for capture and
      // "hw:CARD=USB" for the mixer.
      out.push_back(std::make_unique<AlsaDevice>(cardName + ": " + snd_pcm_info_get_name(pcmInfo),
                                                 "plughw:CARD=" + cardId + ",DEV=" + std::to_string(device),
                                                 "hw:CARD=" + cardId));
    }
  }
  snd_ctl_close(ctl);
}

}  // namespace

std::vector<std::unique_ptr<WaveInDevice>> FindAlsaCaptureDevices() {
  RouteAlsaErrorsToLog();
  std::vector<std::unique_ptr<WaveInDevice>> devices;
  // The default PCM is always entry 0, even when no card is found; its mixer uses the default
  // control device.
  devices.push_back(std::make_unique<AlsaDevice>("Default capture device", "default", "default"));
  int card = -1;
  while (snd_card_next(&card) >= 0 && card >= 0) AddCardDevices(card, devices);
  return devices;
}

std::unique_ptr<WaveInDevice> MakeAlsaDevice(const std::string& pcmName) {
  // A device for any PCM name, outside the enumerated list. Its mixer is that of the default
  // control device, not that of the PCM's card.
  return std::make_unique<AlsaDevice>("ALSA " + pcmName, pcmName, "default");
}

}  // namespace media
