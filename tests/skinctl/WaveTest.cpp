// The sound holder: its stored form "Data", and a short source.
#include <gtest/gtest.h>

#include <string>

#include "skinctl/Wave.h"
#include "tests/skinctl/WaveFixture.h"

namespace {

using skintest::Fill;

// Tests the sound holder's Data form, a four-byte count then the bytes, and its refusal of a
// stored form shorter than its count; Bytes reads the held bytes back as a string.
std::string Bytes(const TepWave& wave) { return std::string(reinterpret_cast<const char*>(wave.Bytes()), size_t(wave.Size())); }

TEST(WaveTest, DataIsTheCountThenTheBytes) {
  TepWave wave;
  Fill(wave, "RIFFxyz");
  TMemoryStream out;
  wave.WriteData(out);
  // The count seven as four little-endian bytes, then the seven bytes.
  const std::string expected("\x07\0\0\0RIFFxyz", 11);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.Memory()), size_t(out.Size())), expected);

  TepWave back;
  back.SetModified(false);
  out.SetPosition(0);
  back.ReadData(out);
  EXPECT_EQ(Bytes(back), "RIFFxyz");
  // ReadData marks the wave modified.
  EXPECT_TRUE(back.Modified());

  TepWave empty;
  TMemoryStream zero;
  empty.WriteData(zero);
  EXPECT_EQ(zero.Size(), 4);
  EXPECT_FALSE(empty.GetEmpty());  // 0 bytes is not "empty"
}

TEST(WaveTest, ACountPastTheStreamIsAReadErrorAndKeepsTheBytes) {
  TepWave wave;
  Fill(wave, "keep");
  // Too few bytes for the count, a count far past the stream, and a count itself cut short.
  for (const std::string& stored : {std::string("\x10\0\0\0abc", 7), std::string("\xff\xff\xff\xff", 4),
                                    std::string("\x01\0", 2)}) {
    TMemoryStream s;
    s.WriteBuffer(stored.data(), int64_t(stored.size()));
    s.SetPosition(0);
    EXPECT_THROW(wave.ReadData(s), EReadError);
    EXPECT_EQ(Bytes(wave), "keep");
  }
}

}  // namespace
