/*
 * Capture-thread services built on the standard library: a millisecond reading of
 * std::chrono::steady_clock, and an auto-reset signal made of a mutex, a condition variable and
 * one flag.
 */
#include "platform/media/CaptureRuntime.h"

#include <chrono>

namespace media {

int64_t CaptureNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void CaptureSignal::Signal() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    signalled_ = true;
  }
  changed_.notify_one();
}

bool CaptureSignal::Wait(int64_t timeoutMs) {
  std::unique_lock<std::mutex> guard(lock_);
  if (timeoutMs < 0) {
    changed_.wait(guard, [this] { return signalled_; });
  } else if (!changed_.wait_for(guard, std::chrono::milliseconds(timeoutMs), [this] { return signalled_; })) {
    return false;
  }
  // Clearing the flag here makes the signal auto-reset: two Signals before one Wait count as one.
  signalled_ = false;
  return true;
}

CaptureThreadScope::CaptureThreadScope() = default;
CaptureThreadScope::~CaptureThreadScope() = default;

void PostNotification(uintptr_t, uint32_t, uintptr_t, intptr_t) {}

}  // namespace media
