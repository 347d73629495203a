// The singing screen through the launcher, as the main window plays a song:
// what reaches the MIDI device, the after-song step and its dialog, stop,
// pause, the melody guide, the keys, and the faults of the screen's first
// design (each scenario below fails on the design as it first stood).
//
// The screen as it comes up: the singer markers and the score hearts from
// the shipped image set "common", no close button of its own in the corner
// of its top area, and button texts that read in the shipped skins.
//
// The screen listening to a voice: a WAV of steady harmonic tones on the
// melody's notes played through the WAV-file input at real-time pace, scored
// by the note lane. Each scenario there failed on the screen's first
// design: the last capture buffer analysed again after a stop, the pipes
// carrying one song's tail into the next, the voice matched while paused,
// a frame judged by the sound at its start, the last line's misses never
// counted (and then counted only in the score handed on, not in the one
// shown), the song's last note never heard.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "engine/playback/PlayPointer.h"
#include "engine/voice/AudioWorkspace.h"
#include "platform/automation/InputInjection.h"
#include "platform/core/Thread.h"
#include "platform/display/Display.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpeedButton.h"
#include "services/SkinPack.h"
#include "singing/BarViewer.h"
#include "singing/DisplayMovie.h"
#include "singing/PlayerSkin.h"
#include "singing/ScoreViewer.h"
#include "skinctl/ImagePanel.h"
#include "tests/singing/ScreenFixture.h"
#include "tests/support/Contrast.h"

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

namespace screentest {
namespace {

class SingingScreenLook : public ScreenFixture {
 protected:
  // A shipped pack copied into the test's program folder.
  void CopyShipped(const std::string& from, const std::string& to) {
    std::ifstream shipped(from, std::ios::binary);
    ASSERT_TRUE(shipped) << from;
    ForceDirectories(ExtractFilePath(dir_.file(to)));
    testsupport::WriteFile(dir_.file(to), std::string(std::istreambuf_iterator<char>(shipped), {}));
  }

