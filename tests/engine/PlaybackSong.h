// Small songs built in memory for the playback tests: a format 1 file at
// division 500 and the default tempo, so one tick is one millisecond.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/song/MidiFile.h"

namespace playback_test {

struct SongEvent {
  int track;
  uint32_t ms;
  std::vector<uint8_t> bytes;  // a channel message
};

// The bytes of a standard MIDI file holding events (in time order per track).
std::string BuildSong(int trackCount, const std::vector<SongEvent>& events);
// The song loaded into a TMidiFile.
std::unique_ptr<TMidiFile> LoadSong(int trackCount, const std::vector<SongEvent>& events);

// What a recording device got, as "time:status data1 data2," items; with a
// kind (0x90, 0xE0, ...) only the messages of that kind.
std::string Recorded(unsigned device, uint8_t kind = 0);

}  // namespace playback_test
