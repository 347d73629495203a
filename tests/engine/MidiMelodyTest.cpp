// The melody search, on small songs built here.
#include <gtest/gtest.h>

#include "engine/song/MidiFile.h"
#include "tests/engine/MidiBuilder.h"

using namespace midi_test;

// Track 1 is chosen when it has one note a syllable. A track is rejected when it has too many
// notes a syllable, or when no track holds lyrics: the last case has only 5 syllables. When track
// 3 is alone, its one note per two syllables still wins.
TEST(MidiAnalysis, MelodyChoice) {
  // Track 0 holds 20 syllables. Candidates: one note per syllable on channel
  // 2 of track 1; three notes per syllable (too many) on channel 5 of track 2;
  // one note per two syllables on channel 7 of track 3.
  TrackBytes halfTime;
  // Each note-off comes 10 ticks after its note-on, so a delta of kStep * 2 - 10 puts the note-ons
  // exactly kStep * 2 ticks apart: 10 notes over the span of 20 steps.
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
    // Load must return 0 before the melody fields are checked, so one failing case stops only its
    // own loop pass.
    ASSERT_EQ(Load(file, Song(1, 96, c.tracks)), 0);
    EXPECT_EQ(file.MelodyFound, c.found);
    EXPECT_EQ(file.MelodyTrack, c.track);
    EXPECT_EQ(file.MelodyChannel, c.channel);
  }
}

TEST(MidiAnalysis, ATrackNamedMelodyOverridesTheChoice) {
  for (int notes : {10, 11}) {
    // Different cases, a different spelling and extra words around the name are all expected to
    // mark the track.
    for (const char* name : {"Melody", "MELODIE", "melody line"}) {
      SCOPED_TRACE(std::string(name) + " with " + std::to_string(notes) + " notes");
      TrackBytes named;
      named.TrackName(0, name);
      for (int i = 0; i < notes; ++i) named.NoteOn(i ? 500 : 0, 3, 70, 80).NoteOff(5, 3, 70);
      TMidiFile file;
      ASSERT_EQ(Load(file, Song(1, 96, {Words(20, true), Notes(20, 2), named.End()})), 0);
      EXPECT_TRUE(file.MelodyFound);
      // The named track is track 2, after the lyrics and the plain notes. It overrides track 1
      // only with 11 notes; with 10 the normal choice, track 1 on channel 2, stands.
      EXPECT_EQ(file.MelodyTrack, notes > 10 ? 2 : 1);
      EXPECT_EQ(file.MelodyChannel, notes > 10 ? 3 : 2);
    }
  }
}
