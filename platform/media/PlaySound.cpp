// The one voice of the simple sound player: the sound that plays, the thread
// that plays an asynchronous one, and the copy of its samples.
#include "platform/media/PlaySound.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/core/Clock.h"
#include "platform/core/Sync.h"
#include "platform/media/SoundSink.h"
#include "platform/media/WaveConverter.h"

namespace {

// A read-only stream over bytes the caller holds, for the WAVE reader.
class TByteView : public TStream {
 public:
  TByteView(const uint8_t* data, int64_t size) : data_(data), size_(size) {}
  int64_t Read(void* buffer, int64_t count) override {
    const int64_t n = std::max<int64_t>(0, std::min(count, size_ - position_));
    if (n > 0) std::memcpy(buffer, data_ + position_, size_t(n));
    position_ += n;
    return n;
  }
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Seek(int64_t offset, TSeekOrigin origin) override {
    const int64_t base = origin == TSeekOrigin::soBeginning ? 0 : origin == TSeekOrigin::soCurrent ? position_ : size_;
    position_ = std::clamp<int64_t>(base + offset, 0, size_);
    return position_;
  }
  int64_t Size() override { return size_; }
  void SetSize(int64_t) override {}

 private:
  const uint8_t* data_;
  int64_t size_;
  int64_t position_ = 0;
};

struct TSoundCopy {
  std::vector<int16_t> samples;  // interleaved
  int64_t frames = 0;
  int rate = 0;
  int channels = 0;
  unsigned flags = 0;
};

// Reads the image and copies its samples as 16-bit PCM at the file's rate,
// mono or stereo. False for an image that is no readable WAVE sound.
bool CopySound(const void* image, size_t size, TSoundCopy& out) {
  try {
    TByteView view(static_cast<const uint8_t*>(image), int64_t(size));
    TWavReader reader(view);
    if (reader.SampleRate() < 1000 || reader.SampleRate() > 384000 || reader.Channels() < 1) return false;
    out.rate = reader.SampleRate();
    out.channels = std::min(2, reader.Channels());
    // The header may claim more frames than the image holds: never more
    // than one per byte of the image.
    const int bytesPerFrame = std::max(1, reader.Channels() * reader.BitsPerSample() / 8);
    const int64_t most = std::min<int64_t>(reader.FrameCount(), int64_t(size) / bytesPerFrame);
    TWaveConverter converter(&reader, out.rate, out.channels, 16);
    out.samples.resize(size_t(most * out.channels));
    out.frames = converter.Convert(reinterpret_cast<uint8_t*>(out.samples.data()), int(most));
    out.samples.resize(size_t(out.frames * out.channels));
    return true;
  } catch (const Exception&) {
    return false;
  }
}

class TVoice {
 public:
  ~TVoice() { Stop(); }

  bool Play(TSoundCopy sound) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (playing_ && (sound.flags & SND_NOSTOP)) return false;
    }
    Stop();
    std::unique_lock<std::mutex> lock(mutex_);
    ChooseSink();
    stop_ = false;
    lock.unlock();
    // Opened and logged on the caller's thread, so the start is in place
    // when the call returns.
    if (!sink_->Open(sound.rate, sound.channels)) return true;  // no device: silence
    Log(sound, TSoundEventKind::Start, sound.frames);
    lock.lock();
    playing_ = true;
    if (sound.flags & SND_ASYNC) {
      TClockThreadReservation reservation;
      thread_ = std::thread([this, s = std::move(sound), r = std::move(reservation)]() mutable {
        TClockThreadScope scope(std::move(r), "sound voice");
        Run(s);
      });
      return true;
    }
    lock.unlock();
    sound.flags &= ~unsigned(SND_LOOP);  // a looping sound that never returns would hang the caller
    Run(sound);
    return true;
  }

  // Stops the sound that plays and waits until its thread has ended.
  void Stop() {
    std::thread ending;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
      changed_.NotifyAll();
      ending = std::move(thread_);
    }
    if (ending.joinable()) ending.join();
  }

  bool Playing() {
    std::lock_guard<std::mutex> lock(mutex_);
    return playing_;
  }

  void UseSink(std::unique_ptr<media::SoundSink> sink) {
    Stop();
    std::lock_guard<std::mutex> lock(mutex_);
    sink_ = std::move(sink);
  }

  std::vector<TSoundEvent> Recording() {
    std::lock_guard<std::mutex> lock(mutex_);
    return media::RecordedSoundEvents(sink_.get());
  }

 private:
  void ChooseSink() {
    if (sink_) return;
    const char* record = std::getenv("LARKSPUR_SOUND_RECORD");
    sink_ = record && *record ? media::MakeRecordingSoundSink(record) : media::MakeAlsaSoundSink();
  }

  // False once a stop was asked for; waits until deadline (0: no wait).
  bool Wait(uint64_t deadline) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (deadline != 0) changed_.WaitUntil(lock, deadline, [this] { return stop_; }, "sound playing");
    return !stop_;
  }

  void Log(const TSoundCopy& sound, TSoundEventKind kind, int64_t frames) {
    sink_->Log({NowMs(), kind, sound.flags, frames, sound.rate});
  }

  // Plays the opened sound to its end or until stopped.
  void Run(const TSoundCopy& sound) {
    media::SoundSink* sink = sink_.get();
    bool stopped = false;
    int64_t played = 0;
    const auto wait = [this](uint64_t deadline) { return Wait(deadline); };
    do {
      played += sink->Write(sound.samples.data(), sound.frames, wait);
      stopped = !Wait(0);
    } while (!stopped && (sound.flags & SND_LOOP) && sound.frames > 0);
    sink->Close(!stopped);
    Log(sound, stopped ? TSoundEventKind::Stop : TSoundEventKind::End, played);
    std::lock_guard<std::mutex> lock(mutex_);
    playing_ = false;
  }

  std::mutex mutex_;
  TClockCondition changed_{"sound voice"};
  std::unique_ptr<media::SoundSink> sink_;
  std::thread thread_;
  bool playing_ = false;
  bool stop_ = false;
};

TVoice& Voice() {
  static TVoice voice;
  return voice;
}

}  // namespace

bool PlaySoundImage(const void* image, size_t size, unsigned flags) {
  if (image == nullptr || size == 0) {
    Voice().Stop();
    return true;
  }
  TSoundCopy sound;
  if (!CopySound(image, size, sound)) return false;
  sound.flags = flags;
  return Voice().Play(std::move(sound));
}

bool sndPlaySoundA(const char* sound, unsigned flags) {
  if (sound == nullptr) return PlaySoundImage(nullptr, 0, flags);
  if (!(flags & SND_MEMORY)) return false;
  if (std::memcmp(sound, "RIFF", 4) != 0) return false;
  uint32_t riffSize;
  std::memcpy(&riffSize, sound + 4, 4);
  return PlaySoundImage(sound, size_t(riffSize) + 8, flags);
}

bool SoundPlaying() { return Voice().Playing(); }

void SetSoundRecorder(const std::string& path) { Voice().UseSink(media::MakeRecordingSoundSink(path)); }

void SetSoundDevice() { Voice().UseSink(media::MakeAlsaSoundSink()); }

std::vector<TSoundEvent> SoundRecording() { return Voice().Recording(); }
