// Song timing: exact times from the tempo map, SMPTE time, degenerate
// divisions, the song length and the information lines.
#include <gtest/gtest.h>

#include "engine/song/MidiFile.h"
#include "tests/engine/MidiBuilder.h"

using namespace midi_test;

namespace {

// The times of one track's note-ons.
std::vector<int32_t> NoteTimes(const TMidiFile& file, size_t track) {
  std::vector<int32_t> times;
  for (const auto& e : file.Tracks.at(track)->Events)
    if (e.IsNoteOn()) times.push_back(e.Time);
  return times;
}

TrackBytes NotesAt(std::initializer_list<uint32_t> ticks) {
  TrackBytes t;
  uint32_t at = 0;
  for (uint32_t tick : ticks) {
    t.NoteOn(tick - at, 0, 60, 100);
    at = tick;
  }
  return t.End();
}

}  // namespace

TEST(MidiTiming, TimesFollowTheTempoMap) {
  TrackBytes lateTempo;
  lateTempo.Tempo(960, 1000000).End();
  TrackBytes fastFirst, slowSecond;
  fastFirst.Tempo(480, 250000).NoteOn(480, 0, 60, 100).End();
  slowSecond.Tempo(480, 1000000).End();
  TrackBytes changeAfter480;
  changeAfter480.NoteOn(0, 0, 60, 100).Tempo(480, 1000000).NoteOn(0, 0, 62, 100).NoteOn(480, 0, 64, 100).End();
  TrackBytes everyTick;
  for (int i = 1; i <= 100; ++i) everyTick.NoteOn(1, 0, 60, 100);
  everyTick.End();
  TrackBytes ownTempo;
  ownTempo.Tempo(0, 1000000).NoteOn(480, 0, 60, 100).End();

  struct Case {
    const char* name;
    std::string song;
    size_t track;
    std::vector<int32_t> times;
  } cases[] = {
      {"no tempo: 500000 us a quarter", Song(1, 480, {NotesAt({480, 960}), TrackBytes().End()}), 0, {500, 1000}},
      {"the only tempo, late in track 1, applies from the start",
       Song(1, 480, {NotesAt({480, 960, 1440}), lateTempo}), 0, {1000, 2000, 3000}},
      {"a change applies after its own tick", Song(0, 480, {changeAfter480}), 0, {0, 500, 1500}},
      // Before tick 480 the first tempo found applies (250000), after it the
      // later track's change.
      {"of two changes at one tick the later track's wins", Song(1, 480, {fastFirst, slowSecond}), 0, {1250}},
      {"no drift at a division that gives fractions of a ms", Song(1, 96, {everyTick, TrackBytes().End()}), 0,
       {5, 10, 15, 20, 26}},
      {"format 2 tracks keep their own tempo", Song(2, 480, {ownTempo, NotesAt({480})}), 1, {500}},
      {"format 2 tracks keep their own tempo", Song(2, 480, {ownTempo, NotesAt({480})}), 0, {1000}},
      {"SMPTE 25 frames of 40 ticks: a tick is a ms", Song(1, static_cast<int16_t>(0xE728), {changeAfter480, lateTempo}),
       0, {0, 480, 960}},
      {"SMPTE without ticks per frame", Song(0, static_cast<int16_t>(0xE700), {NotesAt({10, 20})}), 0, {0, 0}},
      {"division 0", Song(1, 0, {NotesAt({10, 20}), TrackBytes().End()}), 0, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TMidiFile file;
    ASSERT_EQ(Load(file, c.song), 0);
    auto times = NoteTimes(file, c.track);
    if (c.times.size() < times.size()) times.resize(c.times.size());
    EXPECT_EQ(times, c.times);
  }

  // The hundredth tick at division 96 lies at 520.83 ms: the floor of the
  // exact time, not 100 steps of 5 ms.
  TMidiFile file;
  ASSERT_EQ(Load(file, Song(1, 96, {everyTick, TrackBytes().End()})), 0);
  EXPECT_EQ(NoteTimes(file, 0).back(), 520);
  EXPECT_EQ(file.Length, 520);
}

TEST(MidiTiming, ExactTimesAgainstAHandComputedTempoMap) {
  // Division 480. Tempo 600000 from 0 and 400000 from tick 1000 (track 1),
  // 1000003 from tick 1500 (track 0, the first tempo event in track order,
  // which does not apply before its tick because track 1 sets one at 0).
  TrackBytes a, b;
  a.NoteOn(0, 0, 60, 100).NoteOn(999, 0, 60, 100).Tempo(501, 1000003).NoteOn(0, 0, 60, 100);
  a.NoteOn(1, 0, 60, 100).NoteOn(4799, 0, 60, 100).End();
  b.Tempo(0, 600000).Tempo(1000, 400000).NoteOn(250, 1, 60, 100).End();
  TMidiFile file;
  ASSERT_EQ(Load(file, Song(1, 480, {a, b})), 0);
  // 1250 µs a tick up to 1000, 833.33 to 1500, 2083.34 after:
  //   tick 999:  999 * 1250                              =  1248750 µs
  //   tick 1500: 1250000 + 500 * 400000 / 480            =  1666666.67 µs
  //   tick 1501: 1666666.67 + 1000003 / 480              =  1668750.01 µs
  //   tick 6300: 1666666.67 + 4800 * 1000003 / 480       = 11666681.67 µs
  //   tick 1250 (track 1): 1250000 + 250 * 400000 / 480  =  1458333.33 µs
  EXPECT_EQ(NoteTimes(file, 0), (std::vector<int32_t>{0, 1248, 1666, 1668, 11666}));
  EXPECT_EQ(NoteTimes(file, 1), std::vector<int32_t>{1458});
  EXPECT_EQ(file.Length, 11666);
}

TEST(MidiTiming, InformationLines) {
  TrackBytes first, second;
  first.Text(0, "@Tfirst").Text(0, "@tnot this").Text(10, std::string("@TArtist\0junk", 13)).Text(0, "plain").End();
  second.Text(0, "@TTitle").Meta(0, 3, "@Tnot a text event").End();
  TMidiFile file;
  ASSERT_EQ(Load(file, Song(1, 96, {first, second})), 0);
  EXPECT_EQ(file.InfoLines, (std::vector<std::string>{"first", "Title", "Artist"}));
  EXPECT_EQ(GetFileInfoLine(file, 2), "Artist");
  EXPECT_EQ(GetFileInfoLine(file, 3), "");
  EXPECT_EQ(GetFileInfoLine(file, -1), "");

  // A song of one track has its lines too.
  ASSERT_EQ(Load(file, Song(0, 96, {first})), 0);
  EXPECT_EQ(file.InfoLines, (std::vector<std::string>{"first", "Artist"}));

  // A long real title is kept whole; one of 100,000 characters is cut to a
  // start that a screen row could never show in full anyway.
  std::string longTitle;
  for (int i = 0; i < 20; ++i) longTitle += "Verse " + std::to_string(i) + " and chorus; ";
  const std::string endless(100000, 'T');
  TrackBytes titles;
  titles.Text(0, "@T" + longTitle).Text(0, "@T" + endless).End();
  ASSERT_EQ(Load(file, Song(0, 96, {titles})), 0);
  ASSERT_EQ(file.InfoLines.size(), 2u);
  EXPECT_EQ(file.InfoLines[0], longTitle);
  EXPECT_GE(file.InfoLines[1].size(), longTitle.size());
  EXPECT_LE(file.InfoLines[1].size(), 4096u);
  EXPECT_EQ(file.InfoLines[1], endless.substr(0, file.InfoLines[1].size()));
}

TEST(MidiTiming, TicksToSeconds) {
  EXPECT_DOUBLE_EQ(TicksToSeconds(480, 480, 500000), 0.5);
  EXPECT_DOUBLE_EQ(TicksToSeconds(1000, static_cast<int16_t>(0xE728), 123), 1.0);
  EXPECT_DOUBLE_EQ(TicksToSeconds(1000, static_cast<int16_t>(0xE700), 123), 0.0);
  EXPECT_DOUBLE_EQ(TicksToSeconds(1000, 0, 500000), 0.0);
}
