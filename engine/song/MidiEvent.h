// One event of a MIDI track: a channel message, or a meta event or
// system-exclusive message carried by a TORMidiMetaEvent.
//
// Times are milliseconds from the song start, filled in by the timing pass
// after a load; ticks are the file's own clock. Delta ticks are the unsigned
// 32-bit variable-length numbers of the file; absolute ticks are their running
// sum, kept in 64 bits so that no file can make it wrap.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Meta types the engine looks at.
enum : uint8_t {
  kMetaText = 0x01,
  kMetaTrackName = 0x03,
  kMetaLyric = 0x05,
  kMetaEndOfTrack = 0x2F,
  kMetaSetTempo = 0x51,
  kMetaTimeSignature = 0x58,
  // Type given to every system-exclusive message (whatever its framing).
  kMetaSysEx = 0xF0,
  // The player's heartbeat: an event with no data handed to the owner while
  // the sequencer waits a long time for the next real event.
  kMetaHeartbeat = 0xF5,
};

// Channel message statuses (high nibble of the status byte).
enum : uint8_t {
  kNoteOff = 0x80,
  kNoteOn = 0x90,
  kPolyPressure = 0xA0,
  kControlChange = 0xB0,
  kProgramChange = 0xC0,
  kChannelPressure = 0xD0,
  kPitchBend = 0xE0,
};

// Number of data bytes a channel status takes (0x8n..0xEn); 0 for any byte
// that is not a channel status.
inline int ChannelDataBytes(uint8_t status) {
  switch (status & 0xF0) {
    case kNoteOff:
    case kNoteOn:
    case kPolyPressure:
    case kControlChange:
    case kPitchBend:
      return 2;
    case kProgramChange:
    case kChannelPressure:
      return 1;
    default:
      return 0;
  }
}

// A meta event or a system-exclusive message.
class TORMidiMetaEvent {
 public:
  int64_t AbsoluteTicks = -1;
  uint32_t DeltaTicks = 0;
  // Meta type 0x00-0x7F as read, 0xF0 for system exclusive, 0xF5 heartbeat.
  uint8_t Type = 0;
  // System exclusive only: the data ended with 0xF7.
  bool Complete = true;
  // The payload; empty when the event has none. Length() is its size.
  std::vector<uint8_t> Data;

  int32_t Length() const { return static_cast<int32_t>(Data.size()); }
  void Clear() { Data.clear(); }

  // Text types 1-5 and the heartbeat: the bytes up to the first zero.
  // Set Tempo: the tempo in decimal. Otherwise "?" and false.
  bool GetText(std::string& text) const;
  // Set Tempo with 3 or more bytes: microseconds per quarter note.
  bool GetTempo(int32_t& tempo) const;
  // Time Signature with 3 or more bytes: its first three bytes.
  bool GetTimeSignature(uint8_t& a, uint8_t& b, uint8_t& c) const;
};

// The seven fields that describe a channel message.
struct TMidiChannelMessage {
  uint32_t DeltaTicks = 0;
  uint8_t Status = 0;  // high nibble only: 0x80 ... 0xE0
  uint8_t Channel = 0;
  uint8_t Data1 = 0;
  uint8_t Data2 = 0;  // 0 for program change and channel pressure
  int64_t AbsoluteTicks = 0;
  int32_t Duration = 0;  // ms, note-ons only
};

// Songs hold hundreds of thousands of these, so the fields are ordered to
// leave no padding (40 bytes).
class TORMidiEvent {
 public:
  int32_t Time = 0;   // ms from the song start
  int32_t Track = 0;  // index of the track that holds the event
  uint32_t DeltaTicks = 0;
  int32_t Duration = 0;
  int64_t AbsoluteTicks = 0;
  // Present exactly when IsChannel is false; owned.
  std::unique_ptr<TORMidiMetaEvent> Meta;
  bool IsChannel = true;
  uint8_t Status = 0;
  uint8_t Channel = 0;
  uint8_t Data1 = 0;
  uint8_t Data2 = 0;

  TORMidiEvent() = default;
  TORMidiEvent(const TMidiChannelMessage& message, int32_t track);
  TORMidiEvent(const TORMidiMetaEvent& meta, int32_t track);
  TORMidiEvent(TORMidiMetaEvent&& meta, int32_t track);

  // Copies duplicate the meta part.
  TORMidiEvent(const TORMidiEvent& other) { Assign(other); }
  TORMidiEvent& operator=(const TORMidiEvent& other) {
    if (this != &other) Assign(other);
    return *this;
  }
  TORMidiEvent(TORMidiEvent&&) noexcept = default;
  TORMidiEvent& operator=(TORMidiEvent&&) noexcept = default;

  void Assign(const TORMidiEvent& other);

  bool IsNoteOn() const { return IsChannel && Status == kNoteOn; }
  // A note-on that sounds (velocity above 0).
  bool IsSoundingNoteOn() const { return IsNoteOn() && Data2 > 0; }
  // A note-off, or a note-on with velocity 0.
  bool IsNoteRelease() const {
    return IsChannel && (Status == kNoteOff || (Status == kNoteOn && Data2 == 0));
  }
  bool IsMetaOfType(uint8_t type) const { return !IsChannel && Meta && Meta->Type == type; }
};