  // The contrast of a button's caption as drawn on the screen: the face is
  // the commonest colour inside the frame, the text the colour that stands
  // out from it most (the cores of the letters).
  static double CaptionContrast(const TControl* button) {
    const TPoint origin = button->ClientToScreen(Point(0, 0));
    std::map<uint32_t, int> counts;
    for (int y = 2; y < button->Height() - 2; ++y)
      for (int x = 2; x < button->Width() - 2; ++x) ++counts[ScreenRgb(origin.X + x, origin.Y + y)];
    return testsupport::TextContrast(counts);
  }
};

TEST_F(SingingScreenLook, TheShippedCommonSetGivesTheMarkersAndTheScoreHearts) {
  ASSERT_NO_FATAL_FAILURE(CopyShipped(SHIPPED_COMMON_SET, "data/plugins/common.skin"));
  ASSERT_TRUE(ForceDirectories(dir_.file("data/tmp")));
  MakeScreen();
  for (TImageList* markers : {frmMidiLab->imgSinging, frmMidiLab->imgNotSinging, frmMidiLab->imgQuiet})
    EXPECT_GT(markers->Count(), 0) << markers->Name();
  // The score meter's icons are 50 x 50.
  for (TImageList* hearts : {frmMidiLab->imgScoreActif, frmMidiLab->imgScoreWaiting}) {
    EXPECT_GT(hearts->Count(), 0) << hearts->Name();
    EXPECT_EQ(hearts->Width(), 50) << hearts->Name();
    EXPECT_EQ(hearts->Height(), 50) << hearts->Name();
  }
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(SingingScreenLook, TheTopCornerHoldsNoCloseButton) {
  MakeScreen();
  frmMidiLab->Show();
  Pump();
  EXPECT_FALSE(frmMidiLab->btnClose->Visible());
  // A click where the button sits leaves the screen open.
  InjectClick(frmMidiLab->pnlUp->ClientToScreen({768 + 10, 2 + 10}));
  Pump();
  EXPECT_TRUE(frmMidiLab->Visible());
  frmMidiLab->Hide();
}

// The three buttons are bold 9-point Tahoma in the skins: body text, which
// needs 4.5:1 on its face, at rest, under the mouse and held down.
TEST_F(SingingScreenLook, TheButtonTextsReadOnTheirFacesInBothShippedSkins) {
  constexpr double kBodyText = 4.5;
  ASSERT_NO_FATAL_FAILURE(CopyShipped(std::string(SHIPPED_SKINS) + "/default.skin", "data/skins/default.skin"));
  ASSERT_NO_FATAL_FAILURE(CopyShipped(std::string(SHIPPED_SKINS) + "/daylight.skin", "data/skins/daylight.skin"));
  ASSERT_TRUE(ForceDirectories(dir_.file("data/tmp")));
  MakeScreen();
  frmMidiLab->Show();
  // As when the song has a melody to guide with.
  frmMidiLab->btnVoiceGuide->SetEnabled(true);
  for (const char* skin : {"default", "daylight"}) {
    SCOPED_TRACE(skin);
    TSkinPack pack(dir_.file("data/tmp"));
    ASSERT_TRUE(pack.Open(skin, false));
    ApplyPlayerSkin(frmMidiLab, &pack, DEFAULT_CHARSET, true);
    InjectMouseMove(Point(2, 200));
    Pump();
    bool allRead = true;
    const auto expectReads = [&](TFlatSpeedButton* button, const char* state) {
      const double ratio = CaptionContrast(button);
      EXPECT_GE(ratio, kBodyText) << button->Name() << " " << state << " \"" << button->Caption() << "\"";
      allRead = allRead && ratio >= kBodyText;
    };
    for (TFlatSpeedButton* button : {frmMidiLab->btnVoiceGuide, frmMidiLab->btnPlay, frmMidiLab->btnPause}) {
      expectReads(button, "at rest");
      InjectMouseMove(button->ClientToScreen(Point(button->Width() / 2, 3)));
      Pump();
      expectReads(button, "under the mouse");
      InjectMouseMove(Point(2, 200));
      Pump();
    }
    frmMidiLab->btnPause->SetDown(true);
    Pump();
    expectReads(frmMidiLab->btnPause, "down");
    frmMidiLab->btnPause->SetDown(false);
    Pump();
    if (!allRead) Display().SaveScreenPng(testsupport::OutputDir() + "/singing-buttons-" + skin + ".png");
  }
  frmMidiLab->Hide();
}

}  // namespace
}  // namespace screentest

namespace screentest {
namespace {

const std::vector<Note> kSlowNotes = ScaleNotes(12, 1500);
constexpr int kSongMs = 21500;

class SingingVoice : public ScreenFixture {
 protected:
  static const CDisplayMovie& Display() { return *frmMidiLab->BarViewer()->Display(); }
  // Records the lane's hits when the dialog comes up.
  void WatchDialog() {
    script_->SetOnTimer([this](TObject*) {
      if (frmHiScore->Modal() && frmHiScore->ModalResult() == mrNone) hitsAtDialog_.push_back(Display().Hits());
      RunScript();
    });
  }
  std::vector<int> hitsAtDialog_;
};

TEST_F(SingingVoice, AReplayScoresExactlyAsTheFirstRun) {
  MakeScreen();
  auto entry = EntryFor(WriteSong(kSlowNotes));
  const int voice = WaveDevice(MelodyWav(kSlowNotes, 11025, kSongMs));
  Script({}, 1);
  WatchDialog();
  Sing(entry.get(), voice);
  ASSERT_EQ(scores_.size(), 2u);
  EXPECT_GT(scores_[0], 0) << "an in-tune voice scores";
  EXPECT_EQ(scores_[1], scores_[0]);
  ASSERT_EQ(hitsAtDialog_.size(), 2u);
  EXPECT_EQ(hitsAtDialog_[1], hitsAtDialog_[0]);
}

TEST_F(SingingVoice, NothingIsHeardAfterStop) {
  MakeScreen();
  auto entry = EntryFor(WriteSong(kSlowNotes));
  const int voice = WaveDevice(MelodyWav(kSlowNotes, 11025, kSongMs));
  int hitsAtStop = -1;
  Script({{3000, [&] {
    char key = kEscape;
    frmMidiLab->FormKeyPress(frmMidiLab, key);
    hitsAtStop = Display().Hits();
  }}});
  WatchDialog();
  Sing(entry.get(), voice);
  EXPECT_GT(hitsAtStop, 0);
  ASSERT_EQ(hitsAtDialog_.size(), 1u);
  EXPECT_EQ(hitsAtDialog_[0], hitsAtStop);
}

TEST_F(SingingVoice, HummingDuringAPauseScoresNothing) {
  MakeScreen();
  std::vector<Note> notes = ScaleNotes(12, 300);
  notes[0] = {500, 4000, 60};
  for (size_t i = 1; i < notes.size(); ++i) notes[i].start += 4000;
  auto entry = EntryFor(WriteSong(notes));
  const std::vector<Note> hum = {{1000, 1400, 60}};
  const int voice = WaveDevice(MelodyWav(hum, 11025, 7000));
  Script({{800, [&] { frmMidiLab->btnPauseClick(nullptr); }},
          {2600, [&] {
             EXPECT_TRUE(frmMidiLab->Paused());
             frmMidiLab->btnPauseClick(nullptr);
           }}});
  WatchDialog();
  Sing(entry.get(), voice);
  ASSERT_EQ(hitsAtDialog_.size(), 1u);
  EXPECT_EQ(hitsAtDialog_[0], 0);
  EXPECT_EQ(scores_, std::vector<int>{0});
}

// A frame of 8192 samples (743 ms) is judged as the sound at its middle,
// to the millisecond, whenever its capture buffer (92 ms) came in: a frame
// judged by the buffer's average lag instead could have its sound mostly in
// the note before the one it decides.
TEST_F(SingingVoice, AFrameIsJudgedByTheSoundAtItsMiddle) {
  MakeScreen();
  auto entry = EntryFor(WriteSong(kSlowNotes));
  const int voice = WaveDevice(MelodyWav(kSlowNotes, 11025, kSongMs));
  std::vector<TVoiceFrame> frames;
  frmMidiLab->OnVoiceFrame = [&frames](const TVoiceFrame& f) { frames.push_back(f); };
  Script({});
  Sing(entry.get(), voice);
  ASSERT_GT(frames.size(), 20u);
  for (const TVoiceFrame& f : frames) {
    const double middleMs = (double(f.StartSample) + 8192 / 2) * 1000 / 11025;
    EXPECT_NEAR(f.Time, middleMs, 1.5) << "frame from sample " << f.StartSample;
  }
}

// Three lines of four 1.5 s notes, the voice singing the first two only:
// the score handed to the dialog counts the last line's four misses, and
// the screen behind the dialog shows that same score and its meter the
// accuracy of those counts. Hits 8, misses 4 and 36 song events (24 note
// events, 12 syllables): (8 x 100 - 4 x 10) x 200 / 36 = 4222; accuracy
// 8 / 13 x 150 x (12 + 10) / 110 = 18.
TEST_F(SingingVoice, TheLastLinesNotesNeverSungAreMissesInTheScoreShownAndHandedOn) {
  MakeScreen();
  auto entry = EntryFor(WriteSong(kSlowNotes));
  const std::vector<Note> twoLines(kSlowNotes.begin(), kSlowNotes.begin() + 8);
  const int voice = WaveDevice(MelodyWav(twoLines, 11025, kSongMs));
  Script({});
  std::vector<std::string> shown;
  std::vector<int> meter;
  script_->SetOnTimer([&](TObject*) {
    if (frmHiScore->Modal() && frmHiScore->ModalResult() == mrNone) {
      shown.push_back(frmMidiLab->lblScore->Caption());
      meter.push_back(frmMidiLab->ScoreViewer()->Percent());
    }
    RunScript();
  });
  Sing(entry.get(), voice);
  EXPECT_EQ(Display().Hits(), 8);
  EXPECT_EQ(Display().Misses(), 4);
  EXPECT_EQ(scores_, std::vector<int>{4222});
  EXPECT_EQ(shown, std::vector<std::string>{"04222 "});
  EXPECT_EQ(meter, std::vector<int>{18});
}

// The song ends on a short note sung in tune: its sound reaches the
// analysis after the song's last event, and the after-song step waits for
// it. Eleven notes hit, none missed, 33 song events: 1100 x 200 / 33 = 6666.
TEST_F(SingingVoice, TheSongsLastNoteIsJudgedBeforeTheScoreIsHandedOn) {
  testsupport::WriteFile(dir_.file("Larkspur.ini"), "[smoothing]\nshiftratio=4\n");
  MakeScreen();
  std::vector<Note> notes = ScaleNotes(10, 1500);
  notes.push_back({notes.back().start + 2000, 300, 64});
  auto entry = EntryFor(WriteSong(notes));
  const int voice = WaveDevice(MelodyWav(notes, 11025, notes.back().start + 1500));
  Script({});
  Sing(entry.get(), voice);
  EXPECT_EQ(Display().Hits(), 11);
  EXPECT_EQ(Display().Misses(), 0);
  EXPECT_EQ(scores_, std::vector<int>{6666});
}

}  // namespace
}  // namespace screentest
