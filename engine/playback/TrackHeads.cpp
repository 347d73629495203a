#include "engine/playback/TrackHeads.h"

#include <algorithm>
#include <bit>

void TTrackHeads::Clear(int32_t tracks) {
  tracks_ = std::max(tracks, 0);
  leaves_ = std::bit_ceil(static_cast<size_t>(std::max(tracks_, 1)));
  nodes_.assign(2 * leaves_, kNoEvent);
}

void TTrackHeads::Rebuild() {
  for (size_t i = leaves_ - 1; i >= 1; --i) nodes_[i] = std::min(nodes_[2 * i], nodes_[2 * i + 1]);
}

void TTrackHeads::Move(int32_t track, int64_t time) {
  size_t i = leaves_ + static_cast<size_t>(track);
  nodes_[i] = time;
  for (i /= 2; i >= 1; i /= 2) nodes_[i] = std::min(nodes_[2 * i], nodes_[2 * i + 1]);
}

int32_t TTrackHeads::FirstAtMost(int32_t from, int64_t time) const {
  if (from > 0 && from < tracks_) {
    int32_t found = FirstAtMostFrom(static_cast<size_t>(from), time);
    if (found >= 0) return found;
  }
  return FirstAtMostFrom(0, time);
}

int32_t TTrackHeads::FirstAtMostFrom(size_t from, int64_t time) const {
  size_t i = leaves_ + from;
  for (;;) {
    if (nodes_[i] <= time) {
      // The leftmost leaf below that is at most time.
      while (i < leaves_) i = nodes_[2 * i] <= time ? 2 * i : 2 * i + 1;
      return static_cast<int32_t>(i - leaves_);
    }
    // On to the subtree just right of this one: climb while this node is a
    // right child; past the root there is nothing further right.
    while (i % 2 == 1) i /= 2;
    if (i == 0) return -1;
    ++i;
  }
}
