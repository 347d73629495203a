// The note lane controller: the melody notes and lyric events of a song, the
// lane's window per sentence, the display it owns and replaces, and songs
// played one after another.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/song/LyricManager.h"
#include "engine/song/MidiFile.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Panel.h"
#include "singing/BarViewer.h"
#include "singing/DisplayMovie.h"
#include "singing/DisplayNone.h"
#include "singing/StageDisplays.h"
#include "singing/StaticPhoto.h"
#include "tests/engine/MidiBuilder.h"
#include "tests/singing/HeadlessScreen.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/stage/StagePictures.h"

namespace {

struct Note {
  int start, length, pitch;
  int channel = 0;
};

// A song at one tick a millisecond: track 0 the tempo, track 1 the notes,
// track 2 one lyric syllable at each of the times.
std::string SongBytes(const std::vector<Note>& notes, const std::vector<int>& syllables) {
  struct Timed {
    int time;
    bool on;
    Note note;
  };
  std::vector<Timed> timed;
  for (const Note& n : notes) {
    timed.push_back({n.start, true, n});
    timed.push_back({n.start + n.length, false, n});
  }
  // Releases first at equal times, so a note that ends where the next
  // begins keeps its length.
  std::stable_sort(timed.begin(), timed.end(), [](const Timed& a, const Timed& b) {
    return a.time < b.time || (a.time == b.time && !a.on && b.on);
  });
  midi_test::TrackBytes tempo, melody, lyrics;
  tempo.Tempo(0, 1000000).End();
  int at = 0;
  for (const Timed& t : timed) {
    const auto channel = uint8_t(t.note.channel);
    const auto pitch = uint8_t(t.note.pitch);
    if (t.on)
      melody.NoteOn(uint32_t(t.time - at), channel, pitch, 100);
    else
      melody.NoteOff(uint32_t(t.time - at), channel, pitch);
    at = t.time;
  }
  melody.End();
  at = 0;
  for (int time : syllables) {
    lyrics.Lyric(uint32_t(time - at), "la ");
    at = time;
  }
  lyrics.End();
  return midi_test::Song(1, 1000, {tempo, melody, lyrics});
}

class BarViewer : public stagetest::HeadlessScreen {
 protected:
  void SetUp() override {
    HeadlessScreen::SetUp();
    Application->OnException = [this](const std::exception& e) { errors_.push_back(e.what()); };
    SetProgramPathOverride(dir_.file("Larkspur"));
    stagepictures::MakeStagePlugins(dir_.path(), 200, 100);
    form_ = new TForm(nullptr);
    form_->SetBounds(0, 0, 400, 300);
    panel_ = new TPanel(form_);
    panel_->SetBounds(0, 0, 320, 160);
    panel_->SetParent(form_);
    form_->Show();
  }
  void TearDown() override {
    delete form_;
    Application->OnException = nullptr;
    SetProgramPathOverride("");
    HeadlessScreen::TearDown();
  }

  // Loads the song with track 1, channel 0 as its melody and track 2 as its
  // lyrics, and sentences from (start, end) pairs.
  void LoadSong(const std::vector<Note>& notes, const std::vector<std::pair<int, int>>& sentences,
                std::vector<int> syllables = {}) {
    for (const auto& [start, end] : sentences) {
      syllables.push_back(start);
      syllables.push_back(end);
    }
    std::sort(syllables.begin(), syllables.end());
    file_ = std::make_unique<TMidiFile>();
    ASSERT_EQ(midi_test::Load(*file_, SongBytes(notes, syllables)), 0);
    file_->MelodyFound = true;
    file_->MelodyTrack = 1;
    file_->MelodyChannel = 0;
    file_->LyricTrack = 2;
    file_->LyricKind = 1;
    lyrics_.sentences.clear();
    for (const auto& [start, end] : sentences) {
      TLyricSentence s;
      s.start = start;
      s.end = end;
      lyrics_.sentences.push_back(s);
    }
  }

  std::unique_ptr<TBarViewer> Viewer(int kind = skBlackScreen, const std::string& set = "") {
    return std::make_unique<TBarViewer>(file_.get(), &lyrics_, panel_, kind, set);
  }

