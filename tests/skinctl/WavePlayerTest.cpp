// The sound player: the flag word of each option set, the events around
// Play, and copies that stay independent.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Clock.h"
#include "platform/media/PlaySound.h"
#include "skinctl/WavePlayer.h"
#include "tests/skinctl/WaveFixture.h"
#include "tests/support/SoundFixtures.h"

namespace {

using skintest::Fill;

// Tests the sound player alone: the flag word each option set builds, the BeforePlay and AfterPlay
// events around Play, and wave copies. Sound builds a tone WAV of the given frame count and Fill
// loads it through a stream. The sound recorder turns each sound into an event, so the tests can
// count what played, ended or stopped.
std::string Sound(int frames = 800) {
  return testsupport::WavBytes(testsupport::ToneSamples(8000, frames, {{440, 0.5}}), 8000, 1, 16);
}

TEST(WavePlayerTest, OptionsMakeTheFlagWord) {
  TepWavePlayer player(nullptr);
  // Every word carries bit 4, and a new player has only the sync option.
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
  // Sync adds no bit: with async it gives async's word, and the empty set leaves just 4.
  for (const Case& c : cases) {
    player.SetOptions(c.options);
    EXPECT_EQ(player.Flags(), c.flags) << int(c.options);
  }
}

TEST(WavePlayerTest, PlayFiresItsEventsEvenWhenDisabled) {
  SetSoundRecorder();
  TepWavePlayer player(nullptr);
  std::vector<std::string> log;
  player.BeforePlay = [&](TObject*) { log.push_back("before"); };
  player.AfterPlay = [&](TObject*) { log.push_back("after"); };
  Fill(*player.Wave(), Sound());
  // Even disabled, Play fires both events, but nothing reaches the recorder.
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
  Fill(holder, "other");
  // SetWave copies the bytes, so the later refill of the holder does not reach the player.
  EXPECT_EQ(player->Wave()->Size(), int64_t(Sound().size()));
  player->Play();
  Fill(*player->Wave(), Sound(80));  // refilled while its sound plays
  Sleep(150);
  auto events = SoundRecording();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].kind, TSoundEventKind::End);
  // The ended sound is the 800 frames Play started with, not the 80 put in after.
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
  // The empty wave stops loud's sound, adding a Stop event.
  silent.Play();
  const auto events = SoundRecording();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].kind, TSoundEventKind::Stop);
}

}  // namespace
