// Reading sound from RIFF WAVE files: integer PCM of 8, 16, 24 or 32 bits
// and IEEE float of 32 or 64 bits, plain or in the extensible format, any
// number of channels. The header is read at once; the samples are read in
// runs of frames as the caller needs them, so a long file costs no memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Stream.h"

class TWavReader {
 public:
  // Reads the header from stream (left at its current position) and stops
  // at the first sample. A stream that is not a WAVE file of a kind above
  // raises EReadError with a message that says what is wrong. The reader
  // does not own the stream.
  explicit TWavReader(TStream& stream);

  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  int BitsPerSample() const { return bits_; }
  bool IsFloat() const { return float_; }
  // Whole frames in the file's sample data.
  int64_t FrameCount() const { return frameCount_; }
  int64_t FramesLeft() const { return frameCount_ - framesRead_; }

  // Reads up to frames frames as interleaved floats in -1..1 (channels
  // values per frame); returns the frames read, 0 at the end. A file whose
  // data ends early reads as if it ended there.
  int ReadFrames(float* out, int frames);

 private:
  void ReadFormat(int64_t chunkSize);
  float DecodeSample(const uint8_t* p) const;

  TStream& stream_;
  int sampleRate_ = 0;
  int channels_ = 0;
  int bits_ = 0;
  bool float_ = false;
  int blockAlign_ = 0;
  int64_t frameCount_ = 0;
  int64_t framesRead_ = 0;
  std::vector<uint8_t> bytes_;  // raw frames of the last read
};

// A WAV file opened for reading: the file stream and the reader over it.
struct TWavFile {
  // Raises EFOpenError when the file cannot be opened, EReadError when it is
  // not a readable WAVE file.
  explicit TWavFile(const std::string& path);
  std::unique_ptr<TFileStream> stream;
  std::unique_ptr<TWavReader> reader;
};
