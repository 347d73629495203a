// The stage display's note lane: the matching of sung pitch classes against
// the melody notes, and the score and accuracy made of the notes hit and
// missed; drawing the note bars, the time cursor and the voice marker over
// the stage, and the frame gate; the marker's frames animating on the lane.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/gfx/ImageList.h"
#include "singing/DisplayMovie.h"
#include "singing/DisplayNone.h"
#include "singing/StageWindow.h"
#include "tests/singing/MarkerPictures.h"
#include "tests/singing/SurfacePixels.h"

using namespace stagetest;

namespace {

// Puts the song clock so that the sound analysed now is at song time t.
void AnalyseAt(CDisplayMovie& lane, int t, int latency = 0) {
  lane.SetLatency(latency);
  lane.SetStartTick(GetTickCount() - uint32_t(t + latency));
}

// One window of `hits + misses` notes 100 ms apart, the first `hits` of
// them sung, closed by the next window once the analysis has passed it, so
// its misses are counted.
void SingWindow(CDisplayMovie& lane, int hits, int misses) {
  lane.SetWindow(48, 72, 0, 100 * (hits + misses));
  for (int i = 0; i < hits + misses; ++i) lane.AddNote(i * 100, i * 100 + 50, 60);
  for (int i = 0; i < hits; ++i) {
    AnalyseAt(lane, i * 100 + 10);
    lane.MatchVoicePitch(0, 4, 12);
  }
  AnalyseAt(lane, 100 * (hits + misses) + 1);
  lane.SetWindow(48, 72, 0, 100);
}

class Scoring : public ::testing::Test {
 protected:
  TDrivenClockScope clock_;
};

struct MatchCase {
  int time;        // song ms of the analysed sound
  int pitchClass;  // sung class
  int octave;      // sung octave (never used)
  int hitNote;     // index of the note hit, -1 for none
  int voicePitch;  // where the marker goes
};

// Notes: C4 (60) 1000-1500, B3 (59) 1500-2000, E4 (64) 2000-2500, C5 (72)
// 2500-3000; the window's highest note is 72.
TEST_F(Scoring, SungClassesHitTheNoteUnderTheAnalysisTimeWithinOneSemitoneRoundTheOctave) {
  const MatchCase cases[] = {
      {1200, 0, 4, 0, 60},   // the note's own class
      {1200, 1, 2, 0, 61},   // a semitone sharp
      {1200, 11, 3, 0, 59},  // B sung on a C: one semitone across the octave
      {1200, 4, 4, -1, 64},  // E against C: no hit
      {1200, 2, 4, -1, 62},  // two semitones
      {1700, 0, 5, 1, 60},   // C sung on a B: one semitone across the octave
      {1700, 10, 1, 1, 58},  // A# on B
      {1700, 9, 4, -1, 57},
      {2200, 3, 6, 2, 63},
      {2200, 6, 4, -1, 66},
      {2700, 0, 0, 3, 72},
      {2700, 11, 9, 3, 71},
      {1500, 1, 4, 0, 61},  // on the boundary the first note added wins
  };
  // Matched at the analysis time, or at a frame's own song time given with
  // it (the clock then says 300 ms later: the time given decides).
  for (bool ownTime : {false, true}) {
    for (const MatchCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "time " << c.time << " class " << c.pitchClass << " own time " << ownTime);
      CDisplayMovie lane;
      lane.SetWindow(48, 72, 1000, 3000);
      lane.AddNote(1000, 1500, 60);
      lane.AddNote(1500, 2000, 59);
      lane.AddNote(2000, 2500, 64);
      lane.AddNote(2500, 3000, 72);
      AnalyseAt(lane, ownTime ? c.time + 300 : c.time, 743);
      if (ownTime)
        lane.MatchVoicePitchAt(c.time, c.pitchClass, c.octave, 12);
      else
        lane.MatchVoicePitch(c.pitchClass, c.octave, 12);
      EXPECT_EQ(lane.VoicePitch(), c.voicePitch);
      EXPECT_EQ(lane.SingingFlag(), 100);
      for (int i = 0; i < 4; ++i) EXPECT_EQ(lane.Notes()[i].Hits, i == c.hitNote ? 1 : 0) << i;
      EXPECT_EQ(lane.Hits(), c.hitNote >= 0 ? 1 : 0);
      EXPECT_EQ(lane.WindowHits(), lane.Hits());
    }
  }
}

