// Builds small Standard MIDI Files byte by byte for tests and benchmarks.
//
//   midi_test::TrackBytes t;
//   t.TrackName(0, "Melody").NoteOn(0, 2, 60, 100).NoteOff(480, 2, 60).End();
//   std::string bytes = midi_test::Song(1, 480, {t});
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/song/MidiFile.h"
#include "platform/core/Stream.h"

namespace midi_test {

// Encodes value as a MIDI variable-length number: seven bits per byte, most significant group
// first, with 0x80 set on every byte but the last. For 200 (0xC8) the loop starts from 0x48,
// shifts to 1 and puts 0x81 in front, giving 81 48. Zero gives the single byte 00.
inline std::string VarLen(uint32_t value) {
  std::string out(1, static_cast<char>(value & 0x7F));
  while (value >>= 7) out.insert(out.begin(), static_cast<char>((value & 0x7F) | 0x80));
  return out;
}

// Writes the low bytes of value, most significant first, and drops any higher bits; 500000
// (0x07A120) with 3 bytes gives 07 A1 20.
inline std::string BigEndian(uint32_t value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// Holds one track's event bytes, and each appender returns the object for chaining. Nothing is
// added implicitly, so a track has no end-of-track event until End() is called, which lets tests
// build unterminated tracks.
class TrackBytes {
 public:
  // A delta followed by bytes as they stand (status or running-status data).
  TrackBytes& Raw(uint32_t delta, std::initializer_list<uint8_t> bytes) {
    data += VarLen(delta);
    for (uint8_t b : bytes) data += static_cast<char>(b);
    return *this;
  }
  TrackBytes& Meta(uint32_t delta, uint8_t type, std::string_view payload) {
    // Meta layout: delta, 0xFF, the type byte, the payload length as a variable-length number,
    // then the payload.
    data += VarLen(delta) + '\xFF' + static_cast<char>(type) + VarLen(static_cast<uint32_t>(payload.size()));
    data += payload;
    return *this;
  }
  TrackBytes& Text(uint32_t delta, std::string_view text) { return Meta(delta, kMetaText, text); }
  TrackBytes& Lyric(uint32_t delta, std::string_view text) { return Meta(delta, kMetaLyric, text); }
  TrackBytes& TrackName(uint32_t delta, std::string_view text) { return Meta(delta, kMetaTrackName, text); }
  TrackBytes& Tempo(uint32_t delta, uint32_t microsecondsPerQuarter) {
    return Meta(delta, kMetaSetTempo, BigEndian(microsecondsPerQuarter, 3));
  }
  // The channel is ORed into the status's low nibble, so it must be 0 to 15.
  TrackBytes& NoteOn(uint32_t delta, uint8_t channel, uint8_t note, uint8_t velocity) {
    return Raw(delta, {static_cast<uint8_t>(0x90 | channel), note, velocity});
  }
  TrackBytes& NoteOff(uint32_t delta, uint8_t channel, uint8_t note) {
    // Writes an explicit 0x80 note-off with release velocity 0, not a note-on of velocity 0.
    return Raw(delta, {static_cast<uint8_t>(0x80 | channel), note, 0});
  }
  TrackBytes& End(uint32_t delta = 0) { return Meta(delta, kMetaEndOfTrack, ""); }

  // The length is taken from data at the time of the call, so bytes appended later are not covered
  // by a chunk already made.
  std::string Chunk() const { return "MTrk" + BigEndian(static_cast<uint32_t>(data.size()), 4) + data; }

  std::string data;
};

// The header chunk length is always 6. Signed fields are cast, so that, say, -1 is written as FF
// FF.
inline std::string Header(int16_t format, int16_t tracks, int16_t division) {
  return "MThd" + BigEndian(6, 4) + BigEndian(static_cast<uint16_t>(format), 2) +
         BigEndian(static_cast<uint16_t>(tracks), 2) + BigEndian(static_cast<uint16_t>(division), 2);
}

inline std::string Song(int16_t format, int16_t division, const std::vector<TrackBytes>& tracks) {
  std::string out = Header(format, static_cast<int16_t>(tracks.size()), division);
  for (const auto& t : tracks) out += t.Chunk();
  return out;
}

// Write leaves the position at the end, so the stream is rewound before loading. Returns whatever
// LoadFromStream returns, which is 0 on success in these tests.
inline int32_t Load(TMidiFile& file, const std::string& bytes) {
  TMemoryStream stream;
  stream.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
  stream.SetPosition(0);
  return file.LoadFromStream(stream);
}

// Songs of syllables and notes, for the analysis of tracks.
constexpr uint32_t kStep = 96;  // ticks between syllables: 500 ms at division 96

// Each syllable "la " comes kStep ticks after the one before, and the first comes after first
// ticks. lyricEvents chooses Lyric or Text meta events.
inline TrackBytes Words(int count, bool lyricEvents, uint32_t first = 0) {
  TrackBytes t;
  for (int i = 0; i < count; ++i) {
    uint32_t delta = i == 0 ? first : kStep;
    lyricEvents ? t.Lyric(delta, "la ") : t.Text(delta, "la ");
  }
  return t.End();
}

// notesPerSyllable notes on a channel starting with each of count syllables.
inline TrackBytes Notes(int count, uint8_t channel, int notesPerSyllable = 1, uint32_t first = 0) {
  TrackBytes t;
  // notesPerSyllable must be positive. With 3 notes the gap is 32 ticks: each note sounds for 16
  // and the next starts 16 later.
  const uint32_t gap = kStep / static_cast<uint32_t>(notesPerSyllable);
  uint32_t wait = first;
  for (int i = 0; i < count * notesPerSyllable; ++i) {
    t.NoteOn(wait, channel, 60, 100).NoteOff(gap / 2, channel, 60);
    // The rest of the gap goes before the next note-on, so onsets stay exactly gap apart even when
    // gap is odd: 96/5 gives 19, split into 9 held and 10 waited.
    wait = gap - gap / 2;
  }
  return t.End();
}

}  // namespace midi_test
