/*
 * Checks that TWavReader parses WAV bytes built by WavBytes and that TWaveConverter reformats what
 * a reader yields. Each case wraps the bytes in a rewound TMemoryStream and builds a reader on it,
 * and the reader's constructor throws EReadError for input it refuses. The frames are then read as
 * interleaved floats, either directly or through a converter that changes channels, rate and
 * sample size and pads with silence once the reader runs dry.
 */
#include "platform/media/WavFile.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/media/WaveConverter.h"
#include "tests/support/SoundFixtures.h"

using testsupport::WavBytes;

namespace {

// Rewinding after the write makes the reader's parse start at the RIFF tag, not at the end of the
// stream.
TMemoryStream StreamOf(const std::string& bytes) {
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  stream.SetPosition(0);
  return stream;
}

// Frames are interleaved, so the buffer holds FrameCount times Channels floats, and a single
// ReadFrames call must yield every frame.
std::vector<float> ReadAll(TWavReader& reader) {
  std::vector<float> out(static_cast<size_t>(reader.FrameCount() * reader.Channels()));
  const int got = reader.ReadFrames(out.data(), static_cast<int>(reader.FrameCount()));
  EXPECT_EQ(got, reader.FrameCount());
  return out;
}

// Writes a 32-bit field little-endian, low byte first: Le32(3) gives the bytes 03 00 00 00.
std::string Le32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

}  // namespace

TEST(WavReader, DecodesEverySampleFormat) {
  const std::vector<float> samples = {0.0f, 0.5f, -0.5f, -1.0f, 0.25f, 0.75f};
  struct Case { int bits; uint16_t tag; float tolerance; };
  // Tag 1 is integer PCM and tag 3 is IEEE float. The 8-bit tolerance is one step of its 1/128
  // scale, and float passes through exactly. Six samples over two channels make 3 frames.
  for (const Case& c : {Case{8, 1, 1 / 128.0f}, Case{16, 1, 1e-4f}, Case{24, 1, 1e-6f}, Case{32, 1, 1e-6f},
                        Case{32, 3, 0.0f}}) {
    SCOPED_TRACE(c.bits);
    TMemoryStream stream = StreamOf(WavBytes(samples, 22050, 2, c.bits, c.tag));
    TWavReader reader(stream);
    EXPECT_EQ(reader.SampleRate(), 22050);
    EXPECT_EQ(reader.Channels(), 2);
    EXPECT_EQ(reader.FrameCount(), 3);
    const std::vector<float> read = ReadAll(reader);
    for (size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(read[i], samples[i], c.tolerance) << i;
    EXPECT_EQ(reader.ReadFrames(nullptr, 5), 0) << "the end";
  }
}

TEST(WavReader, SkipsUnknownChunksAndCopesWithStreamedSizes) {
  std::string wav = WavBytes({0.5f, -0.5f}, 8000, 1, 16);
  // A padded odd-sized chunk between the format and the data.
  wav.insert(36, "LIST" + Le32(3) + "abc" + '\0');
  // A writer that streamed left the data size at its largest value.
  wav.replace(wav.find("data") + 4, 4, Le32(0xFFFFFFFF));
  TMemoryStream stream = StreamOf(wav);
  TWavReader reader(stream);
  // The data size is taken no further than the bytes actually present: 4 bytes of mono 16-bit make
  // 2 frames.
  EXPECT_EQ(reader.FrameCount(), 2);
  const std::vector<float> read = ReadAll(reader);
  EXPECT_NEAR(read[1], -0.5f, 1e-4);
}

TEST(WavReader, RefusesWhatItCannotRead) {
  const std::string good = WavBytes({0.1f}, 8000, 1, 16);
  struct Case { const char* what; std::string bytes; };
  // Offsets 20, 22 and 34 of the 44-byte header hold the format tag, the channel count and the
  // bits per sample.
  std::string compressed = good;
  compressed[20] = 2;  // ADPCM
  std::string noChannels = good;
  noChannels[22] = 0;
  std::string twelveBits = good;
  twelveBits[34] = 12;
  std::string dataFirst = "RIFF" + Le32(16) + "WAVE" + "data" + Le32(0);
  const Case cases[] = {{"empty", ""},
                        {"not RIFF", "RIFX" + good.substr(4)},
                        {"no format", good.substr(0, 12)},
                        {"compressed", compressed},
                        {"no channels", noChannels},
                        {"12-bit samples", twelveBits},
                        {"data before format", dataFirst}};
  for (const Case& c : cases) {
    TMemoryStream stream = StreamOf(c.bytes);
    EXPECT_THROW(TWavReader reader(stream), EReadError) << c.what;
  }
}

TEST(WaveConverter, ConvertsChannelsRateAndSampleSizeThenGoesSilent) {
  // Mono 22050 Hz ramp to stereo 11025 Hz 16-bit: every second frame on both sides.
  const std::vector<float> ramp = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
  TMemoryStream stream = StreamOf(WavBytes(ramp, 22050, 1, 32, 3));
  TWavReader reader(stream);
  // Halving 22050 Hz to 11025 Hz keeps every second input frame, so 6 frames become 3. Each output
  // frame is 4 bytes, two 16-bit channels.
  TWaveConverter converter(&reader, 11025, 2, 16);
  EXPECT_EQ(converter.SoundFrames(), 3);
  uint8_t out[5 * 4];
  // Asked for 5 frames, it returns the 3 it has, and it still writes frames 3 and 4 as zero
  // silence.
  EXPECT_EQ(converter.Convert(out, 5), 3);
  auto sample = [&](int frame, int channel) {
    return static_cast<int16_t>(out[frame * 4 + channel * 2] | out[frame * 4 + channel * 2 + 1] << 8);
  };
  for (int f = 0; f < 3; ++f) {
    EXPECT_NEAR(sample(f, 0), ramp[2 * f] * 32768, 1) << f;
    EXPECT_EQ(sample(f, 1), sample(f, 0)) << f;
  }
  EXPECT_EQ(sample(3, 0), 0);
  EXPECT_EQ(sample(4, 1), 0);
  EXPECT_TRUE(converter.Finished());

  // Stereo 8000 Hz to mono 16000 Hz 8-bit: channels averaged, midpoints interpolated.
  TMemoryStream stereo = StreamOf(WavBytes({0.5f, 0.0f, -0.5f, -0.5f}, 8000, 2, 16));
  TWavReader stereoReader(stereo);
  TWaveConverter up(&stereoReader, 16000, 1, 8);
  uint8_t bytes[6];
  // Two input frames at double the rate give 4 output frames, and bytes 4 and 5 are padding. 8-bit
  // output is unsigned around 128 with a scale of 128, so 0.25 gives 160 and the midpoint -0.125
  // gives 112.
  EXPECT_EQ(up.Convert(bytes, 6), 4);
  EXPECT_NEAR(bytes[0], 128 + 32, 1);  // (0.5 + 0) / 2
  EXPECT_NEAR(bytes[1], 128 - 16, 1);  // halfway from 0.25 to -0.5
  EXPECT_NEAR(bytes[2], 128 - 64, 1);
  EXPECT_EQ(bytes[5], 128) << "8-bit silence";

  // With no reader, the converter yields no frames but still zeroes all 4 bytes of the 2 requested
  // 16-bit frames.
  TWaveConverter nothing(nullptr, 11025, 1, 16);
  uint8_t quiet[4] = {1, 2, 3, 4};
  EXPECT_EQ(nothing.Convert(quiet, 2), 0);
  EXPECT_EQ(quiet[0] | quiet[1] | quiet[2] | quiet[3], 0);
}
