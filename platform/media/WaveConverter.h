// Turns the frames of a WAV file into the PCM format a wave input device was
// opened with: channels mixed down or copied up, the rate changed by linear
// interpolation, samples quantised to unsigned 8 or signed 16 bits. After
// the file's last frame it goes on with silence.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/media/WavFile.h"

class TWaveConverter {
 public:
  // reader may be null: then there is only silence. channels 1 or 2, bits 8 or 16.
  TWaveConverter(TWavReader* reader, int rate, int channels, int bits);

  // Writes frames frames of the target format to out and returns how many of
  // them still came from the file (the rest is silence).
  int Convert(uint8_t* out, int frames);
  // Scales the sound of each target channel (1.0: as in the file).
  void SetGain(float first, float second) {
    gain_[0] = first;
    gain_[1] = second;
  }
  // Frames of the target format that the whole file makes.
  int64_t SoundFrames() const { return soundFrames_; }
  bool Finished() const { return produced_ >= soundFrames_; }

 private:
  // Makes input frame index (absolute) readable in buffer_; false past the end.
  bool Have(int64_t index);
  float Input(int64_t index, int channel);
  void Store(uint8_t*& out, float value) const;

  TWavReader* reader_;
  int rate_;
  int channels_;
  int bits_;
  int64_t soundFrames_ = 0;
  int64_t produced_ = 0;         // target frames written so far
  std::vector<float> buffer_;    // input frames mixed to the target channels
  int64_t bufferStart_ = 0;      // input index of buffer_'s first frame
  std::vector<float> readBuffer_;  // one run of raw file frames
  float gain_[2] = {1.0f, 1.0f};
};
