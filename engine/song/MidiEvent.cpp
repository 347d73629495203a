/*
 * Reads typed values out of a meta event's payload, and builds and copies the combined event type.
 * Each getter zeroes its outputs before any check, so a failed call still leaves defined values.
 * It then checks Type and, where it reads fixed bytes, the payload size. Copying goes through
 * Assign, which gives the copy its own new meta part.
 */
#include "engine/song/MidiEvent.h"

#include <algorithm>
#include <cstring>

// --- TORMidiMetaEvent -------------------------------------------------------

bool TORMidiMetaEvent::GetText(std::string& text) const {
  if ((Type >= 1 && Type <= 5) || Type == kMetaHeartbeat) {
    // The text stops at the first zero byte or at the payload end; an empty payload gives an empty
    // text.
    auto end = std::find(Data.begin(), Data.end(), uint8_t{0});
    text.assign(Data.begin(), end);
    return true;
  }
  // A Set Tempo event with fewer than three bytes fails GetTempo and falls through to the "?"
  // result.
  int32_t tempo = 0;
  if (Type == kMetaSetTempo && GetTempo(tempo)) {
    text = std::to_string(tempo);
    return true;
  }
  text.assign(1, '?');  // (not `= "?"`: GCC 12 warns wrongly about that form)
  return false;
}

bool TORMidiMetaEvent::GetTempo(int32_t& tempo) const {
  tempo = 0;
  if (Type != kMetaSetTempo || Data.size() < 3) return false;
  // This is a big-endian 24-bit value, and any bytes past the third are ignored: 0x07 0xA1 0x20
  // gives 500000.
  tempo = (int32_t{Data[0]} << 16) | (int32_t{Data[1]} << 8) | int32_t{Data[2]};
  return true;
}

bool TORMidiMetaEvent::GetTimeSignature(uint8_t& a, uint8_t& b, uint8_t& c) const {
  a = b = c = 0;
  if (Type != kMetaTimeSignature || Data.size() < 3) return false;
  a = Data[0];
  b = Data[1];
  c = Data[2];
  return true;
}

// --- TORMidiEvent -----------------------------------------------------------

TORMidiEvent::TORMidiEvent(const TMidiChannelMessage& message, int32_t track)
    : Track(track),
      DeltaTicks(message.DeltaTicks),
      Duration(message.Duration),
      AbsoluteTicks(message.AbsoluteTicks),
      IsChannel(true),
      Status(message.Status),
      Channel(message.Channel),
      Data1(message.Data1),
      Data2(message.Data2) {}

// A meta event keeps its ticks in the meta part; they are mirrored here so the
// timing and sorting passes read every event's ticks the same way.
TORMidiEvent::TORMidiEvent(const TORMidiMetaEvent& meta, int32_t track)
    : Track(track),
      DeltaTicks(meta.DeltaTicks),
      AbsoluteTicks(meta.AbsoluteTicks),
      Meta(std::make_unique<TORMidiMetaEvent>(meta)),
      IsChannel(false) {}

TORMidiEvent::TORMidiEvent(TORMidiMetaEvent&& meta, int32_t track)
    : Track(track),
      DeltaTicks(meta.DeltaTicks),
      AbsoluteTicks(meta.AbsoluteTicks),
      Meta(std::make_unique<TORMidiMetaEvent>(std::move(meta))),
      IsChannel(false) {}

void TORMidiEvent::Assign(const TORMidiEvent& other) {
  // The meta part is dropped first, so copying from a channel message leaves no meta part behind
  // and Meta stays present only when IsChannel is false.
  Meta.reset();
  IsChannel = other.IsChannel;
  DeltaTicks = other.DeltaTicks;
  Status = other.Status;
  Channel = other.Channel;
  Data1 = other.Data1;
  Data2 = other.Data2;
  AbsoluteTicks = other.AbsoluteTicks;
  Duration = other.Duration;
  Track = other.Track;
  Time = other.Time;
  if (other.Meta) Meta = std::make_unique<TORMidiMetaEvent>(*other.Meta);
}
