/*
 * Builds standard MIDI file bytes from timed channel messages per track, loads them into a
 * TMidiFile, and prints what a recording device captured as one string for comparison.
 */
#include "tests/engine/PlaybackSong.h"

#include <gtest/gtest.h>

#include "platform/media/MidiRecorder.h"
#include "tests/engine/MidiBuilder.h"

namespace playback_test {

std::string BuildSong(int trackCount, const std::vector<SongEvent>& events) {
  std::vector<midi_test::TrackBytes> tracks(static_cast<size_t>(trackCount));
  // Each track's previous event time, starting at 0, so a first event at 100 ms gets a delta of
  // 100 and a next one at 250 ms a delta of 150.
  std::vector<uint32_t> last(static_cast<size_t>(trackCount), 0);
  for (const SongEvent& e : events) {
    auto track = static_cast<size_t>(e.track);
    // Program change and channel pressure take one data byte; the tables
    // give every channel message two for simplicity.
    size_t size = e.bytes.size();
    uint8_t kind = e.bytes[0] & 0xF0;
    // So {0xC5, 7, 0} is written as C5 07; bytes must hold at least the status byte.
    if ((kind == 0xC0 || kind == 0xD0) && size == 3) size = 2;
    tracks[track].data += midi_test::VarLen(e.ms - last[track]);
    tracks[track].data.append(e.bytes.begin(), e.bytes.begin() + static_cast<long>(size));
    last[track] = e.ms;
  }
  for (auto& track : tracks) track.End();
  return midi_test::Song(1, 500, tracks);
}

std::unique_ptr<TMidiFile> LoadSong(int trackCount, const std::vector<SongEvent>& events) {
  auto file = std::make_unique<TMidiFile>();
  // EXPECT_EQ does not end the test, so a failed load still returns the file.
  EXPECT_EQ(midi_test::Load(*file, BuildSong(trackCount, events)), 0);
  return file;
}

std::string Recorded(unsigned device, uint8_t kind) {
  std::string out;
  char item[40];
  for (const auto& m : MidiRecording(device)) {
    if (kind != 0 && (m.status & 0xF0) != kind) continue;
    // A kind of 0 keeps every message, and any other kind is matched on the high nibble; a note-on
    // at 120 ms prints as "120:90 60 100,".
    std::snprintf(item, sizeof item, "%u:%02X %d %d,", m.timeMs, m.status, m.data1, m.data2);
    out += item;
  }
  return out;
}

}  // namespace playback_test
