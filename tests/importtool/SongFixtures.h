// Small song files for the import tests: each number gives a different song
// (and so a different key); `notes` makes it longer.
#pragma once

#include <string>

#include "tests/engine/MidiBuilder.h"

inline std::string NumberedSong(int number, int notes = 8) {
  using midi_test::TrackBytes;
  TrackBytes conductor, melody;
  conductor.TrackName(0, "Song " + std::to_string(number)).Text(0, "@TSong " + std::to_string(number)).End();
  melody.TrackName(0, "Voice");
  for (int i = 0; i < notes; ++i) {
    const uint8_t pitch = uint8_t(48 + (i * 5 + number) % 36);
    melody.NoteOn(i ? 30 : 0, 0, pitch, 100).Lyric(0, "la").NoteOff(90, 0, pitch);
  }
  melody.End();
  return midi_test::Song(1, 480, {conductor, melody});
}
