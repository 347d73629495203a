// The cursor that walks the events of all tracks of a TMidiFile in time
// order, for the sequencer and output threads (ThreadPlayer.h).
//
// Stop, finished and melody guide are shared between threads, each a single
// byte written by one side only: the owner writes stop and melody guide of
// the sequencer's pointer, the sequencer copies them into the output thread's
// pointer and writes its own finished flag, the output thread writes the
// finished flag of its copy.
//
// Besides the next index of every track the pointer keeps the time of each
// track's next event (TrackHeads.h), so the next event of a song is found at
// a cost that hardly grows with its track count. What it keeps belongs to the
// file it last walked, as that file was loaded; walked over another file, or
// after Reset() or Advance(), it is made again from the indices.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/playback/TrackHeads.h"
#include "engine/song/MidiEvent.h"

class TMidiFile;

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
  friend class TMidiFile;
  // Makes the track heads from the indices when they are not those of this
  // load of file.
  void Follow(const TMidiFile& file);
  // Whether the track heads are those of this load of file.
  bool Follows(const TMidiFile& file) const;
  // The track whose event comes next; -1 when no track has one left.
  int32_t NextTrack() const;
  // Moves a track on by one event.
  void Step(const TMidiFile& file, int32_t track);

  std::vector<int32_t> nextIndex_;
  TTrackHeads heads_;
  // LoadSerial() of the file the heads were made from; 0: none.
  uint64_t headsSerial_ = 0;
};
