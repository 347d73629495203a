// The few services of the platform core a capture thread needs: the clock
// (so tests can drive time), a wake-up signal whose waits go through it, a
// scope that makes the thread known to the clock, and posting a notification
// to a message target in the UI thread's loop.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace media {

// Milliseconds of the platform's monotonic clock.
int64_t CaptureNowMs();

// An auto-reset signal: one Wait returns for each Signal (or more).
class CaptureSignal {
 public:
  void Signal();
  // timeoutMs < 0 waits without end. True when signalled, false on timeout.
  bool Wait(int64_t timeoutMs);

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  bool signalled_ = false;
};

// Registers the calling thread with the platform clock for its lifetime.
class CaptureThreadScope {
 public:
  CaptureThreadScope();
  ~CaptureThreadScope();
  CaptureThreadScope(const CaptureThreadScope&) = delete;
  CaptureThreadScope& operator=(const CaptureThreadScope&) = delete;
};

// Posts msg to the message target handle through the UI thread's loop.
void PostNotification(uintptr_t target, uint32_t msg, uintptr_t wParam, intptr_t lParam);

}  // namespace media
