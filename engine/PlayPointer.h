// The cursor that walks the events of all tracks of a TMidiFile in time
// order, for the sequencer and output threads (ThreadPlayer.h).
//
// Stop, finished and melody guide are shared between threads, each a single
// byte written by one side only: the owner writes stop and melody guide of
// the sequencer's pointer, the sequencer copies them into the output thread's
// pointer and writes its own finished flag, the output thread writes the
// finished flag of its copy.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/MidiEvent.h"

class TPlayPointer {
 public:
  explicit TPlayPointer(int32_t trackCount);
  TPlayPointer(const TPlayPointer&) = delete;
  TPlayPointer& operator=(const TPlayPointer&) = delete;

  // Every next index and the next time back to 0.
  void Reset();
  // The index of the next event of a track (0 for a track out of range).
  int32_t GetIndex(int32_t track) const;
  void Advance(int32_t track);
  // Takes over everything of another pointer over the same file: indices,
  // last track, next time, the three flags and a copy of the current event.
  void CopyFrom(const TPlayPointer& other);

  int32_t TrackCount() const { return static_cast<int32_t>(nextIndex_.size()); }

  int32_t LastTrack = -1;  // track of the current event; -1 before the first
  int32_t NextTime = 0;    // ms: time of the current event
  std::atomic<bool> Stop{false};
  std::atomic<bool> Finished{false};
  std::atomic<bool> MelodyGuide{true};  // the melody notes sound
  TORMidiEvent CurrentEvent;

 private:
  std::vector<int32_t> nextIndex_;
};
