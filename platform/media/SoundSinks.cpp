// The two sinks of the sound voice: ALSA's "default" playback device and the
// recorder that tests and headless runs use instead.
#include <alsa/asoundlib.h>

#include <cstdio>
#include <mutex>

#include "platform/core/Clock.h"
#include "platform/media/AlsaErrors.h"
#include "platform/media/SoundSink.h"

namespace media {
namespace {

// About 20 ms per period keeps a stop prompt and the sound's start close to
// the click that asked for it.
constexpr unsigned kLatencyMicros = 40000;
// At 44100 Hz a period is 44100 * 20 / 1000 = 882 frames. Both sinks write and pace their sound in
// periods of this length.
constexpr int64_t kPeriodMs = 20;

class AlsaSoundSink : public SoundSink {
 public:
  // Drops whatever is still buffered rather than letting it play out.
  ~AlsaSoundSink() override { AlsaSoundSink::Close(false); }

  bool Open(int rate, int channels) override {
    channels_ = channels;
    rate_ = rate;
    RouteAlsaErrorsToLog();
    // pcm_ is reset to null on failure so that Close and the destructor do nothing.
    if (snd_pcm_open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) {
      pcm_ = nullptr;
      return false;
    }
    // Allows ALSA to resample (the 1) and asks for 40 ms of buffering. On failure the handle is
    // closed and pcm_ becomes null.
    if (snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED,
                           unsigned(channels), unsigned(rate), 1, kLatencyMicros) < 0) {
      Close(false);
      return false;
    }
    return true;
  }

  int64_t Write(const int16_t* samples, int64_t frames,
                const std::function<bool(uint64_t)>& wait) override {
    const int64_t period = std::max<int64_t>(1, rate_ * kPeriodMs / 1000);
    int64_t done = 0;
    // wait(0) does not block. It only reports whether a stop was asked for, so a stop takes effect
    // within one period.
    while (done < frames && wait(0)) {
      const int64_t chunk = std::min(period, frames - done);
      // Samples are interleaved, so frame done starts at sample done * channels_.
      snd_pcm_sframes_t put = snd_pcm_writei(pcm_, samples + done * channels_, snd_pcm_uframes_t(chunk));
      if (put < 0) {
        // After an underrun or suspend the same chunk is retried. If recovery fails, the frames
        // written so far are returned.
        if (snd_pcm_recover(pcm_, int(put), 1) < 0) break;
        continue;
      }
      // writei may take fewer frames than asked; the loop carries on from there.
      done += put;
    }
    return done;
  }

  void Close(bool drain) override {
    if (!pcm_) return;
    if (drain)
      snd_pcm_drain(pcm_);
    else
      snd_pcm_drop(pcm_);
    snd_pcm_close(pcm_);
    pcm_ = nullptr;
  }

 private:
  snd_pcm_t* pcm_ = nullptr;
  int channels_ = 1;
  int rate_ = 44100;
};

class RecordingSoundSink : public SoundSink {
 public:
  // With an empty path, or a file that fails to open, events are kept in memory only.
  explicit RecordingSoundSink(std::string path) : path_(std::move(path)) {
    if (!path_.empty()) file_ = std::fopen(path_.c_str(), "w");
  }
  ~RecordingSoundSink() override {
    if (file_) std::fclose(file_);
  }

  bool Open(int rate, int) override {
    rate_ = rate;
    return true;
  }

  // Takes as long as the sound in clock time, period by period, so that a
  // stop lands between periods as it would on the device.
  int64_t Write(const int16_t*, int64_t frames, const std::function<bool(uint64_t)>& wait) override {
    const uint64_t start = NowMs();
    const int64_t period = std::max<int64_t>(1, rate_ * kPeriodMs / 1000);
    int64_t done = 0;
    while (done < frames) {
      const int64_t next = std::min(frames, done + period);
      // Each deadline is the end of the next period. For example, at 8000 Hz the period is 160
      // frames, so the first deadline is start + 20 ms. On a stop, done stays at the last finished
      // period.
      if (!wait(start + uint64_t(next * 1000 / rate_))) break;
      done = next;
    }
    return done;
  }

  void Close(bool) override {}

  void Log(const TSoundEvent& event) override {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(event);
    if (!file_) return;
    // Indexed in the order of TSoundEventKind: Start, Stop, End.
    static const char* const kNames[] = {"start", "stop", "end"};
    std::fprintf(file_, "%llu %s flags=%u frames=%lld rate=%d\n", (unsigned long long)event.timeMs,
                 kNames[int(event.kind)], event.flags, (long long)event.frames, event.rate);
    std::fflush(file_);
  }

  std::vector<TSoundEvent> Events() {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
  }

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  int rate_ = 44100;
  std::mutex mutex_;
  std::vector<TSoundEvent> events_;
};

}  // namespace

std::unique_ptr<SoundSink> MakeAlsaSoundSink() { return std::make_unique<AlsaSoundSink>(); }

std::unique_ptr<SoundSink> MakeRecordingSoundSink(const std::string& path) {
  return std::make_unique<RecordingSoundSink>(path);
}

std::vector<TSoundEvent> RecordedSoundEvents(SoundSink* sink) {
  // Any other sink, or null, gives an empty list.
  auto* recorder = dynamic_cast<RecordingSoundSink*>(sink);
  return recorder ? recorder->Events() : std::vector<TSoundEvent>{};
}

}  // namespace media
