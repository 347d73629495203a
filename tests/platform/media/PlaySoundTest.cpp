// The simple sound player on the recorder: one voice, sync and async calls,
// loops, SND_NOSTOP, stopping, refused images, and a refill of the caller's
// bytes while the copy plays.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Clock.h"
#include "platform/media/PlaySound.h"
#include "tests/support/SoundFixtures.h"

namespace {

// 100 ms of mono sound at 8000 frames per second.
std::string TenthOfASecond() {
  // 800 frames of a 440 Hz tone at 8000 frames per second, as 16-bit mono wave bytes.
  return testsupport::WavBytes(testsupport::ToneSamples(8000, 800, {{440, 0.5}}), 8000, 1, 16);
}

// Each test starts with the recorder as the sound output, so SoundRecording lists start, stop and
// end events with frame counts. TearDown stops anything still playing.
struct PlaySoundTest : ::testing::Test {
  void SetUp() override { SetSoundRecorder(); }
  void TearDown() override { PlaySoundImage(nullptr, 0, 0); }
  TDrivenClockScope driven;
  std::string wave = TenthOfASecond();

  // SND_MEMORY makes the pointer a wave image rather than a name.
  bool Play(unsigned flags) { return PlaySoundImage(wave.data(), wave.size(), flags | SND_MEMORY); }
};

TEST_F(PlaySoundTest, ASynchronousSoundReturnsAtItsEnd) {
  const uint64_t before = NowMs();
  ASSERT_TRUE(Play(SND_SYNC));
  // A synchronous call returns only after its 100 ms have passed.
  EXPECT_GE(NowMs() - before, 100u);
  auto events = SoundRecording();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, TSoundEventKind::Start);
  EXPECT_EQ(events[0].frames, 800);
  EXPECT_EQ(events[0].flags, unsigned(SND_MEMORY));
  EXPECT_EQ(events[1].kind, TSoundEventKind::End);
  EXPECT_EQ(events[1].frames, 800);
  EXPECT_EQ(events[1].timeMs - events[0].timeMs, 100u);
  EXPECT_FALSE(SoundPlaying());
}

TEST_F(PlaySoundTest, AnAsynchronousSoundIsCutOffByTheNextOne) {
  const uint64_t before = NowMs();
  ASSERT_TRUE(Play(SND_ASYNC));
  // An asynchronous call returns at once, while the sound goes on playing.
  EXPECT_EQ(NowMs(), before);
  EXPECT_TRUE(SoundPlaying());
  Sleep(50);
  // The second sound stops the first after about 50 ms, so the stop reports fewer than 800 frames,
  // before the second sound's own start and end.
  ASSERT_TRUE(Play(SND_SYNC));
  auto events = SoundRecording();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[1].kind, TSoundEventKind::Stop);
  EXPECT_LT(events[1].frames, 800);
  EXPECT_EQ(events[2].kind, TSoundEventKind::Start);
  EXPECT_EQ(events[3].kind, TSoundEventKind::End);
}

TEST_F(PlaySoundTest, NoStopFailsWhileASoundPlaysAndLeavesItAlone) {
  ASSERT_TRUE(Play(SND_ASYNC));
  // With SND_NOSTOP, a new sound is refused while another plays, and the first one still ends
  // normally.
  EXPECT_FALSE(Play(SND_ASYNC | SND_NOSTOP));
  Sleep(200);
  auto events = SoundRecording();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].kind, TSoundEventKind::End);
  EXPECT_TRUE(Play(SND_SYNC | SND_NOSTOP));  // nothing plays any more
}

TEST_F(PlaySoundTest, ALoopRepeatsUntilStoppedAndOnlyWhenAsynchronous) {
  ASSERT_TRUE(Play(SND_ASYNC | SND_LOOP));
  // 350 ms covers three full passes of 100 ms, so the stop event counts at least 2400 frames.
  Sleep(350);
  EXPECT_TRUE(SoundPlaying());
  EXPECT_TRUE(PlaySoundImage(nullptr, 0, 0));  // no sound: stops the loop
  auto events = SoundRecording();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].kind, TSoundEventKind::Stop);
  EXPECT_GE(events[1].frames, 2400);

  // Without SND_ASYNC, the loop flag plays the sound only once.
  ASSERT_TRUE(Play(SND_SYNC | SND_LOOP));  // plays once and returns
  events = SoundRecording();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[3].kind, TSoundEventKind::End);
  EXPECT_EQ(events[3].frames, 800);
}

TEST_F(PlaySoundTest, ImagesThatAreNoSoundPlayNothing) {
  // A bare tag, a header with nothing after it, junk bytes and the first 30 bytes of a real image
  // are each refused, and none produces an event.
  const std::string cases[] = {"RIFF", "RIFF\x04\0\0\0WAVE", std::string(64, 'x'), wave.substr(0, 30)};
  for (const std::string& bytes : cases) EXPECT_FALSE(PlaySoundImage(bytes.data(), bytes.size(), SND_MEMORY));
  EXPECT_TRUE(SoundRecording().empty());
  EXPECT_TRUE(sndPlaySoundA(nullptr, 0));
  EXPECT_FALSE(sndPlaySoundA("ding.wav", SND_ASYNC));  // no sound files by name
}

TEST_F(PlaySoundTest, AHeaderClaimingMoreThanTheImageHoldsPlaysWhatIsThere) {
  std::string lying = wave;
  // Bytes 40 to 43 of the image hold the data size. The inflated value must be capped to the 800
  // frames that are present.
  lying[40] = '\xff', lying[41] = '\xff', lying[42] = '\xff', lying[43] = '\x7f';  // data size
  ASSERT_TRUE(PlaySoundImage(lying.data(), lying.size(), SND_MEMORY));
  EXPECT_EQ(SoundRecording()[0].frames, 800);
}

TEST_F(PlaySoundTest, TheCallersBytesMayBeRefilledWhileTheCopyPlays) {
  // The image is cleared and its memory released while it plays. The sound still ends after all
  // 800 frames, so the player works from its own copy.
  ASSERT_TRUE(sndPlaySoundA(wave.data(), SND_MEMORY | SND_ASYNC));
  wave.assign(wave.size(), '\0');
  wave.clear();
  wave.shrink_to_fit();
  Sleep(200);
  auto events = SoundRecording();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].kind, TSoundEventKind::End);
  EXPECT_EQ(events[1].frames, 800);
}

}  // namespace
