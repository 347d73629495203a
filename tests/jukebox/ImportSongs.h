// Song files for the import tests: small enough to key and build quickly,
// told apart by name and pitch, with or without a lyric track.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "jukebox/ImportScan.h"
#include "tests/engine/MidiBuilder.h"

namespace importtest {

// A song of one note lasting 500 ms, told apart by its name and pitch; with
// lyrics it has a lyric track (a track needs more than ten syllables).
inline std::string SongBytes(const std::string& title, int pitch, bool lyrics = true) {
  midi_test::TrackBytes t;
  t.TrackName(0, title);
  for (int i = 0; lyrics && i < 12; ++i) t.Lyric(0, "La");
  t.NoteOn(0, 0, uint8_t(pitch), 100).NoteOff(480, 0, uint8_t(pitch)).End();
  return midi_test::Song(0, 480, {t});
}

// The paths of the songs, in their order.
inline std::vector<std::string> PathsOf(const std::vector<TFoundSong>& songs) {
  std::vector<std::string> paths;
  for (const TFoundSong& song : songs) paths.push_back(song.Path);
  return paths;
}

}  // namespace importtest
