/*
 * Pause and End take the gate's mutex themselves; WaitOpen expects the caller to already hold a
 * lock on that same mutex.
 */
#include "engine/playback/PlaybackGate.h"

bool TPlaybackGate::Pause(uint64_t now) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (paused_ || ended_) return false;
  paused_.store(true);
  pauseTick_ = now;
  return true;
}

void TPlaybackGate::End() {
  std::lock_guard<std::mutex> guard(mutex_);
  ended_ = true;
  // Clearing the pause releases any thread waiting in WaitOpen for good, since Pause refuses once
  // ended_ is set.
  paused_.store(false);
  opened_.NotifyAll();
}

bool TPlaybackGate::WaitOpen(std::unique_lock<std::mutex>& lock, uint64_t deadline) {
  return opened_.WaitUntil(lock, deadline, [this] { return !paused_.load(); });
}