  // An event of the song at time t, as the player hands it on.
  static TORMidiEvent At(int t) {
    TORMidiEvent e;
    e.Time = t;
    return e;
  }

  // A sung class analysed at song time t, the analysis lagging by latency.
  static void SingAt(TBarViewer& viewer, int t, int pitchClass, int latency = 0) {
    viewer.SetStartTick(GetTickCount() - uint32_t(t + latency));
    viewer.UpdateVoicePitch(pitchClass, 4, 12);
  }

  static std::vector<std::pair<int, int>> NotesOf(const CDisplayMovie& display) {
    std::vector<std::pair<int, int>> notes;
    for (const TLaneNote& n : display.Notes()) notes.push_back({n.Start, n.End});
    return notes;
  }

  TDrivenClockScope clock_;
  testsupport::TempDir dir_;
  TForm* form_ = nullptr;
  TPanel* panel_ = nullptr;
  std::unique_ptr<TMidiFile> file_;
  TLyricManager lyrics_{ANSI_CHARSET};
  std::vector<std::string> errors_;
};

TEST_F(BarViewer, TheLaneSpansWholeOctavesOfTheMelody) {
  struct Case {
    int low, high;  // melody notes
    int laneLow, laneHigh;
  };
  for (const Case c : {Case{50, 70, 48, 72}, Case{48, 60, 48, 60}, Case{61, 61, 60, 72}}) {
    SCOPED_TRACE(c.low);
    // Beside the melody: a note on another channel, which is not collected.
    LoadSong({{1000, 200, c.low}, {1300, 200, c.high}, {1600, 200, 30, 5}}, {{1000, 1800}}, {1400});
    auto viewer = Viewer();
    viewer->Prepare();
    EXPECT_EQ(viewer->LaneLow(), c.laneLow);
    EXPECT_EQ(viewer->LaneHigh(), c.laneHigh);
    // Two melody notes on and off, three syllables.
    EXPECT_EQ(viewer->Events().size(), 7u);
    EXPECT_EQ(viewer->Display()->SongEventCount(), 7);
    EXPECT_EQ(viewer->Display()->StartTick(), GetTickCount());
  }
  // Without a melody nothing is collected and no note is ever shown.
  file_->MelodyTrack = -1;
  auto viewer = Viewer();
  viewer->Prepare();
  EXPECT_TRUE(viewer->Events().empty());
  EXPECT_EQ(viewer->LaneLow(), 10000);
  EXPECT_EQ(viewer->LaneHigh(), -1);
  viewer->UpdateSentence(At(1000), 0);
  EXPECT_TRUE(viewer->Display()->Notes().empty());
}

TEST_F(BarViewer, EachSentenceGetsItsWindowAndNotes) {
  struct Case {
    const char* what;
    int sentenceStart, sentenceEnd;
    std::vector<Note> notes;
    int laneStart, laneEnd;
    size_t notesShown;
  };
  const Case cases[] = {
      {"notes inside", 10000, 12000, {{10000, 400, 60}, {11000, 1000, 62}}, 9990, 12500, 2},
      {"a note outlasts it", 10000, 12000, {{10000, 400, 60}, {11900, 800, 64}}, 9990, 12800, 2},
      {"a note reaches just past", 10000, 12000, {{11900, 200, 64}}, 9990, 12500, 1},
      {"at 8 ms", 8, 1000, {{8, 300, 60}, {500, 300, 62}}, 8, 1500, 2},
      {"at 10 ms", 10, 1000, {{10, 300, 60}}, 10, 1500, 1},
      {"at 11 ms", 11, 1000, {{11, 300, 60}}, 1, 1500, 1},
      {"at 0 ms", 0, 1000, {{0, 300, 60}, {500, 300, 62}}, 0, 1500, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadSong(c.notes, {{c.sentenceStart, c.sentenceEnd}});
    auto viewer = Viewer();
    viewer->Prepare();
    EXPECT_EQ(viewer->UpdateSentence(At(c.sentenceStart + 3), 0), c.sentenceStart + 3);
    const CDisplayMovie& display = *viewer->Display();
    EXPECT_EQ(display.WindowStart(), c.laneStart);
    EXPECT_EQ(display.WindowEnd(), c.laneEnd);
    EXPECT_EQ(display.LaneLow(), viewer->LaneLow());
    EXPECT_EQ(display.LaneHigh(), viewer->LaneHigh());
    ASSERT_EQ(display.Notes().size(), c.notesShown);
    for (size_t i = 0; i < c.notesShown; ++i) {
      EXPECT_EQ(display.Notes()[i].Start, c.notes[i].start);
      EXPECT_EQ(display.Notes()[i].End, c.notes[i].start + c.notes[i].length);
      EXPECT_EQ(display.Notes()[i].Pitch, c.notes[i].pitch);
    }
    EXPECT_EQ(viewer->CurrentTime(), c.sentenceStart + 3);
  }
}

TEST_F(BarViewer, ASentenceIsSetOnceAndLeavingItTurnsItsUnsungNotesIntoMisses) {
  LoadSong({{1000, 300, 60}, {1400, 300, 62}, {1800, 300, 64}, {3000, 300, 65}},
           {{1000, 2100}, {3000, 3300}});
  auto viewer = Viewer();
  viewer->Prepare();
  // Before the first sentence (index -1) the window of construction holds no note.
  viewer->UpdateSentence(At(500), -1);
  EXPECT_TRUE(viewer->Display()->Notes().empty());

  viewer->UpdateSentence(At(1000), 0);
  ASSERT_EQ(viewer->Display()->Notes().size(), 3u);
  SingAt(*viewer, 1100, 0);  // C on the C
  EXPECT_EQ(viewer->Display()->Hits(), 1);
  // The same sentence again only moves the current time: the hit stays.
  EXPECT_EQ(viewer->UpdateSentence(At(1450), 0), 1450);
  EXPECT_EQ(viewer->CurrentTime(), 1450);
  EXPECT_EQ(viewer->Display()->Notes()[0].Hits, 1);
  EXPECT_EQ(viewer->Display()->Misses(), 0);

  // Out of the sentence, 2 s past its end, the analysis long past its
  // notes: same range, no notes, two misses.
  viewer->SetStartTick(GetTickCount() - 4101);
  viewer->ClearWindow();
  EXPECT_TRUE(viewer->Display()->Notes().empty());
  EXPECT_EQ(viewer->Display()->WindowStart(), 1000);
  EXPECT_EQ(viewer->Display()->WindowEnd(), 2200);
  EXPECT_EQ(viewer->Display()->Misses(), 2);
  viewer->UpdateSentence(At(3000), 1);
  ASSERT_EQ(viewer->Display()->Notes().size(), 1u);
  EXPECT_EQ(viewer->Display()->Misses(), 2);
}

TEST_F(BarViewer, SwitchingTheStageMidSongKeepsTheSong) {
  LoadSong({{1000, 300, 60}, {1400, 300, 62}, {1800, 300, 64}}, {{1000, 2100}});
  auto viewer = Viewer();
  viewer->SetLatency(250);
  viewer->Prepare();
  viewer->UpdateSentence(At(1000), 0);
  SingAt(*viewer, 1100, 0, 250);
  SingAt(*viewer, 1500, 5, 250);  // F on the D: no hit
  viewer->ShiftStartTick(1200);
  CDisplayMovie* before = viewer->Display();
  const int score = viewer->GetScore();
  const int accuracy = viewer->GetAccuracy();
  const uint32_t startTick = before->StartTick();

  ASSERT_TRUE(viewer->SetDisplay(skPhoto, ""));
  CDisplayMovie* after = viewer->Display();
  ASSERT_NE(after, before);
  EXPECT_TRUE(dynamic_cast<CDisplayStaticPhoto*>(after));
  EXPECT_EQ(after->Hits(), 1);
  EXPECT_EQ(after->Misses(), 0);
  EXPECT_EQ(after->SongEventCount(), 8);  // three notes on and off, two syllables
  EXPECT_EQ(after->Notes().size(), 3u);
  EXPECT_EQ(after->Notes()[0].Hits, 1);
  EXPECT_EQ(after->StartTick(), startTick);
  EXPECT_EQ(after->Latency(), 250);
  EXPECT_EQ(viewer->GetScore(), score);
  EXPECT_EQ(viewer->GetAccuracy(), accuracy);
  EXPECT_EQ(CDisplayMovie::LiveDisplays(), 1);
  Sleep(100);
  viewer->Render();
  EXPECT_TRUE(errors_.empty());

  // The panel grows: so does the stage's surface.
  panel_->SetBounds(0, 0, 360, 180);
  viewer->Resize();
  EXPECT_EQ(GfxSurfaceWidth(after->Mapper()->Surface()), 361);
  EXPECT_EQ(GfxSurfaceHeight(after->Mapper()->Surface()), 181);
}

TEST_F(BarViewer, AStageThatCannotBeShownIsNeverKept) {
  ForceDirectories(dir_.path() + "/data/plugins/photo/broken");
  testsupport::WriteFile(dir_.path() + "/data/plugins/photo/broken/garbage.jpg", "not a jpeg");
  LoadSong({{1000, 300, 60}}, {{1000, 1300}});

  // At construction the black stage takes its place.
  auto viewer = Viewer(skPhoto, "broken");
  ASSERT_TRUE(viewer->Display());
  EXPECT_TRUE(dynamic_cast<CDisplayNone*>(viewer->Display()));
  EXPECT_EQ(CDisplayMovie::LiveDisplays(), 1);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("garbage.jpg"), std::string::npos) << errors_[0];

  // A later switch keeps the stage there was, with the song on it.
  viewer->Prepare();
  viewer->UpdateSentence(At(1000), 0);
  CDisplayMovie* before = viewer->Display();
  EXPECT_FALSE(viewer->SetDisplay(skPhoto, "broken"));
  EXPECT_EQ(viewer->Display(), before);
  EXPECT_EQ(before->Notes().size(), 1u);
  EXPECT_EQ(CDisplayMovie::LiveDisplays(), 1);
  EXPECT_EQ(errors_.size(), 2u);

  // Once the controller goes there is no stage left, and SDL shuts down.
  viewer.reset();
  EXPECT_EQ(CDisplayMovie::LiveDisplays(), 0);
  EXPECT_FALSE(GfxVideoStarted());
}

TEST_F(BarViewer, TheStageIsOneForTheProgram) {
  LoadSong({{1000, 300, 60}}, {{1000, 1300}});
  auto first = Viewer(skFireworks);
  CDisplayMovie* stage = first->Display();
  auto second = Viewer(skPhoto);
  EXPECT_EQ(second->Display(), stage);
  EXPECT_EQ(CDisplayMovie::LiveDisplays(), 1);
  second.reset();
  EXPECT_EQ(first->Display(), nullptr);
  EXPECT_EQ(first->GetScore(), 0);
  first->Prepare();  // nothing to reach, nothing breaks
  first->UpdateSentence(At(1000), 0);
  first->Render();
}

TEST_F(BarViewer, ASecondSongStartsWithNothingOfTheFirst) {
  LoadSong({{1000, 300, 60}, {1400, 300, 62}, {20000, 400, 60}, {20500, 400, 64}},
           {{1000, 1800}, {20000, 21000}});
  auto viewer = Viewer();
  viewer->Prepare();
  viewer->UpdateSentence(At(1000), 0);
  SingAt(*viewer, 1100, 0);
  viewer->SetStartTick(GetTickCount() - 20000);
  viewer->UpdateSentence(At(20000), 1);  // the song ends inside its last sentence
  EXPECT_EQ(viewer->Display()->Misses(), 1);

  // The same song again: before its first sentence the lane is empty, so
  // the first tick out of a sentence counts nothing.
  viewer->Prepare();
  EXPECT_EQ(viewer->SentenceIndex(), -2);
  EXPECT_EQ(viewer->WindowStart(), -1);
  EXPECT_EQ(viewer->WindowEnd(), -1);
  viewer->UpdateSentence(At(0), -1);
  EXPECT_TRUE(viewer->Display()->Notes().empty());
  viewer->ClearWindow();
  EXPECT_EQ(viewer->Display()->Hits(), 0);
  EXPECT_EQ(viewer->Display()->Misses(), 0);
  viewer->UpdateSentence(At(1000), 0);
  EXPECT_EQ(viewer->Display()->Notes().size(), 2u);
}

}  // namespace
