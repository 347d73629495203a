/*
 * Feeds a wave input device from a WAV file. Convert walks the output frames, maps each one to an
 * input position with exact integer arithmetic and interpolates between the two neighbouring input
 * frames through Input. Have pulls runs of kReadFrames frames from the reader and keeps a sliding
 * buffer of them, already mixed to the target channel count. Store applies the clamp and quantises
 * each value.
 */
#include "platform/media/WaveConverter.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kReadFrames = 1024;
}

// Out-of-range settings are coerced rather than refused: a rate below 1 becomes 1, any channel
// count but 2 becomes 1, any bit size but 8 becomes 16.
TWaveConverter::TWaveConverter(TWavReader* reader, int rate, int channels, int bits)
    : reader_(reader), rate_(std::max(rate, 1)), channels_(channels == 2 ? 2 : 1), bits_(bits == 8 ? 8 : 16) {
  // A 44100-frame file at 44100 Hz makes 22050 target frames at 22050 Hz.
  if (reader_) soundFrames_ = reader_->FrameCount() * rate_ / reader_->SampleRate();
}

bool TWaveConverter::Have(int64_t index) {
  if (!reader_) return false;
  const int64_t bufferFrames = static_cast<int64_t>(buffer_.size()) / channels_;
  // Only forward access is possible: frames before bufferStart_ are gone, and asking for them
  // returns false.
  if (index < bufferStart_ + bufferFrames) return index >= bufferStart_;
  // Keep the frame before index (the pair being interpolated) and drop the
  // older ones.
  const int64_t drop = std::clamp<int64_t>(index - 1 - bufferStart_, 0, bufferFrames);
  buffer_.erase(buffer_.begin(), buffer_.begin() + drop * channels_);
  bufferStart_ += drop;
  const int in = reader_->Channels();
  readBuffer_.resize(static_cast<size_t>(kReadFrames) * in);
  while (bufferStart_ + static_cast<int64_t>(buffer_.size()) / channels_ <= index) {
    const int got = reader_->ReadFrames(readBuffer_.data(), kReadFrames);
    if (got == 0) return false;
    for (int f = 0; f < got; ++f) {
      const float* frame = &readBuffer_[static_cast<size_t>(f) * in];
      // Mono averages every input channel; stereo takes the first two channels, copies a mono
      // input to both and drops any further channels.
      if (channels_ == 1) {
        float sum = 0.0f;
        for (int c = 0; c < in; ++c) sum += frame[c];
        buffer_.push_back(sum / static_cast<float>(in));
      } else {
        buffer_.push_back(frame[0]);
        buffer_.push_back(in > 1 ? frame[1] : frame[0]);
      }
    }
  }
  return true;
}

float TWaveConverter::Input(int64_t index, int channel) {
  if (!Have(index)) return 0.0f;
  return buffer_[static_cast<size_t>(index - bufferStart_) * channels_ + channel];
}

void TWaveConverter::Store(uint8_t*& out, float value) const {
  value = std::clamp(value, -1.0f, 1.0f);
  if (bits_ == 8) {
    *out++ = static_cast<uint8_t>(std::clamp(std::lround(value * 128.0f) + 128, 0L, 255L));
  } else {
    // Full scale 1.0 gives 32768, clamped to 32767; in 8 bits, 1.0 gives 256, clamped to 255.
    const long v = std::clamp(std::lround(value * 32768.0f), -32768L, 32767L);
    *out++ = static_cast<uint8_t>(v & 0xFF);
    *out++ = static_cast<uint8_t>((v >> 8) & 0xFF);
  }
}

int TWaveConverter::Convert(uint8_t* out, int frames) {
  int fromFile = 0;
  const int64_t inRate = reader_ ? reader_->SampleRate() : rate_;
  for (int f = 0; f < frames; ++f, ++produced_) {
    if (produced_ >= soundFrames_) {
      for (int c = 0; c < channels_; ++c) Store(out, 0.0f);
      continue;
    }
    ++fromFile;
    // Output frame j sits at input position j * inRate / rate, kept exact.
    const int64_t scaled = produced_ * inRate;
    // From 22050 Hz to 44100 Hz, output frame 3 gives scaled 66150, index 1 and frac 0.5.
    const int64_t index = scaled / rate_;
    const float frac = static_cast<float>(scaled % rate_) / static_cast<float>(rate_);
    for (int c = 0; c < channels_; ++c) {
      const float a = Input(index, c);
      // An exact hit does not read the next frame, so the file's last frame needs no successor.
      const float b = frac > 0.0f ? Input(index + 1, c) : 0.0f;
      Store(out, (a + (b - a) * frac) * gain_[c]);
    }
  }
  return fromFile;
}
