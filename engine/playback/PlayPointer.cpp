#include "engine/playback/PlayPointer.h"

#include "engine/song/MidiFile.h"
#include "platform/core/Exceptions.h"

namespace {

// The time of a track's event at index, or none past its last event.
int64_t HeadTime(const TMidiTrack& track, int32_t index) {
  const TORMidiEvent* event = track.GetEvent(index);
  return event != nullptr ? event->Time : TTrackHeads::kNoEvent;
}

}  // namespace

TPlayPointer::TPlayPointer(int32_t trackCount)
    : nextIndex_(static_cast<size_t>(trackCount > 0 ? trackCount : 0), 0) {}

void TPlayPointer::Reset() {
  for (int32_t& index : nextIndex_) index = 0;
  NextTime = 0;
  headsSerial_ = 0;
}

int32_t TPlayPointer::GetIndex(int32_t track) const {
  if (track < 0 || track >= TrackCount()) return 0;
  return nextIndex_[static_cast<size_t>(track)];
}

void TPlayPointer::Advance(int32_t track) {
  if (track < 0 || track >= TrackCount()) return;
  ++nextIndex_[static_cast<size_t>(track)];
  headsSerial_ = 0;
}

void TPlayPointer::CopyFrom(const TPlayPointer& other) {
  nextIndex_ = other.nextIndex_;
  heads_ = other.heads_;
  headsSerial_ = other.headsSerial_;
  LastTrack = other.LastTrack;
  NextTime = other.NextTime;
  Stop.store(other.Stop.load());
  Finished.store(other.Finished.load());
  MelodyGuide.store(other.MelodyGuide.load());
  CurrentEvent.Assign(other.CurrentEvent);
}

bool TPlayPointer::Follows(const TMidiFile& file) const {
  return headsSerial_ == file.LoadSerial();
}

void TPlayPointer::Follow(const TMidiFile& file) {
  if (Follows(file)) return;
  // Tracks the file has and the pointer has not, or the other way round, are
  // not walked.
  const int32_t tracks = std::min(file.TrackCount(), TrackCount());
  heads_.Clear(tracks);
  for (int32_t t = 0; t < tracks; ++t) {
    heads_.Place(t, HeadTime(*file.Tracks[static_cast<size_t>(t)], nextIndex_[static_cast<size_t>(t)]));
  }
  heads_.Rebuild();
  headsSerial_ = file.LoadSerial();
}

// The earliest event wins; among events at the same time, the first track
// counted from the one after the last event's track, so tracks with events
// at the same time take turns.
int32_t TPlayPointer::NextTrack() const {
  const int32_t tracks = heads_.TrackCount();
  if (heads_.Empty()) return -1;
  int32_t start = tracks > 1 ? (LastTrack + 1) % tracks : 0;
  if (start < 0) start = 0;
  return heads_.FirstAtMost(start, heads_.Earliest());
}

void TPlayPointer::Step(const TMidiFile& file, int32_t track) {
  int32_t& index = nextIndex_[static_cast<size_t>(track)];
  ++index;
  heads_.Move(track, HeadTime(*file.Tracks[static_cast<size_t>(track)], index));
}

TPlayPointer* TMidiFile::CreatePlayPointer() const {
  auto* pointer = new TPlayPointer(TrackCount());
  pointer->Follow(*this);
  return pointer;
}

bool TMidiFile::HasMoreEvents(const TPlayPointer& pointer) const {
  if (pointer.Follows(*this)) return !pointer.heads_.Empty();
  // A pointer that has not walked this file yet: look at every track once.
  int32_t tracks = std::min(TrackCount(), pointer.TrackCount());
  for (int32_t t = 0; t < tracks; ++t) {
    if (pointer.GetIndex(t) < Tracks[static_cast<size_t>(t)]->EventCount()) return true;
  }
  return false;
}

bool TMidiFile::NextEvent(TORMidiEvent& event, TPlayPointer& pointer) const {
  pointer.Follow(*this);
  const int32_t track = pointer.NextTrack();
  if (track < 0) return false;
  const TORMidiEvent* next = Tracks[static_cast<size_t>(track)]->GetEvent(pointer.GetIndex(track));
  if (next == nullptr) throw Exception("bad index");
  event.Assign(*next);
  pointer.Step(*this, track);
  pointer.NextTime = next->Time;
  pointer.LastTrack = track;
  return true;
}
