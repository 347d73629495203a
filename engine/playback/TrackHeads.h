// The time of the next event of every track, kept for a play pointer so that
// finding the track whose event comes next costs steps that grow with the
// logarithm of the track count, not with the count itself: a song of tens of
// thousands of tracks plays from the time-critical thread as one of four does.
//
// The times sit in the leaves of a binary tree whose inner nodes hold the
// earliest time below them. A track with no event left holds kNoEvent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

class TTrackHeads {
 public:
  static constexpr int64_t kNoEvent = std::numeric_limits<int64_t>::max();

  // Room for tracks tracks, none of them with an event.
  void Clear(int32_t tracks);
  // Sets a track's time without updating the tree: for filling all tracks,
  // then Rebuild() once.
  void Place(int32_t track, int64_t time) { nodes_[leaves_ + static_cast<size_t>(track)] = time; }
  void Rebuild();
  // Sets a track's time and updates the tree above it.
  void Move(int32_t track, int64_t time);

  int32_t TrackCount() const { return tracks_; }
  bool Empty() const { return Earliest() == kNoEvent; }
  // The earliest time of all tracks; kNoEvent when none has an event.
  int64_t Earliest() const { return nodes_.size() > 1 ? nodes_[1] : kNoEvent; }
  // The first track, counting from track from up and then on from track 0,
  // whose time is at most time; -1 when there is none.
  int32_t FirstAtMost(int32_t from, int64_t time) const;

 private:
  // The first track at index from or above whose time is at most time; -1 if none.
  int32_t FirstAtMostFrom(size_t from, int64_t time) const;

  int32_t tracks_ = 0;
  size_t leaves_ = 1;           // a power of two, at least the track count
  std::vector<int64_t> nodes_;  // nodes_[1] the root; node i has children 2i, 2i + 1
};
