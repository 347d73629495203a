// Track analysis: the lyric track, the merged order, the melody search and
// note durations, on small songs built here.
#include <gtest/gtest.h>

#include "engine/song/MidiFile.h"
#include "tests/engine/MidiBuilder.h"

using namespace midi_test;

namespace {

constexpr uint32_t kStep = 96;  // ticks between syllables: 500 ms at division 96

TrackBytes Words(int count, bool lyricEvents, uint32_t first = 0) {
  TrackBytes t;
  for (int i = 0; i < count; ++i) {
    uint32_t delta = i == 0 ? first : kStep;
    lyricEvents ? t.Lyric(delta, "la ") : t.Text(delta, "la ");
  }
  return t.End();
}

// notesPerSyllable notes on a channel starting with each of count syllables.
TrackBytes Notes(int count, uint8_t channel, int notesPerSyllable = 1, uint32_t first = 0) {
  TrackBytes t;
  const uint32_t gap = kStep / static_cast<uint32_t>(notesPerSyllable);
  uint32_t wait = first;
  for (int i = 0; i < count * notesPerSyllable; ++i) {
    t.NoteOn(wait, channel, 60, 100).NoteOff(gap / 2, channel, 60);
    wait = gap - gap / 2;
  }
  return t.End();
}

}  // namespace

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

TEST(MidiAnalysis, MelodyChoice) {
  // Track 0 holds 20 syllables. Candidates: one note per syllable on channel
  // 2 of track 1; three notes per syllable (too many) on channel 5 of track 2;
  // one note per two syllables on channel 7 of track 3.
  TrackBytes halfTime;
  for (int i = 0; i < 10; ++i) halfTime.NoteOn(i ? kStep * 2 - 10 : 0, 7, 50, 90).NoteOff(10, 7, 50);
  halfTime.End();
  struct Case {
    const char* name;
    std::vector<TrackBytes> tracks;
    bool found;
    int32_t track, channel;
  } cases[] = {
      {"one note a syllable", {Words(20, true), Notes(20, 2), Notes(20, 5, 3), halfTime}, true, 1, 2},
      {"notes up to 300 ms after a syllable", {Words(20, true), Notes(20, 2, 1, 28), Notes(20, 5, 3)}, true, 1, 2},
      {"notes shortly before a syllable", {Words(20, true, 10), Notes(20, 4)}, true, 1, 4},
      {"too many notes a syllable", {Words(20, true), Notes(20, 5, 3)}, false, -1, -1},
      {"half the syllables sung still wins when alone", {Words(20, true), halfTime}, true, 1, 7},
      {"no lyric track, no melody", {Words(5, true), Notes(20, 2)}, false, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TMidiFile file;
    ASSERT_EQ(Load(file, Song(1, 96, c.tracks)), 0);
    EXPECT_EQ(file.MelodyFound, c.found);
    EXPECT_EQ(file.MelodyTrack, c.track);
    EXPECT_EQ(file.MelodyChannel, c.channel);
  }
}

TEST(MidiAnalysis, ATrackNamedMelodyOverridesTheChoice) {
  for (int notes : {10, 11}) {
    for (const char* name : {"Melody", "MELODIE", "melody line"}) {
      SCOPED_TRACE(std::string(name) + " with " + std::to_string(notes) + " notes");
      TrackBytes named;
      named.TrackName(0, name);
      for (int i = 0; i < notes; ++i) named.NoteOn(i ? 500 : 0, 3, 70, 80).NoteOff(5, 3, 70);
      TMidiFile file;
      ASSERT_EQ(Load(file, Song(1, 96, {Words(20, true), Notes(20, 2), named.End()})), 0);
      EXPECT_TRUE(file.MelodyFound);
      EXPECT_EQ(file.MelodyTrack, notes > 10 ? 2 : 1);
      EXPECT_EQ(file.MelodyChannel, notes > 10 ? 3 : 2);
    }
  }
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
