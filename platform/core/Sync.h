// Locks, events and conditions.
//
// TCriticalSection is a plain recursive lock, not a clock wait: hold it only
// for short work and never across a wait (Sleep, WaitFor, Synchronize, an
// event or condition wait). In driven time a thread blocked on a lock counts
// as running, so a lock held across a wait stops the clock for good.
//
// TEvent and TClockCondition wait through the clock (Clock.h), so their
// timeouts follow driven time in tests. TWakeSignal is the pollable signal
// the UI thread sleeps on together with its file descriptors.
#pragma once

#include <poll.h>

#include <cstdint>
#include <mutex>

#include "platform/core/Clock.h"
#include "platform/core/Object.h"

class TCriticalSection : public TObject {
 public:
  void Enter() { mutex_.lock(); }
  void Leave() { mutex_.unlock(); }
  bool TryEnter() { return mutex_.try_lock(); }
  // The class library's other names for the same calls.
  void Acquire() { Enter(); }
  void Release() { Leave(); }

 private:
  std::recursive_mutex mutex_;
};

// Holds a critical section for the scope's lifetime.
class TCriticalSectionGuard {
 public:
  explicit TCriticalSectionGuard(TCriticalSection& section) : section_(section) { section_.Enter(); }
  ~TCriticalSectionGuard() { section_.Leave(); }
  TCriticalSectionGuard(const TCriticalSectionGuard&) = delete;
  TCriticalSectionGuard& operator=(const TCriticalSectionGuard&) = delete;

 private:
  TCriticalSection& section_;
};

// A condition variable whose waits go through the clock. Use it like
// std::condition_variable: wait with the guarding mutex locked, notify with
// the same mutex locked (notifying without it is not allowed: the waiter's
// record lives on its stack and leaves the queue under that mutex).
class TClockCondition {
 public:
  explicit TClockCondition(const char* what = "condition") : what_(what) {}
  TClockCondition(const TClockCondition&) = delete;
  TClockCondition& operator=(const TClockCondition&) = delete;

  // Releases lock while waiting. Returns true when notified, false when the
  // deadline (NowMs() scale; kNoDeadline for none) passed first. `what`
  // names this wait in a deadlock report in place of the condition's name.
  bool WaitUntil(std::unique_lock<std::mutex>& lock, uint64_t deadline, const char* what = nullptr);

  // Waits until ready() holds or the deadline passes; returns ready().
  template <class Ready>
  bool WaitUntil(std::unique_lock<std::mutex>& lock, uint64_t deadline, Ready ready,
                 const char* what = nullptr) {
    while (!ready()) {
      if (!WaitUntil(lock, deadline, what)) return ready();
    }
    return true;
  }

  void NotifyOne();
  void NotifyAll();

 private:
  void Enqueue(TClockWaiter& waiter);
  void Dequeue(TClockWaiter& waiter);

  const char* what_;
  TClockWaiter* first_ = nullptr;
  TClockWaiter* last_ = nullptr;
};

enum TWaitResult { wrSignaled, wrTimeout, wrAbandoned, wrError };

// An event, reset by hand (manualReset) or by the one wait it releases.
class TEvent : public TObject {
 public:
  explicit TEvent(bool manualReset = true, bool initialState = false)
      : manualReset_(manualReset), signaled_(initialState) {}

  void SetEvent();
  void ResetEvent();
  // Waits up to timeoutMs (INFINITE for no limit); wrSignaled or wrTimeout.
  TWaitResult WaitFor(uint32_t timeoutMs = INFINITE);

 private:
  std::mutex mutex_;
  TClockCondition condition_{"TEvent::WaitFor"};
  const bool manualReset_;
  bool signaled_;
};

// A manual-reset event that starts unsignaled.
class TSimpleEvent : public TEvent {
 public:
  TSimpleEvent() : TEvent(true, false) {}
};

// An auto-reset signal that one thread waits on, together with file
// descriptors. Set() stays pending until the next Wait() consumes it, so a
// signal given between a check and the wait is never lost.
class TWakeSignal {
 public:
  TWakeSignal();
  ~TWakeSignal();
  TWakeSignal(const TWakeSignal&) = delete;
  TWakeSignal& operator=(const TWakeSignal&) = delete;

  // Any thread.
  void Set();
  // Returns when the signal is set (consuming it), when the deadline passes
  // or when one of fds is ready (their revents filled in). In real time one
  // poll() covers all of it. In driven time the fds are polled without
  // blocking and only the signal and the deadline are waited for through the
  // clock. Returns true when the signal was consumed.
  bool Wait(uint64_t deadline, const char* what, pollfd* fds = nullptr, nfds_t count = 0);

 private:
  bool WaitReal(uint64_t deadline, pollfd* fds, nfds_t count);
  bool WaitDriven(uint64_t deadline, const char* what, pollfd* fds, nfds_t count);
  void Drain();

  int fd_;
  std::mutex mutex_;
  TClockCondition condition_{"TWakeSignal"};
  bool set_ = false;
};
