// The singing screen listening to a voice: a WAV of steady harmonic tones on
// the melody's notes played through the WAV-file input at real-time pace,
// scored by the note lane. Each scenario here failed on the screen's first
// design: the last capture buffer analysed again after a stop, the pipes
// carrying one song's tail into the next, the voice matched while paused,
// a frame judged by the sound at its start, the last line's misses never
// counted (and then counted only in the score handed on, not in the one
// shown), the song's last note never heard.
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "singing/BarViewer.h"
#include "singing/DisplayMovie.h"
#include "singing/ScoreViewer.h"
#include "tests/singing/ScreenFixture.h"

namespace screentest {
namespace {

constexpr char kEscape = 27;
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
