// The singing screen through the launcher, as the main window plays a song:
// what reaches the MIDI device, the after-song step and its dialog, stop,
// pause, the melody guide, the keys, and the faults of the screen's first
// design (each scenario below fails on the design as it first stood).
#include <gtest/gtest.h>

#include "engine/playback/PlayPointer.h"
#include "engine/voice/AudioWorkspace.h"
#include "platform/core/Thread.h"
#include "platform/ui/SpeedButton.h"
#include "singing/BarViewer.h"
#include "singing/DisplayMovie.h"
#include "tests/singing/ScreenFixture.h"

namespace screentest {
namespace {

constexpr char kEscape = 27;

const std::vector<Note> kThreeNotes = {{200, 300, 60}, {600, 300, 62}, {1000, 300, 64}};

int NoteOns(const std::vector<TRecordedMidiMessage>& messages) {
  return int(std::count_if(messages.begin(), messages.end(),
                           [](const TRecordedMidiMessage& m) { return (m.status & 0xF0) == 0x90 && m.data2 > 0; }));
}

std::vector<int> AllChannels() {
  std::vector<int> channels(16);
  for (int i = 0; i < 16; ++i) channels[i] = i;
  return channels;
}

class SingingScreen : public ScreenFixture {
 protected:
  void Key(char key) { frmMidiLab->FormKeyPress(frmMidiLab, key); }
};

TEST_F(SingingScreen, ASongPlayedToItsEndCountsThePlayAndOffersTheDialog) {
  MakeScreen();
  auto entry = EntryFor(WriteSong(kThreeNotes));
  Script({});
  Sing(entry.get(), SilentDevice());
  EXPECT_EQ(scores_, std::vector<int>{0});
  EXPECT_EQ(entry->Entry->PlayCount, 1);
  EXPECT_FALSE(frmMidiLab->Visible());
  EXPECT_EQ(NoteOns(Recording()), 3) << "the melody guide plays the melody";
  EXPECT_EQ(ControllerSweeps(123), AllChannels()) << "All Notes Off once, at the after-song step";
  EXPECT_TRUE(ControllerSweeps(120).empty()) << "no All Sound Off without a stop";
  EXPECT_FALSE(player_.IsOpen()) << "the session closes the device";
  EXPECT_EQ(frmMidiLab->EndState(), seNone);
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(SingingScreen, StopSilencesTheChannelsAndTheNextTickRunsTheAfterSongStep) {
  MakeScreen();
  auto entry = EntryFor(WriteSong(kThreeNotes));
  uint32_t stoppedAt = 0;
  Script({{700, [&] {
    Key(kEscape);
    EXPECT_EQ(frmMidiLab->EndState(), seStopped);
    EXPECT_EQ(frmMidiLab->PlayPointer(), nullptr);
    EXPECT_EQ(ControllerSweeps(120), AllChannels()) << "All Sound Off on the 16 channels at once";
    EXPECT_TRUE(ControllerSweeps(123).empty()) << "All Notes Off waits for the tick";
    stoppedAt = uint32_t(Recording().size());
  }}});
  Sing(entry.get(), SilentDevice());
  ASSERT_NE(stoppedAt, 0u);
  EXPECT_EQ(NoteOns(Recording()), 2) << "the third note, due after the stop, never sounds";
  EXPECT_EQ(ControllerSweeps(123), AllChannels());
  EXPECT_EQ(scores_, std::vector<int>{0});
  EXPECT_EQ(entry->Entry->PlayCount, 1);
}

TEST_F(SingingScreen, EscapeWhilePausedResumesThenStops) {
  MakeScreen();
  auto entry = EntryFor(WriteSong(kThreeNotes));
  Script({{300, [&] { Key(' '); }},
          {500, [&] {
             EXPECT_TRUE(frmMidiLab->Paused());
             EXPECT_TRUE(frmMidiLab->btnPause->Down());
             Key(kEscape);
             EXPECT_FALSE(frmMidiLab->Paused());
             EXPECT_FALSE(frmMidiLab->btnPause->Down());
             EXPECT_EQ(frmMidiLab->EndState(), seStopped);
           }}});
  Sing(entry.get(), SilentDevice());
  EXPECT_EQ(ControllerSweeps(123).size(), 32u) << "All Notes Off at the pause and at the after-song step";
  EXPECT_EQ(ControllerSweeps(120), AllChannels());
  EXPECT_EQ(scores_.size(), 1u);
}

TEST_F(SingingScreen, SpaceWithoutASongChangesNothing) {
  MakeScreen();
  char space = ' ';
  frmMidiLab->FormKeyPress(frmMidiLab, space);
  EXPECT_FALSE(frmMidiLab->Paused());
  EXPECT_FALSE(frmMidiLab->btnPause->Down());
  EXPECT_TRUE(frmMidiLab->Timer1->Enabled());
}

TEST_F(SingingScreen, WithoutAMelodyTheGuideButtonIsOffButTheKeyStillSwitchesIt) {
  MakeScreen();
  midi_test::TrackBytes tempo, notes;
  tempo.Tempo(0, 1000000).End();
  notes.NoteOn(100, 0, 60, 100).NoteOff(300, 0, 60).End();
  const std::string path = dir_.file("nomelody.mid");
  testsupport::WriteFile(path, midi_test::Song(1, 1000, {tempo, notes}));
  auto entry = EntryFor(path);
  Script({{100, [&] {
    EXPECT_FALSE(frmMidiLab->btnVoiceGuide->Enabled());
    Key('g');
    EXPECT_FALSE(frmMidiLab->MelodyGuide());
    EXPECT_EQ(frmMidiLab->btnVoiceGuide->Caption(), "Melody off");
    EXPECT_FALSE(frmMidiLab->PlayPointer()->MelodyGuide);
    Key('G');
    EXPECT_TRUE(frmMidiLab->MelodyGuide());
    EXPECT_EQ(frmMidiLab->btnVoiceGuide->Caption(), "Melody on");
  }}});
  Sing(entry.get(), SilentDevice());
  EXPECT_EQ(scores_.size(), 1u);
}

// The analysis judges the sound at the middle of its frames of 8192
// samples (743 ms at 11025 Hz, half of it 371 ms), which reach it half a
// capture buffer late on average (buffers of 92 ms): 371 + 46 = 417 ms.
TEST_F(SingingScreen, TheDefaultAnalysisLagsBy417MsOverFramesOf8192) {
  MakeScreen();
  EXPECT_EQ(frmMidiLab->Latency(), 417);
  EXPECT_EQ(frmMidiLab->AudioWorkspace()->FrameSize(), 8192);
  ASSERT_NE(frmMidiLab->BarViewer()->Display(), nullptr);
  EXPECT_EQ(frmMidiLab->BarViewer()->Display()->Latency(), 417);
}

TEST_F(SingingScreen, TheAnalysisSettingsComeFromTheProgramsIni) {
  testsupport::WriteFile(dir_.file("Larkspur.ini"), "[sampling]\nrate=22050\n[spectrum]\norder=12\n");
  MakeScreen();
  // Half of 4096 samples at 22050 Hz (185 ms) and half a 92 ms buffer.
  EXPECT_EQ(frmMidiLab->Latency(), 92 + 46);
  EXPECT_EQ(frmMidiLab->AudioWorkspace()->FrameSize(), 4096);
}

// The first two ticks of the process do nothing: a song that cannot load
// ends at its first synchronised call, but its after-song step waits for
// the third tick; in the next run there is no such wait.
TEST_F(SingingScreen, ASongThatFailsToLoadEndsAtOnceAfterTheFirstTwoTicks) {
  MakeScreen();
  const std::string path = dir_.file("broken.mid");
  testsupport::WriteFile(path, "MThd broken");
  auto entry = EntryFor(path);
  uint32_t shown = 0;
  const uint32_t start = GetTickCount();
  Script({});
  script_->SetOnTimer([&](TObject*) {
    if (shown == 0 && frmHiScore->Modal()) shown = GetTickCount() - start;
    RunScript();
  });
  Sing(entry.get(), SilentDevice());
  EXPECT_GE(shown, 300u) << "ticks at 100 and 200 ms do nothing";
  EXPECT_LE(shown, 420u);
  EXPECT_EQ(scores_, std::vector<int>{0});

  shown = 0;
  const uint32_t again = GetTickCount();
  script_->SetOnTimer([&](TObject*) {
    if (shown == 0 && frmHiScore->Modal()) shown = GetTickCount() - again;
    RunScript();
  });
  Sing(entry.get(), SilentDevice());
  EXPECT_LE(shown, 220u);
  EXPECT_EQ(entry->Entry->PlayCount, 2);
}

// An input that cannot open leaves the song playing with nothing heard: no
// frame is analysed at all (silence would be), though another device
// sings the song in tune and scores it.
TEST_F(SingingScreen, AWaveInputThatCannotOpenLeavesTheSongPlayingUnscored) {
  MakeScreen();
  const std::vector<Note> notes = ScaleNotes(12, 1500);
  auto entry = EntryFor(WriteSong(notes));
  const int singer = WaveDevice(MelodyWav(notes, 11025, 21500));
  const int device = int(WaveInAddFileDevice(dir_.file("missing.wav"), TWaveFilePace::RealTime));
  int frames = 0;
  frmMidiLab->OnVoiceFrame = [&frames](const TVoiceFrame&) { ++frames; };
  Script({});
  Sing(entry.get(), device);
  EXPECT_EQ(NoteOns(Recording()), 12);
  EXPECT_EQ(frames, 0);
  EXPECT_EQ(scores_, std::vector<int>{0});

  Sing(entry.get(), singer);
  EXPECT_GT(frames, 0);
  ASSERT_EQ(scores_.size(), 2u);
  EXPECT_GT(scores_[1], 0) << "the same song, heard, scores";
}

// Play pressed after the song ended but before the tick: the after-song
// step still comes with that song, and no new song plays under its dialog.
TEST_F(SingingScreen, PlayWithinATickAfterTheEndWaitsForTheAfterSongStep) {
  MakeScreen();
  auto entry = EntryFor(WriteSong(kThreeNotes));
  bool pressed = false;
  bool songUnderDialog = true;
  Script({});
  script_->SetOnTimer([&](TObject*) {
    if (!pressed && frmMidiLab->EndState() == seEnded) {
      pressed = true;
      frmMidiLab->btnPlayClick(frmMidiLab->btnPlay);
    }
    if (frmHiScore->Modal()) songUnderDialog = frmMidiLab->PlayPointer() != nullptr;
    RunScript();
  });
  Sing(entry.get(), SilentDevice());
  ASSERT_TRUE(pressed);
  EXPECT_FALSE(songUnderDialog);
  EXPECT_EQ(NoteOns(Recording()), 3);
  EXPECT_EQ(entry->Entry->PlayCount, 1);
}

TEST_F(SingingScreen, PlayWithinATickAfterStopWaitsForTheAfterSongStep) {
  MakeScreen();
  auto entry = EntryFor(WriteSong(kThreeNotes));
  bool songUnderDialog = true;
  Script({{400, [&] {
    Key(kEscape);
    frmMidiLab->btnPlayClick(frmMidiLab->btnPlay);
    EXPECT_EQ(frmMidiLab->PlayPointer(), nullptr);
  }}});
  script_->SetOnTimer([&](TObject*) {
    if (frmHiScore->Modal()) songUnderDialog = frmMidiLab->PlayPointer() != nullptr;
    RunScript();
  });
  Sing(entry.get(), SilentDevice());
  EXPECT_FALSE(songUnderDialog);
  EXPECT_EQ(NoteOns(Recording()), 1);
}

// Closing the screen mid-song stops the song as Stop does and forgets the
// end state: nothing plays on, and no after-song step comes later.
TEST_F(SingingScreen, ClosingMidSongStopsItAndNoAfterSongStepFollows) {
  MakeScreen();
  auto entry = EntryFor(WriteSong(kThreeNotes));
  Script({{400, [&] { frmMidiLab->Close(); }}});
  Sing(entry.get(), SilentDevice());
  EXPECT_EQ(frmMidiLab->PlayPointer(), nullptr);
  EXPECT_EQ(frmMidiLab->EndState(), seNone);
  EXPECT_EQ(ControllerSweeps(120), AllChannels());
  const size_t sent = Recording().size();
  const uint32_t until = GetTickCount() + 1500;
  while (GetTickCount() < until) CheckSynchronize(50), MainLoop().ProcessMessages();
  EXPECT_EQ(Recording().size(), sent) << "nothing reaches the device after the close";
  EXPECT_TRUE(scores_.empty());
  EXPECT_EQ(entry->Entry->PlayCount, 0);
}

TEST_F(SingingScreen, AProgramEndingDuringASongStopsIt) {
  MakeScreen();
  auto entry = EntryFor(WriteSong(kThreeNotes));
  Script({{400, [] { Application->Terminate(); }}});
  Sing(entry.get(), SilentDevice());
  EXPECT_EQ(frmMidiLab->PlayPointer(), nullptr);
  EXPECT_EQ(frmMidiLab->EndState(), seNone);
  EXPECT_EQ(NoteOns(Recording()), 1);
  EXPECT_TRUE(scores_.empty());
}

}  // namespace
}  // namespace screentest