TEST_F(Scoring, VoiceIsPlacedInTheOctaveOfTheNoteItIsMatchedAgainst) {
  CDisplayMovie lane;
  lane.SetWindow(48, 84, 0, 2000);
  lane.AddNote(0, 1000, 60);
  lane.AddNote(1000, 2000, 72);
  AnalyseAt(lane, 500);
  lane.MatchVoicePitch(4, 4, 12);  // E: 76 folded down to 64
  EXPECT_EQ(lane.VoicePitch(), 64);
  EXPECT_EQ(lane.Notes()[0].Hits, 0);
  lane.MatchVoicePitch(1, 4, 12);  // C#: 61, hit
  EXPECT_EQ(lane.VoicePitch(), 61);
  EXPECT_EQ(lane.Notes()[0].Hits, 1);
  EXPECT_EQ(lane.LastNotePitch(), 60);

  // Past every note the voice stays near the last note matched against.
  AnalyseAt(lane, 5000);
  lane.MatchVoicePitch(9, 4, 12);  // A: 81 brought within 8 of 60
  EXPECT_EQ(lane.VoicePitch(), 57);
  EXPECT_EQ(lane.Hits(), 1);

  // A window without notes and with no note met yet: just the class.
  CDisplayMovie fresh;
  fresh.SetWindow(48, 72, 0, 1000);
  AnalyseAt(fresh, 100);
  fresh.MatchVoicePitch(7, 4, 12);
  EXPECT_EQ(fresh.VoicePitch(), 7);
}

TEST_F(Scoring, SilenceClearsTheSingingFlagAndKeepsTheMarker) {
  CDisplayMovie lane;
  lane.SetWindow(48, 72, 0, 1000);
  EXPECT_EQ(lane.SingingFlag(), -1);
  lane.AddNote(0, 1000, 62);
  AnalyseAt(lane, 100);
  lane.MatchVoicePitch(0, 4, 12);  // class 0 sings like any other
  EXPECT_EQ(lane.SingingFlag(), 100);
  const int voice = lane.VoicePitch();
  lane.MatchVoicePitch(-1, -1, 12);
  EXPECT_EQ(lane.SingingFlag(), 0);
  EXPECT_EQ(lane.VoicePitch(), voice);
  lane.SetWindow(48, 72, 1000, 2000);
  EXPECT_EQ(lane.SingingFlag(), -1);
  EXPECT_EQ(lane.VoicePitch(), -1);
}

TEST_F(Scoring, ANoteCountsOnceAndUnhitNotesBecomeMissesOnceTheAnalysisHasPassedThem) {
  CDisplayMovie lane;
  lane.SetWindow(48, 72, 0, 1000);
  for (int i = 0; i < 5; ++i) lane.AddNote(i * 200, i * 200 + 150, 60 + i);
  AnalyseAt(lane, 50);
  for (int i = 0; i < 3; ++i) lane.MatchVoicePitch(0, 4, 12);
  AnalyseAt(lane, 450);
  lane.MatchVoicePitch(2, 4, 12);
  EXPECT_EQ(lane.Notes()[0].Hits, 3);
  EXPECT_EQ(lane.Notes()[2].Hits, 1);
  EXPECT_EQ(lane.Hits(), 2);
  EXPECT_EQ(lane.WindowHits(), 2);
  EXPECT_EQ(lane.Misses(), 0);

  // The next window comes while the analysis is at 450 ms: note 1
  // (200-350) lies behind it, a miss; notes 3 and 4 lie ahead, out of sight
  // but still to be judged.
  lane.SetWindow(48, 72, 1000, 2000);
  EXPECT_EQ(lane.Misses(), 1);
  EXPECT_TRUE(lane.Notes().empty());
  EXPECT_EQ(lane.WindowHits(), 0);
  lane.SetWindow(48, 72, 1000, 2000);
  EXPECT_EQ(lane.Misses(), 1) << "a second window right after adds nothing";
  AnalyseAt(lane, 951);
  lane.MatchVoicePitch(-1, -1, 12);  // silence, past note 4's end (950)
  EXPECT_EQ(lane.Misses(), 3);
  lane.SetWindow(48, 72, 1000, 2000);
  EXPECT_EQ(lane.Misses(), 3);

  // Hits carry across windows; Reset starts a new song.
  SingWindow(lane, 1, 2);
  EXPECT_EQ(lane.Hits(), 3);
  EXPECT_EQ(lane.Misses(), 5);
  lane.Reset();
  EXPECT_EQ(lane.Hits(), 0);
  EXPECT_EQ(lane.Misses(), 0);
}

