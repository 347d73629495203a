/*
 * Provides wave input devices that read a WAV file instead of a sound card. A FileDevice holds the
 * path, the pace and one FileGain. Each open makes a FileCapture that opens the file afresh and
 * converts it to the requested format. Each mixer open makes a FileGainElement on the same
 * FileGain, so volume and mute changes reach captures that are already running. In real-time pace
 * Read waits until the clock says the requested frames are due; in fast pace it returns at once.
 */
#include "platform/media/WaveInFileDevice.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/core/Clock.h"
#include "platform/core/Sync.h"
#include "platform/media/WaveConverter.h"
#include "platform/media/WaveInDevices.h"

namespace media {
namespace {

// The file device's own input volume, which the mixer sets and the capture
// thread applies: 0..65535 per channel, and a mute.
struct FileGain {
  std::atomic<long> volume[2] = {65535, 65535};
  std::atomic<bool> muted{false};
  // Example: a volume of 32768 gives a scale of about 0.5; a mute gives 0 whatever the volume.
  float Scale(int channel) const { return muted ? 0.0f : static_cast<float>(volume[channel]) / 65535.0f; }
};

class FileGainElement : public MixerElement {
 public:
  explicit FileGainElement(std::shared_ptr<FileGain> gain) : gain_(std::move(gain)) {}
  std::string Name() const override { return "Capture"; }
  int Channels() const override { return 2; }
  long Minimum() const override { return 0; }
  long Maximum() const override { return 65535; }
  bool GetVolume(std::vector<long>& values) override {
    values = {gain_->volume[0], gain_->volume[1]};
    return true;
  }
  bool SetVolume(const std::vector<long>& values) override {
    if (values.size() < 2) return false;
    // Only the first two values are used, and each is clamped to 0..65535.
    for (int c = 0; c < 2; ++c) gain_->volume[c] = std::clamp(values[c], 0L, 65535L);
    return true;
  }
  bool HasMute() const override { return true; }
  bool GetMute(bool& muted) override {
    muted = gain_->muted;
    return true;
  }
  bool SetMute(bool muted) override {
    gain_->muted = muted;
    return true;
  }

 private:
  std::shared_ptr<FileGain> gain_;
};

class FileCapture : public CaptureSource {
 public:
  FileCapture(std::string path, TWaveFilePace pace, std::shared_ptr<FileGain> gain)
      : path_(std::move(path)), pace_(pace), gain_(std::move(gain)) {}

  MMRESULT Open(const WAVEFORMATEX& format) override {
    try {
      // The file is reopened at every Open, so each open plays from the beginning.
      file_.emplace(path_);
    } catch (const Exception&) {
      return MMSYSERR_ERROR;
    }
    rate_ = static_cast<int>(format.nSamplesPerSec);
    // The converter reads from the file and produces frames at the opened rate, channel count and
    // sample size.
    converter_ = std::make_unique<TWaveConverter>(file_->reader.get(), rate_, format.nChannels,
                                                  format.wBitsPerSample);
    return MMSYSERR_NOERROR;
  }

  void Close() override {
    converter_.reset();
    file_.reset();
  }

  // The stream keeps reading a paced source even when no buffers are queued.
  bool Paced() const override { return pace_ == TWaveFilePace::RealTime; }

  void Start() override {
    startMs_ = NowMs();
    sinceStart_ = 0;
  }
  void Stop() override {}

  int Read(uint8_t* out, int frames) override {
    if (pace_ == TWaveFilePace::RealTime) {
      // The frames are ready when the last of them would have been heard.
      const uint64_t due = startMs_ + static_cast<uint64_t>((sinceStart_ + frames) * 1000 / rate_);
      for (uint64_t now = NowMs(); now < due; now = NowMs())
        if (wake_.WaitFor(static_cast<uint32_t>(due - now)) == wrSignaled) return 0;
    }
    // The gain is read again for every chunk, so a mixer change takes effect on the next chunk.
    converter_->SetGain(gain_->Scale(0), gain_->Scale(1));
    converter_->Convert(out, frames);
    sinceStart_ += frames;
    return frames;
  }

  void Wake() override { wake_.SetEvent(); }

 private:
  std::string path_;
  TWaveFilePace pace_;
  std::shared_ptr<FileGain> gain_;
  std::optional<TWavFile> file_;
  std::unique_ptr<TWaveConverter> converter_;
  int rate_ = 11025;
  uint64_t startMs_ = 0;
  int64_t sinceStart_ = 0;  // frames delivered since Start
  TEvent wake_{false, false};
};

class FileDevice : public WaveInDevice {
 public:
  FileDevice(std::string path, TWaveFilePace pace) : path_(std::move(path)), pace_(pace) {}
  std::string Name() const override {
    const size_t slash = path_.find_last_of('/');
    // Example: "/tmp/sounds/take.wav" is named "WAV file take.wav"; a path without a slash is used
    // whole.
    return "WAV file " + (slash == std::string::npos ? path_ : path_.substr(slash + 1));
  }
  std::unique_ptr<CaptureSource> MakeSource() const override {
    return std::make_unique<FileCapture>(path_, pace_, gain_);
  }
  MixerElements OpenMixer() const override {
    MixerElements elements;
    elements.captureMicrophone = std::make_unique<FileGainElement>(gain_);
    return elements;
  }

 private:
  std::string path_;
  TWaveFilePace pace_;
  // Shared with every capture and mixer element made from this device.
  std::shared_ptr<FileGain> gain_ = std::make_shared<FileGain>();
};

}  // namespace

std::unique_ptr<WaveInDevice> MakeFileDeviceFromEnvironment() {
  const char* path = std::getenv("LARKSPUR_WAVE_IN");
  // An unset or empty variable adds no device.
  if (path == nullptr || *path == '\0') return nullptr;
  const char* pace = std::getenv("LARKSPUR_WAVE_IN_PACE");
  // Any pace other than "fast", including none, means real time.
  const bool fast = pace != nullptr && std::string(pace) == "fast";
  return std::make_unique<FileDevice>(path, fast ? TWaveFilePace::AsFastAsTaken : TWaveFilePace::RealTime);
}

}  // namespace media

unsigned WaveInAddFileDevice(const std::string& path, TWaveFilePace pace) {
  return media::WaveInDevices::Instance().AddTestDevice(std::make_unique<media::FileDevice>(path, pace));
}

void WaveInRemoveFileDevices() { media::WaveInDevices::Instance().RemoveTestDevices(); }
