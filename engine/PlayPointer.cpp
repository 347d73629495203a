/*
 * Keeps one next-event index per track and merges the tracks while playing. NextEvent takes the
 * earliest of the tracks' next events, copies it to the caller and advances that track's index.
 * Tracks outside the pointer's range read as index 0 and are never advanced.
 */
#include "engine/PlayPointer.h"

#include "engine/MidiFile.h"
#include "platform/core/Exceptions.h"

// A zero or negative track count gives a pointer with no tracks.
TPlayPointer::TPlayPointer(int32_t trackCount)
    : nextIndex_(static_cast<size_t>(trackCount > 0 ? trackCount : 0), 0) {}

void TPlayPointer::Reset() {
  for (int32_t& index : nextIndex_) index = 0;
  NextTime = 0;
}

int32_t TPlayPointer::GetIndex(int32_t track) const {
  if (track < 0 || track >= TrackCount()) return 0;
  return nextIndex_[static_cast<size_t>(track)];
}

void TPlayPointer::Advance(int32_t track) {
  if (track >= 0 && track < TrackCount()) ++nextIndex_[static_cast<size_t>(track)];
}

void TPlayPointer::CopyFrom(const TPlayPointer& other) {
  nextIndex_ = other.nextIndex_;
  LastTrack = other.LastTrack;
  NextTime = other.NextTime;
  // Each flag is copied by its own load and store, not as a single step.
  Stop.store(other.Stop.load());
  Finished.store(other.Finished.load());
  MelodyGuide.store(other.MelodyGuide.load());
  CurrentEvent.Assign(other.CurrentEvent);
}

TPlayPointer* TMidiFile::CreatePlayPointer() const { return new TPlayPointer(TrackCount()); }

bool TMidiFile::HasMoreEvents(const TPlayPointer& pointer) const {
  int32_t tracks = std::min(TrackCount(), pointer.TrackCount());
  for (int32_t t = 0; t < tracks; ++t) {
    if (pointer.GetIndex(t) < Tracks[static_cast<size_t>(t)]->EventCount()) return true;
  }
  return false;
}

bool TMidiFile::NextEvent(TORMidiEvent& event, TPlayPointer& pointer) const {
  int32_t tracks = std::min(TrackCount(), pointer.TrackCount());
  // The scan starts after the track of the last event, so tracks with events
  // at the same time take turns.
  int32_t start = tracks > 1 ? (pointer.LastTrack + 1) % tracks : 0;
  // This only matters for a LastTrack below -1.
  if (start < 0) start = 0;
  const TORMidiEvent* best = nullptr;
  int32_t bestTrack = -1;
  for (int32_t i = 0; i < tracks; ++i) {
    int32_t t = tracks > 1 ? (start + i) % tracks : i;
    const TMidiTrack& track = *Tracks[static_cast<size_t>(t)];
    int32_t index = pointer.GetIndex(t);
    if (index >= track.EventCount()) continue;
    const TORMidiEvent* candidate = track.GetEvent(index);
    if (candidate == nullptr) throw Exception("bad index");
    // Strict less-than keeps the first of equal times in scan order. For example, with tracks 0, 1
    // and 2 each at 100 ms and LastTrack 0, the scan starts at 1 and track 1 wins.
    if (best == nullptr || candidate->Time < best->Time) {
      best = candidate;
      bestTrack = t;
    }
  }
  if (best == nullptr) return false;
  event.Assign(*best);
  pointer.Advance(bestTrack);
  pointer.NextTime = best->Time;
  pointer.LastTrack = bestTrack;
  return true;
}