// Two lines back to back, the analysis 400 ms behind the sound: the lane
// shows the second line from 2200 ms, while the sound of the first line's
// last note (D4, 1600-2200) reaches the analysis until 2600 ms.
TEST_F(Scoring, TheLastNoteOfALineIsJudgedByTheSoundSungDuringItAfterTheNextLineShows) {
  CDisplayMovie lane;
  lane.SetWindow(48, 72, 990, 2300);
  lane.AddNote(1000, 1600, 60);
  lane.AddNote(1600, 2200, 62);
  AnalyseAt(lane, 1800, 400);  // the song at 2200: the next line
  lane.SetWindow(48, 72, 2190, 3300);
  lane.AddNote(2200, 2800, 64);
  EXPECT_EQ(lane.Misses(), 1) << "C4 (never sung) lies behind the analysis";
  AnalyseAt(lane, 2000, 400);
  lane.MatchVoicePitch(2, 4, 12);  // D, sung during the D4
  EXPECT_EQ(lane.Hits(), 1);
  EXPECT_EQ(lane.VoicePitch(), 62);
  EXPECT_EQ(lane.WindowHits(), 0) << "D4 belongs to the line before";
  AnalyseAt(lane, 2500, 400);
  lane.MatchVoicePitch(4, 4, 12);  // E on the E4
  EXPECT_EQ(lane.Hits(), 2);
  EXPECT_EQ(lane.WindowHits(), 1);
  AnalyseAt(lane, 2900, 400);
  lane.SetWindow(48, 72, 3290, 4000);
  // Hits 2, misses 1 (C4): 2 x 100 - 1 x 10 = 190 with no song events
  // known; 2 / 4 x 150 x 13 / 110 = 8.
  EXPECT_EQ(lane.Misses(), 1);
  EXPECT_EQ(lane.GetScore(), 190);
  EXPECT_EQ(lane.GetAccuracy(), 8);
}

// The song ends (or is stopped) with the lane still holding notes: those it
// reached and that were never hit are misses before the score is handed on.
TEST_F(Scoring, AtTheSongsEndItsNotesNeverHitAreMisses) {
  CDisplayMovie lane;
  lane.SetSongEventCount(12);
  lane.SetWindow(48, 72, 0, 3000);
  lane.AddNote(100, 600, 60);
  lane.AddNote(700, 1200, 62);
  lane.AddNote(1300, 1800, 64);
  AnalyseAt(lane, 300, 400);
  lane.MatchVoicePitch(0, 4, 12);
  EXPECT_TRUE(lane.AwaitsAnalysis()) << "D4 and E4 are still to be judged";
  AnalyseAt(lane, 1801, 400);
  EXPECT_FALSE(lane.AwaitsAnalysis());
  EXPECT_EQ(lane.Misses(), 0);
  lane.EndSong(1800);
  // Hits 1, misses 2: (100 - 20) x 200 / 12 = 1333; 1 / 4 x 150 x 13 / 110 = 4.
  EXPECT_EQ(lane.Misses(), 2);
  EXPECT_EQ(lane.GetScore(), 1333);
  EXPECT_EQ(lane.GetAccuracy(), 4);
  lane.SetWindow(48, 72, 3000, 4000);
  EXPECT_EQ(lane.Misses(), 2) << "nothing is counted twice";

  // Stopped at 750 ms: the E4 (1300) never sounded and is not judged.
  CDisplayMovie stopped;
  stopped.SetWindow(48, 72, 0, 3000);
  stopped.AddNote(100, 600, 60);
  stopped.AddNote(700, 1200, 62);
  stopped.AddNote(1300, 1800, 64);
  AnalyseAt(stopped, 350, 400);
  stopped.EndSong(750);
  EXPECT_EQ(stopped.Misses(), 2);
  EXPECT_EQ(stopped.Hits(), 0);
}

