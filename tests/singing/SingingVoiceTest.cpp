// The singing screen listening to a voice: a WAV of steady harmonic tones on
// the melody's notes played through the WAV-file input at real-time pace,
// scored by the note lane. Each scenario here failed on the screen's first
// design: the last capture buffer analysed again after a stop, the pipes
// carrying one song's tail into the next, the voice matched while paused.
#include <gtest/gtest.h>

#include "singing/BarViewer.h"
#include "singing/DisplayMovie.h"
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

}  // namespace
}  // namespace screentest
