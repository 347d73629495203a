// The pause of the two playback threads, done cooperatively: the threads
// look at the gate between waits and before each send, and wait there while
// it is closed. No thread is ever stopped at an arbitrary point, so neither
// can be frozen inside the device layer or an allocator while the
// user-interface thread sends All Notes Off.
//
// The output thread sends with the gate's lock held, so once Pause() has
// returned no further message reaches the device until Resume().
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "platform/core/Sync.h"

class TPlaybackGate {
 public:
  // Closes the gate; false when it was closed already or playback has ended.
  bool Pause(uint64_t now);
  // Opens the gate and returns how long it was closed (0 when it was open or
  // playback has ended); the caller shifts its start ticks by that much.
  // shift runs under the gate's lock, before any thread passes again.
  template <class Shift>
  uint64_t Resume(uint64_t now, Shift shift) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!paused_ || ended_) return 0;
    uint64_t length = now - pauseTick_;
    shift(length);
    paused_.store(false);
    pauseTick_ = 0;
    opened_.NotifyAll();
    return length;
  }

  bool Paused() const { return paused_.load(); }
  // From the sequencer once its loop is over: later pauses and resumes do nothing.
  void End();

  std::mutex& Mutex() { return mutex_; }
  // With the lock held: waits until ready() holds or the deadline passes;
  // Wake() (also with the lock held) has it look again.
  template <class Ready>
  bool WaitFor(std::unique_lock<std::mutex>& lock, uint64_t deadline, Ready ready) {
    return opened_.WaitUntil(lock, deadline, ready);
  }
  void Wake() { opened_.NotifyAll(); }
  // With the lock held: waits while the gate is closed, at most until
  // deadline (so that a stop is noticed within a slice). True when open.
  bool WaitOpen(std::unique_lock<std::mutex>& lock, uint64_t deadline);

 private:
  std::mutex mutex_;
  TClockCondition opened_{"playback pause"};
  std::atomic<bool> paused_{false};
  bool ended_ = false;
  uint64_t pauseTick_ = 0;
};