TEST_F(Scoring, AWindowHoldsAtMost200Notes) {
  CDisplayMovie lane;
  lane.AddNote(0, 100, 60);  // no window yet: nowhere to keep it
  EXPECT_TRUE(lane.Notes().empty());
  EXPECT_EQ(lane.NoteCapacity(), 0);
  lane.SetWindow(48, 72, 0, 30000);
  for (int i = 0; i < 201; ++i) lane.AddNote(i * 100, i * 100 + 50, i == 200 ? 90 : 60);
  EXPECT_EQ(lane.Notes().size(), 200u);
  EXPECT_EQ(lane.HighestNote(), 60);  // the 201st note was ignored
  AnalyseAt(lane, 20010);
  lane.MatchVoicePitch(6, 4, 12);
  EXPECT_EQ(lane.Hits(), 0);
  lane.SetWindow(48, 72, 0, 100);
  EXPECT_EQ(lane.Misses(), 200);
}

TEST_F(Scoring, ScoreAndAccuracy) {
  struct Case {
    int hits, misses, songEvents, score, accuracy;
  };
  const Case cases[] = {
      {50, 20, 400, 2400, 76},  // 4800 x 200 / 400
      {1, 20, 400, 0, 1},       // below zero: no score
      {7, 3, 1, 670, 17},       // no song events known: the plain figure
      {50, 50, 400, 2250, 74},  // 50 / 101 x 150
      {10, 0, 400, 500, 24},    // 10 / 11 x 150 x 20 / 110
      {0, 0, 400, 0, 0},
      {120, 0, 240, 10000, 148},  // the meter can pass 100
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hits << " hits, " << c.misses << " misses");
    CDisplayMovie lane;
    lane.SetSongEventCount(c.songEvents);
    SingWindow(lane, c.hits, c.misses);
    ASSERT_EQ(lane.Hits(), c.hits);
    ASSERT_EQ(lane.Misses(), c.misses);
    EXPECT_EQ(lane.GetScore(), c.score);
    EXPECT_EQ(lane.GetAccuracy(), c.accuracy);
  }
}

TEST_F(Scoring, ANewDisplayTakesOverTheSongSoTheScoreDoesNotJump) {
  CDisplayMovie old;
  old.SetSongEventCount(300);
  SingWindow(old, 4, 2);
  old.SetWindow(48, 72, 5000, 6000);
  old.AddNote(5000, 5500, 64);
  old.AddNote(5500, 6000, 65);
  AnalyseAt(old, 5100, 200);
  old.MatchVoicePitch(4, 4, 12);

  CDisplayMovie next;
  next.CopyState(old);
  EXPECT_EQ(next.GetScore(), old.GetScore());
  EXPECT_EQ(next.GetAccuracy(), old.GetAccuracy());
  ASSERT_EQ(next.Notes().size(), 2u);
  EXPECT_EQ(next.Notes()[0].Hits, 1);
  EXPECT_EQ(next.VoicePitch(), 64);
  // The window goes on in the new display: its unhit note is a miss once
  // the analysis has passed it.
  next.MatchVoicePitch(4, 4, 12);
  EXPECT_EQ(next.Hits(), old.Hits());
  AnalyseAt(next, 6001, 200);
  next.SetWindow(48, 72, 6000, 7000);
  EXPECT_EQ(next.Misses(), old.Misses() + 1);

  // So do the notes of an ended window that are still to be judged.
  CDisplayMovie ending;
  ending.SetWindow(48, 72, 0, 1000);
  ending.AddNote(500, 1000, 60);
  AnalyseAt(ending, 400);
  ending.SetWindow(48, 72, 1000, 2000);
  CDisplayMovie taking;
  taking.CopyState(ending);
  AnalyseAt(taking, 700);
  taking.MatchVoicePitch(0, 4, 12);
  EXPECT_EQ(taking.Hits(), 1);

  // A display that never had a window still hands on a working lane.
  CDisplayMovie unused;
  CDisplayMovie replacement;
  replacement.CopyState(unused);
  EXPECT_EQ(replacement.NoteCapacity(), CDisplayMovie::kNoteCapacity);
  replacement.AddNote(0, 100, 60);
  EXPECT_EQ(replacement.Notes().size(), 1u);
}

}  // namespace

