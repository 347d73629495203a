/*
 * Reads RIFF WAVE sound through a TStream the reader does not own. The constructor checks the RIFF
 * and WAVE tags, walks the chunks, parses "fmt " through ReadFormat and stops at the "data" chunk
 * with the stream on its first sample byte. ReadFrames then reads whole frames of blockAlign_
 * bytes on demand into bytes_, and DecodeSample turns each channel's bytes into a float. TWavFile
 * pairs an owned file stream with a reader over it.
 */
#include "platform/media/WavFile.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// Upper bound on channels so a hostile header cannot ask for huge frames.
constexpr int kMaxChannels = 64;

// Little-endian, as every RIFF field is; the file's byte order does not depend on the host's.
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

[[noreturn]] void Fail(const std::string& why) { throw EReadError("Not a readable WAVE file: " + why); }

}  // namespace

TWavReader::TWavReader(TStream& stream) : stream_(stream) {
  uint8_t riff[12];
  // The 12-byte RIFF header is "RIFF", a 32-bit size that is not used, then "WAVE".
  if (stream_.Read(riff, 12) != 12) Fail("too short");
  if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
    Fail("no RIFF WAVE header");

  bool haveFormat = false;
  for (;;) {
    uint8_t head[8];
    if (stream_.Read(head, 8) != 8) Fail(haveFormat ? "no sample data" : "no format chunk");
    // The unsigned 32-bit chunk size is held in 64 bits so the pad and seek arithmetic cannot
    // overflow.
    const int64_t size = Le32(head + 4);
    if (std::memcmp(head, "fmt ", 4) == 0) {
      ReadFormat(size);
      haveFormat = true;
    } else if (std::memcmp(head, "data", 4) == 0) {
      if (!haveFormat) Fail("sample data before the format");
      // Writers that stream leave the size at 0 or at its largest value:
      // then the data runs to the end of the file.
      const int64_t left = stream_.Size() - stream_.Position();
      // With size 0xFFFFFFFF and 1000 bytes left, 1000 is used; a trailing part frame is then
      // dropped by the division, which cannot be by zero because ReadFormat requires a blockAlign_
      // of at least 1.
      const int64_t bytes = (size == 0 || size > left) ? left : size;
      frameCount_ = bytes / blockAlign_;
      return;
    } else {
      // Chunks are padded to an even size.
      stream_.Seek(size + (size & 1), TSeekOrigin::soCurrent);
    }
  }
}

// Reads at most 64 bytes of the chunk and seeks past the rest and its pad byte: a 40-byte chunk is
// read whole, a 71-byte one is read for 64 and skips 8.
void TWavReader::ReadFormat(int64_t chunkSize) {
  if (chunkSize < 16) Fail("format chunk too short");
  std::vector<uint8_t> fmt(static_cast<size_t>(std::min<int64_t>(chunkSize, 64)));
  if (stream_.Read(fmt.data(), static_cast<int64_t>(fmt.size())) != static_cast<int64_t>(fmt.size()))
    Fail("format chunk cut short");
  stream_.Seek(chunkSize - static_cast<int64_t>(fmt.size()) + (chunkSize & 1), TSeekOrigin::soCurrent);

  // Field offsets: tag 0, channels 2, rate 4, byte rate 8 (not used), block alignment 12, bits 14.
  uint16_t tag = Le16(&fmt[0]);
  channels_ = Le16(&fmt[2]);
  // Clamped so the unsigned rate fits in an int.
  sampleRate_ = static_cast<int>(std::min<uint32_t>(Le32(&fmt[4]), 0x7FFFFFFF));
  blockAlign_ = Le16(&fmt[12]);
  bits_ = Le16(&fmt[14]);
  if (tag == kFormatExtensible) {
    // The sub-format GUID starts with the plain format tag.
    if (fmt.size() < 26) Fail("extensible format chunk too short");
    tag = Le16(&fmt[24]);
  }
  if (tag == kFormatPcm) {
    float_ = false;
    if (bits_ != 8 && bits_ != 16 && bits_ != 24 && bits_ != 32) Fail("unsupported sample size");
  } else if (tag == kFormatFloat) {
    float_ = true;
    if (bits_ != 32 && bits_ != 64) Fail("unsupported float sample size");
  } else {
    Fail("compressed formats are not supported");
  }
  if (channels_ < 1 || channels_ > kMaxChannels) Fail("bad channel count");
  if (sampleRate_ < 1) Fail("bad sample rate");
  // Padding in a frame is allowed, shortfall is not: stereo 16-bit needs a block alignment of at
  // least 4.
  if (blockAlign_ < channels_ * bits_ / 8) Fail("bad block alignment");
}

float TWavReader::DecodeSample(const uint8_t* p) const {
  if (float_) {
    if (bits_ == 32) {
      float f;
      uint32_t u = Le32(p);
      std::memcpy(&f, &u, 4);
      return f;
    }
    uint64_t u = static_cast<uint64_t>(Le32(p)) | static_cast<uint64_t>(Le32(p + 4)) << 32;
    double d;
    std::memcpy(&d, &u, 8);
    return static_cast<float>(d);
  }
  switch (bits_) {
    case 8:
      // Unsigned with its midpoint at 128: 0 gives -1.0, 255 gives about 0.992.
      return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
      return static_cast<int16_t>(Le16(p)) / 32768.0f;
    case 24: {
      // Shifting left then arithmetically right sign-extends the 24-bit value: bytes 00 00 80 give
      // -8388608, that is -1.0.
      int32_t v = static_cast<int32_t>(Le32(p) << 8) >> 8;  // p[3] is not read into the value
      return v / 8388608.0f;
    }
    default:
      return static_cast<float>(static_cast<int32_t>(Le32(p)) / 2147483648.0);
  }
}

int TWavReader::ReadFrames(float* out, int frames) {
  // The request is clamped to 0..FramesLeft, so a caller can never read past the data chunk into a
  // following chunk.
  frames = static_cast<int>(std::min<int64_t>(std::max(frames, 0), FramesLeft()));
  if (frames == 0) return 0;
  // 24-bit samples are decoded through a 4-byte read; keep a spare byte.
  bytes_.resize(static_cast<size_t>(frames) * blockAlign_ + 4);
  // The stream may return less than asked; only whole frames are decoded and the bytes of a part
  // frame are discarded.
  const int64_t got = stream_.Read(bytes_.data(), static_cast<int64_t>(frames) * blockAlign_);
  const int whole = static_cast<int>(got / blockAlign_);
  const int sampleBytes = bits_ / 8;
  for (int f = 0; f < whole; ++f) {
    const uint8_t* frame = bytes_.data() + static_cast<size_t>(f) * blockAlign_;
    for (int c = 0; c < channels_; ++c) *out++ = DecodeSample(frame + c * sampleBytes);
  }
  framesRead_ += whole;
  // Marks everything read, so FramesLeft drops to 0 and later calls return 0.
  if (whole < frames) framesRead_ = frameCount_;  // the data ended early
  return whole;
}

// stream is declared before reader, so it is built first and the reader's reference to it is
// already valid.
TWavFile::TWavFile(const std::string& path)
    : stream(std::make_unique<TFileStream>(path, fmOpenRead | fmShareDenyNone)),
      reader(std::make_unique<TWavReader>(*stream)) {}
