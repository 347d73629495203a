#include "platform/media/WaveInFileDevice.h"

#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/core/Clock.h"
#include "platform/core/Sync.h"
#include "platform/media/WaveConverter.h"
#include "platform/media/WaveInDevices.h"

namespace media {
namespace {

class FileCapture : public CaptureSource {
 public:
  FileCapture(std::string path, TWaveFilePace pace) : path_(std::move(path)), pace_(pace) {}

  MMRESULT Open(const WAVEFORMATEX& format) override {
    try {
      file_.emplace(path_);
    } catch (const Exception&) {
      return MMSYSERR_ERROR;
    }
    rate_ = static_cast<int>(format.nSamplesPerSec);
    converter_ = std::make_unique<TWaveConverter>(file_->reader.get(), rate_, format.nChannels,
                                                  format.wBitsPerSample);
    return MMSYSERR_NOERROR;
  }

  void Close() override {
    converter_.reset();
    file_.reset();
  }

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
    converter_->Convert(out, frames);
    sinceStart_ += frames;
    return frames;
  }

  void Wake() override { wake_.SetEvent(); }

 private:
  std::string path_;
  TWaveFilePace pace_;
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
    return "WAV file " + (slash == std::string::npos ? path_ : path_.substr(slash + 1));
  }
  std::unique_ptr<CaptureSource> MakeSource() const override {
    return std::make_unique<FileCapture>(path_, pace_);
  }

 private:
  std::string path_;
  TWaveFilePace pace_;
};

}  // namespace

std::unique_ptr<WaveInDevice> MakeFileDeviceFromEnvironment() {
  const char* path = std::getenv("LARKSPUR_WAVE_IN");
  if (path == nullptr || *path == '\0') return nullptr;
  const char* pace = std::getenv("LARKSPUR_WAVE_IN_PACE");
  const bool fast = pace != nullptr && std::string(pace) == "fast";
  return std::make_unique<FileDevice>(path, fast ? TWaveFilePace::AsFastAsTaken : TWaveFilePace::RealTime);
}

}  // namespace media

unsigned WaveInAddFileDevice(const std::string& path, TWaveFilePace pace) {
  return media::WaveInDevices::Instance().AddTestDevice(std::make_unique<media::FileDevice>(path, pace));
}

void WaveInRemoveFileDevices() { media::WaveInDevices::Instance().RemoveTestDevices(); }