namespace {

// A 100 x 50 black stage with a lane of five rows (10 pixels each) over one
// second: 10 ms a pixel.
class Lane : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display_.Attach(&window_, window_.ClientRect(), ""));
    display_.SetLatency(200);
    display_.SetWindow(60, 64, 0, 1000);
  }
  // The song is at `elapsed` ms now; the next frame may be drawn.
  void At(int elapsed) {
    Sleep(40);
    display_.SetStartTick(GetTickCount() - uint32_t(elapsed));
  }
  uint32_t Shown(int x, int y) { return PixelAt(window_.Picture(), x, y); }

  TDrivenClockScope clock_;
  TBitmapStageWindow window_{100, 50};
  CDisplayNone display_;
};

TEST_F(Lane, NotesCursorAndQuietMarker) {
  display_.AddNote(0, 500, 60);     // bottom row, left half
  display_.AddNote(500, 1000, 64);  // top row, right half
  At(700);
  ASSERT_TRUE(display_.Render());
  const uint32_t unhit = Shown(25, 45);
  EXPECT_EQ(Red(unhit), 0);
  EXPECT_NEAR(Green(unhit), 128, 2);
  EXPECT_EQ(Blue(unhit), 0);
  EXPECT_GT(Blue(Shown(0, 45)), 100);   // the note's start line
  EXPECT_EQ(Shown(25, 35), 0u);         // the row above is empty
  EXPECT_NEAR(Red(Shown(70, 30)), 128, 2);  // cursor at 700 ms
  EXPECT_NEAR(Red(Shown(71, 30)), 128, 2);
  EXPECT_EQ(Shown(72, 30), 0u);
  // Nobody sang yet: a small red box in the middle, 200 ms behind.
  EXPECT_NEAR(Red(Shown(55, 25)), 128, 2);
  EXPECT_EQ(Shown(45, 25), 0u);
  EXPECT_EQ(Shown(30, 25), 0u);
}

TEST_F(Lane, SungNoteTurnsCyanAndTheMarkerSitsInTheVoicesRow) {
  display_.AddNote(0, 500, 60);
  display_.AddNote(500, 1000, 64);
  At(900);  // the sound analysed now was sung at 700 ms
  display_.MatchVoicePitch(4, 4, 12);
  ASSERT_EQ(display_.Notes()[1].Hits, 1);
  ASSERT_TRUE(display_.Render());
  const uint32_t hit = Shown(95, 5);
  EXPECT_NEAR(Green(hit), 128, 2);
  EXPECT_NEAR(Blue(hit), 128, 2);
  // Singing at E: a bright green box around row 4 (y 5) at x 70.
  EXPECT_NEAR(Green(Shown(60, 15)), 200, 2);
  EXPECT_EQ(Red(Shown(60, 15)), 0);
  EXPECT_EQ(Shown(60, 25), 0u);

  // A pause in the voice dims the marker.
  display_.MatchVoicePitch(-1, -1, 12);
  At(900);
  ASSERT_TRUE(display_.Render());
  EXPECT_NEAR(Green(Shown(60, 15)), 50, 2);
}

TEST_F(Lane, WithoutNotesOnlyTheStageIsShown) {
  At(500);
  ASSERT_TRUE(display_.Render());
  EXPECT_EQ(window_.Presents(), 1);
  for (int x = 0; x < 100; x += 7)
    for (int y = 0; y < 50; y += 7) ASSERT_EQ(Shown(x, y), 0u) << x << "," << y;
}

TEST_F(Lane, CursorWaitsForTheWindowAndTheMarkerStaysInside) {
  display_.SetWindow(60, 64, 1000, 2000);
  display_.AddNote(1000, 2000, 62);  // rows 20 to 30
  auto redColumns = [&](int y) {
    std::vector<int> xs;
    for (int x = 0; x < 100; ++x)
      if (Red(Shown(x, y)) != 0) xs.push_back(x);
    return xs;
  };
  At(900);  // before the window: the notes only
  ASSERT_TRUE(display_.Render());
  EXPECT_TRUE(redColumns(5).empty());
  EXPECT_TRUE(redColumns(25).empty());
  At(1100);  // cursor at 10; the marker, 200 ms behind, is off the lane
  ASSERT_TRUE(display_.Render());
  EXPECT_EQ(redColumns(5), (std::vector<int>{10, 11}));
  EXPECT_EQ(redColumns(25), (std::vector<int>{10, 11}));
  At(1300);  // the marker enters at 10
  ASSERT_TRUE(display_.Render());
  EXPECT_EQ(redColumns(5), (std::vector<int>{30, 31}));
  EXPECT_EQ(redColumns(25).front(), 10);
}

