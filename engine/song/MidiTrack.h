// One track ("MTrk" chunk) of a MIDI file: its events in file order and the
// counters the lyric-track choice fills in.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/song/MidiEvent.h"
#include "platform/core/BulkMemory.h"

// Events of a track. A loaded file's tracks keep theirs in one block of
// memory for the whole song; a track made on its own uses the heap.
using TMidiEventList = std::vector<TORMidiEvent, TBulkAllocator<TORMidiEvent>>;

class TMidiTrack {
 public:
  explicit TMidiTrack(int32_t index = -1, TBulkAllocator<TORMidiEvent> storage = {})
      : Events(std::move(storage)), Index(index) {}

  // Owned, in file order. Not changed once the file has been analysed: the
  // file's merged list points into it.
  TMidiEventList Events;
  int32_t Index = -1;         // position of the track in the file
  int64_t RunningTicks = 0;   // absolute tick of the last event read
  int64_t ChunkDataPosition = 0;  // stream position just after the chunk length
  uint32_t ChunkLength = 0;

  // Counters of the lyric-track choice.
  int32_t NoteOnCount = 0;
  int32_t LyricCount = 0;
  int32_t AtTextCount = 0;     // Text events starting with '@'
  int32_t OtherTextCount = 0;  // other non-empty Text events
  std::array<int32_t, 16> NoteOnsPerChannel{};

  int32_t EventCount() const { return static_cast<int32_t>(Events.size()); }
  // nullptr outside 0 .. EventCount() - 1.
  const TORMidiEvent* GetEvent(int32_t index) const {
    return index >= 0 && index < EventCount() ? &Events[static_cast<size_t>(index)] : nullptr;
  }
  void Clear() { Events.clear(); }
  void ClearCounters() {
    NoteOnCount = LyricCount = AtTextCount = OtherTextCount = 0;
    NoteOnsPerChannel.fill(0);
  }
};
