#include "engine/SoundInput.h"

#include <gtest/gtest.h>

#include <vector>

TEST(SoundInput, BuffersHoldAPowerOfTwoOfFramesNear100Ms) {
  struct Case { int rate, channels, bits, bytes, timeMs, frames; };
  const Case cases[] = {
      {11025, 2, 16, 4056, 92, 1014},   // the singing screen
      {11025, 1, 16, 2028, 92, 1014},   // the input test
      {44100, 2, 16, 16228, 92, 4057},  // the construction default
      {8000, 1, 8, 512, 64, 512},
      {48000, 2, 16, 16320, 85, 4080},
  };
  CSoundInput input(0, -1);
  EXPECT_EQ(input.BufferBytes(), 16228) << "the format at construction";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    input.SetFormat(c.rate, c.channels, c.bits, 4);
    EXPECT_EQ(input.BufferBytes(), c.bytes);
    EXPECT_EQ(input.BufferTime(), c.timeMs);
    EXPECT_EQ(input.GetBufferFrames(), c.frames);
    EXPECT_EQ(input.BufferCount(), 4);
    EXPECT_EQ(input.LastDataBytes(), 0);
  }
  // Formats that cannot be decoded get no buffers.
  for (auto [rate, channels, bits] : {std::tuple{11025, 3, 16}, {11025, 2, 12}, {0, 2, 16}}) {
    input.SetFormat(rate, channels, bits, 4);
    EXPECT_EQ(input.BufferCount(), 0);
    EXPECT_FALSE(input.Start());
  }
}

TEST(SoundInput, DecodesWholeFramesPerChannel) {
  CSoundInput input(0, -1);
  input.SetFormat(11025, 2, 16, 4);
  const uint8_t stereo16[10] = {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F, 0x12, 0x34};
  int left[4] = {}, right[4] = {}, frames = -1;
  const uint8_t* end = input.DecodeSamples(stereo16, 10, left, right, frames);
  EXPECT_EQ(frames, 2) << "the last 2 bytes do not make a frame";
  EXPECT_EQ(end, stereo16 + 8);
  EXPECT_EQ(left[0], 1);
  EXPECT_EQ(right[0], -1);
  EXPECT_EQ(left[1], -32768);
  EXPECT_EQ(right[1], 32767);

  input.SetFormat(11025, 1, 8, 4);
  const uint8_t mono8[3] = {0x80, 0x00, 0xFF};
  input.DecodeSamples(mono8, 3, left, right, frames);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(left[0], 128) << "8-bit samples keep their 0..255 value";
  EXPECT_EQ(right[0], 128) << "mono goes to both channels";
  EXPECT_EQ(left[2], 255);

  input.DecodeSamples(mono8, 3, nullptr, right, frames);  // either side may be left out
  EXPECT_EQ(right[1], 0);
}

TEST(SoundInput, NegativeDeviceMeansTheDefault) {
  CSoundInput input(0, 3);
  EXPECT_EQ(input.Device(), 3);
  input.SetDevice(-5);
  EXPECT_EQ(input.Device(), -1);
  EXPECT_DOUBLE_EQ(input.SamplesToSeconds(22050), 0.5);
}