TEST_F(Lane, FramesComeAtLeast33MillisecondsApart) {
  At(100);
  EXPECT_TRUE(display_.Render());
  EXPECT_FALSE(display_.Render());
  Sleep(32);
  EXPECT_FALSE(display_.Render());
  Sleep(1);
  EXPECT_TRUE(display_.Render());
  EXPECT_EQ(window_.Presents(), 2);
}

}  // namespace

namespace {

TEST(MarkerStrip, MarkerFramesAnimateInTheVoicesRow) {
  TDrivenClockScope clock;
  TImageList singing(nullptr), quiet(nullptr);
  FillList(singing, 10, 10, {clRed, clBlue});
  FillList(quiet, 8, 8, {clLime});
  TBitmapStageWindow window(100, 50);
  CDisplayNone display;
  ASSERT_TRUE(display.Attach(&window, window.ClientRect(), ""));
  display.SetMarkerImages(&singing, nullptr, &quiet);
  display.LoadMarkerImages();
  display.SetWindow(60, 64, 0, 1000);  // rows 10 pixels high
  display.AddNote(0, 1000, 62);
  display.SetStartTick(GetTickCount() - 500);  // marker and cursor at 50

  // No voice yet: the quiet picture, its top at the middle less half its height.
  ASSERT_TRUE(display.Render());
  EXPECT_EQ(PixelAt(window.Picture(), 54, 25), 0x00FF00u);
  // The picture's white corner shows the note bar under it.
  const uint32_t corner = PixelAt(window.Picture(), 57, 21);
  EXPECT_EQ(Red(corner), 0);
  EXPECT_NEAR(Green(corner), 128, 2);

  // Singing D: the row of 62 is y 20 to 30, the marker's top at 25 - 5.
  display.MatchVoicePitch(2, 4, 12);
  const uint32_t expected[3] = {0x0000FF, 0xFF0000, 0x0000FF};  // frames 1, 0, 1
  for (uint32_t colour : expected) {
    Sleep(100);
    display.SetStartTick(GetTickCount() - 500);
    ASSERT_TRUE(display.Render());
    EXPECT_EQ(PixelAt(window.Picture(), 55, 25), colour);
    EXPECT_EQ(PixelAt(window.Picture(), 55, 19), 0u);
  }

  // Without pictures for not singing, a dim box marks the voice.
  display.MatchVoicePitch(-1, -1, 12);
  Sleep(100);
  display.SetStartTick(GetTickCount() - 500);
  ASSERT_TRUE(display.Render());
  EXPECT_NEAR(Green(PixelAt(window.Picture(), 40, 15)), 50, 2);
}

TEST(MarkerStrip, AReplacementDisplayShowsTheMarkerPicturesOfTheOneItReplaces) {
  TDrivenClockScope clock;
  TImageList singing(nullptr), quiet(nullptr);
  FillList(singing, 10, 10, {clRed});
  FillList(quiet, 8, 8, {clBlue});
  TBitmapStageWindow window(100, 50);
  auto old = std::make_unique<CDisplayNone>();
  ASSERT_TRUE(old->Attach(&window, window.ClientRect(), ""));
  old->SetMarkerImages(&singing, nullptr, &quiet);
  old->LoadMarkerImages();
  old->SetWindow(60, 64, 0, 1000);
  old->AddNote(0, 1000, 62);

  CDisplayNone next;
  ASSERT_TRUE(next.Attach(&window, window.ClientRect(), ""));
  next.CopyState(*old);
  old.reset();
  // No voice yet: the quiet picture, not the red box drawn without one.
  next.SetStartTick(GetTickCount() - 500);
  ASSERT_TRUE(next.Render());
  EXPECT_EQ(PixelAt(window.Picture(), 54, 25), 0x0000FFu);
  // Singing D: the singing picture in the voice's row, not the green box.
  next.MatchVoicePitch(2, 4, 12);
  Sleep(100);
  next.SetStartTick(GetTickCount() - 500);
  ASSERT_TRUE(next.Render());
  EXPECT_EQ(PixelAt(window.Picture(), 55, 25), 0xFF0000u);
  EXPECT_EQ(PixelAt(window.Picture(), 45, 12), 0u);  // where the box would reach
}

}  // namespace
