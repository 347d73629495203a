// Sound holders and players: the flag word of each option set, the stored
// form "Data", the events around Play, and copies that stay independent.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/media/PlaySound.h"
#include "skinctl/Wave.h"
#include "skinctl/WavePlayer.h"
#include "tests/support/SoundFixtures.h"

namespace {

// Tests the sound holder and the player together: the flag word each option set builds, the
// count-then-bytes Data form and its read errors, and Play's events and recorded sounds. Fill
// loads a wave from a memory stream, Bytes reads its contents back as a string, and Sound builds a
// tone WAV of the given frame count. The player tests install the sound recorder first so that
// sounds become events they can count.
std::string Sound(int frames = 800) {
  return testsupport::WavBytes(testsupport::ToneSamples(8000, frames, {{440, 0.5}}), 8000, 1, 16);
}

void Fill(TepWave& wave, const std::string& bytes) {
  TMemoryStream s;
  s.WriteBuffer(bytes.data(), int64_t(bytes.size()));
  s.SetPosition(0);
  wave.LoadFromStream(s);
}

std::string Bytes(const TepWave& wave) { return std::string(reinterpret_cast<const char*>(wave.Bytes()), size_t(wave.Size())); }

TEST(WavePlayerTest, OptionsMakeTheFlagWord) {
  TepWavePlayer player(nullptr);
  // A new player holds only the sync option, and its word is just the bit 4 that every word
  // carries.
  EXPECT_EQ(player.Flags(), 4u);
  EXPECT_EQ(player.Options(), WavePlayOption(wpoSync));
  EXPECT_TRUE(player.Enabled());
  struct Case {
    TOptionsSet options;
    uint32_t flags;
  } cases[] = {
      {WavePlayOption(wpoAsync), 4 | 1},
      {TOptionsSet(WavePlayOption(wpoSync) | WavePlayOption(wpoAsync)), 4 | 1},
      {WavePlayOption(wpoNoDefault), 4 | 2},
      {TOptionsSet(WavePlayOption(wpoLoop) | WavePlayOption(wpoAsync)), 4 | 8 | 1},
      {WavePlayOption(wpoNoStop), 4 | 16},
      {0, 4},
  };
  // Sync adds no bit, so sync with async gives async's word, and the empty set leaves 4 alone.
  for (const Case& c : cases) {
    player.SetOptions(c.options);
    EXPECT_EQ(player.Flags(), c.flags) << int(c.options);
  }
}

TEST(WaveTest, DataIsTheCountThenTheBytes) {
  TepWave wave;
  Fill(wave, "RIFFxyz");
  TMemoryStream out;
  wave.WriteData(out);
  // The count 7 comes first as four little-endian bytes, followed by the seven bytes themselves.
  const std::string expected("\x07\0\0\0RIFFxyz", 11);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.Memory()), size_t(out.Size())), expected);

  TepWave back;
  back.SetModified(false);
  out.SetPosition(0);
  back.ReadData(out);
  EXPECT_EQ(Bytes(back), "RIFFxyz");
  // Reading Data marks the wave modified even after SetModified(false).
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
  // All three fail: a count of 16 over only 3 bytes, a count far past a stream holding no bytes,
  // and a count cut to 2 bytes.
  for (const std::string& stored : {std::string("\x10\0\0\0abc", 7), std::string("\xff\xff\xff\xff", 4),
                                    std::string("\x01\0", 2)}) {
    TMemoryStream s;
    s.WriteBuffer(stored.data(), int64_t(stored.size()));
    s.SetPosition(0);
    EXPECT_THROW(wave.ReadData(s), EReadError);
    EXPECT_EQ(Bytes(wave), "keep");
  }
}

TEST(WavePlayerTest, PlayFiresItsEventsEvenWhenDisabled) {
  SetSoundRecorder();
  TepWavePlayer player(nullptr);
  std::vector<std::string> log;
  player.BeforePlay = [&](TObject*) { log.push_back("before"); };
  player.AfterPlay = [&](TObject*) { log.push_back("after"); };
  Fill(*player.Wave(), Sound());
  // While disabled, the events still fire around Play but no sound is recorded.
  player.SetEnabled(false);
  player.Play();
  EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
  EXPECT_TRUE(SoundRecording().empty());
}

TEST(WavePlayerTest, ACopiedWaveIsIndependentAndARefillWhilePlayingIsSafe) {
  TDrivenClockScope driven;
  SetSoundRecorder();
  TepWave holder;
  Fill(holder, Sound());
  auto player = std::make_unique<TepWavePlayer>(nullptr);
  player->SetOptions(WavePlayOption(wpoAsync));
  player->SetWave(&holder);
  // SetWave copied the bytes, so refilling the holder leaves the player's wave at its first size.
  Fill(holder, "other");
  EXPECT_EQ(player->Wave()->Size(), int64_t(Sound().size()));
  player->Play();
  Fill(*player->Wave(), Sound(80));  // refilled while its sound plays
  Sleep(150);
  auto events = SoundRecording();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].kind, TSoundEventKind::End);
  // The sound that ends is the 800 frames that were played, not the 80 filled in afterwards.
  EXPECT_EQ(events[1].frames, 800);
  player->Play();
  player.reset();  // the destructor stops what plays
  events = SoundRecording();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[3].kind, TSoundEventKind::Stop);
}

TEST(WavePlayerTest, AWaveOfNoBytesStopsTheSoundThatPlays) {
  TDrivenClockScope driven;
  SetSoundRecorder();
  TepWavePlayer loud(nullptr), silent(nullptr);
  loud.SetOptions(WavePlayOption(wpoAsync));
  Fill(*loud.Wave(), Sound());
  loud.Play();
  // A wave of no bytes plays nothing but stops the sound that is playing, so a Stop follows loud's
  // first event.
  silent.Play();
  const auto events = SoundRecording();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].kind, TSoundEventKind::Stop);
}

}  // namespace
