// The merged, time-sorted event list: the lyric track, the merged order and
// note durations, on small songs built here.
#include <gtest/gtest.h>

#include "engine/song/MidiFile.h"
#include "tests/engine/MidiBuilder.h"

using namespace midi_test;

TEST(MidiAnalysis, LyricTrackChoice) {
  TrackBytes atTexts;
  for (int i = 0; i < 30; ++i) atTexts.Text(1, "@not a syllable");
  struct Case {
    const char* name;
    std::vector<TrackBytes> tracks;
    int32_t track;
    uint8_t kind;
  } cases[] = {
      {"11 Lyric events beat a later track with more", {Words(11, true), Words(40, true)}, 0, 1},
      {"10 Lyric events are not enough", {Words(10, true), TrackBytes().End()}, -1, 0},
      {"of equal Text counts the later track", {Words(25, false), Words(25, false)}, 1, 0},
      {"the track with the most Text events", {Words(30, false), Words(25, false)}, 0, 0},
      {"19 Text events are not enough", {Words(19, false), TrackBytes().End()}, -1, 0},
      {"Text events starting with '@' do not count", {atTexts.End(), TrackBytes().End()}, -1, 0},
      {"Lyric events win over Text events", {Words(40, false), Words(11, true)}, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TMidiFile file;
    ASSERT_EQ(Load(file, Song(1, 96, c.tracks)), 0);
    EXPECT_EQ(file.LyricTrack, c.track);
    EXPECT_EQ(file.LyricKind, c.kind);
  }
}

TEST(MidiAnalysis, IsLyricEvent) {
  TrackBytes words = Words(11, true);
  words.Lyric(0, "@skip").Lyric(0, "").Text(0, "text");
  TMidiFile file;
  ASSERT_EQ(Load(file, Song(1, 96, {Notes(3, 0), words})), 0);
  int syllables = 0;
  for (const TORMidiEvent* e : file.Events) syllables += file.IsLyricEvent(*e);
  EXPECT_EQ(syllables, 11);
}

TEST(MidiAnalysis, MergedOrder) {
  // All at tick 0 except the last; the list holds them by time, metas first,
  // then channels in order with a note-off first, the rest as read.
  // Equal events keep track order, then file order.
  TrackBytes a, b;
  a.Raw(0, {0x92, 60, 100}).Raw(0, {0x82, 61, 0}).Raw(0, {0xB1, 7, 100}).Text(0, "a").Raw(0, {0x92, 62, 100});
  a.NoteOn(1, 0, 1, 1).End();
  b.Raw(0, {0x81, 1, 0}).Raw(0, {0x91, 2, 1}).Text(0, "b").End();
  TMidiFile file;
  ASSERT_EQ(Load(file, Song(1, 96, {a, b})), 0);
  std::vector<std::string> order;
  for (const TORMidiEvent* e : file.Events) {
    if (e->IsChannel)
      order.push_back(std::to_string(e->Track) + ":" + std::to_string(e->Status | e->Channel) + "/" +
                      std::to_string(e->Data1));
    else
      order.push_back(std::to_string(e->Track) + ":meta" + std::to_string(e->Meta->Type));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"0:meta1", "1:meta1", "1:meta47",  // metas by track
                                             "1:129/1", "0:177/7", "1:145/2",   // channel 1, note-off first
                                             "0:130/61", "0:146/60", "0:146/62",  // channel 2
                                             "0:meta47", "0:144/1"}));            // a tick later
  EXPECT_LT(CompareMidiEvents(*file.Events[0], *file.Events[3]), 0);
  EXPECT_EQ(CompareMidiEvents(*file.Events[0], *file.Events[1]), 0);
  EXPECT_GT(CompareMidiEvents(*file.Events[4], *file.Events[3]), 0);
  EXPECT_EQ(CompareMidiEvents(*file.Events[4], *file.Events[5]), 0);
}

TEST(MidiAnalysis, NoteDurations) {
  TrackBytes a, b;
  a.NoteOn(0, 0, 60, 100)      // released on its own channel at 500 ms
      .NoteOn(0, 1, 62, 100)   // released only on another channel: 0
      .NoteOn(0, 0, 64, 100)   // released by a note-on of velocity 0 at 250 ms
      .NoteOn(48, 0, 64, 0)    // a release itself: 0
      .NoteOn(0, 3, 65, 100)   // released only in another track: 0
      .NoteOff(48, 0, 60)
      .NoteOff(0, 2, 62)
      .End();
  b.NoteOff(96, 3, 65).End();
  TMidiFile file;
  ASSERT_EQ(Load(file, Song(1, 96, {a, b})), 0);
  std::vector<int32_t> durations;
  for (const auto& e : file.Tracks[0]->Events)
    if (e.IsNoteOn()) durations.push_back(e.Duration);
  EXPECT_EQ(durations, (std::vector<int32_t>{500, 0, 250, 0, 0}));
}
