/*
 * Implements the one clock in two modes. In real time, reads come from CLOCK_MONOTONIC, sleeps are
 * absolute clock_nanosleep calls, and each waiter parks on its own mutex. In driven time, a
 * virtual millisecond counter and the list of parked waiters are guarded by mutex_. When the
 * parked count reaches workers_ plus the UI thread, time moves to the earliest deadline and only
 * that waiter is timed out. Reservations and scopes keep workers_ current. TDrivenClockScope
 * switches modes and hands the old and new time to the main loop.
 */
#include "platform/core/Clock.h"

#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Exceptions.h"
#include "platform/core/MessageLoop.h"

namespace {

// Set by TClockThreadScope for its thread's lifetime; ParkDriven ends the process when a non-UI
// thread without it parks.
thread_local bool t_knownWorker = false;
thread_local std::string t_threadName;

// Returned by reference because ParkDriven keeps a pointer to it in the waiter; the static and the
// thread_local both outlive the parked thread's wait.
const std::string& ThreadName() {
  static const std::string kUiThread = "UI thread";
  if (IsMainThread()) return kUiThread;
  return t_threadName;
}

uint64_t MonotonicNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000000u + static_cast<uint64_t>(ts.tv_nsec);
}

// Sleeps until the absolute CLOCK_MONOTONIC time ns; signals do not cut it short.
void SleepUntilNs(uint64_t ns) {
  timespec ts;
  ts.tv_sec = static_cast<time_t>(ns / 1000000000u);
  ts.tv_nsec = static_cast<long>(ns % 1000000000u);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
  }
}

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
  std::abort();
}

// Deadlines further away than this are waited for as if there were none;
// it keeps the conversion to std::chrono far from overflow.
constexpr uint64_t kFarDeadlineMs = uint64_t{1} << 40;

}  // namespace

// Plain truncation: NowMs() = 2^32 + 5 gives tick 5, and unsigned differences across the wrap
// still come out right.
uint32_t GetTickCount() { return static_cast<uint32_t>(NowMs()); }
uint64_t NowMs() { return TClock::Instance().Now(); }
void Sleep(uint32_t ms) { TClock::Instance().Sleep(ms); }
void SleepUntil(uint64_t deadlineMs) { TClock::Instance().SleepUntil(deadlineMs); }

uint64_t DeadlineAfter(uint32_t timeoutMs) {
  return timeoutMs == INFINITE ? kNoDeadline : NowMs() + timeoutMs;
}

bool IsMainThread() {
  // On Linux the main thread's id equals the process id; each thread caches its answer in the
  // thread_local.
  static const pid_t process = getpid();
  thread_local const bool isMain = gettid() == process;
  return isMain;
}

TClock& TClock::Instance() {
  static TClock clock;
  return clock;
}

uint64_t TClock::Now() const {
  if (Driven()) return virtualNow_.load(std::memory_order_acquire);
  return MonotonicNs() / 1000000u;
}

void TClock::Sleep(uint32_t ms) {
  if (ms == 0) {
    // In driven time a zero sleep neither parks nor lets time move.
    if (!Driven()) sched_yield();
    return;
  }
  if (!Driven()) {
    SleepUntilNs(MonotonicNs() + uint64_t{ms} * 1000000u);
    return;
  }
  TClockWaiter waiter("Sleep", Now() + ms);
  ParkDriven(waiter);
}

void TClock::SleepUntil(uint64_t deadlineMs) {
  if (!Driven()) {
    // Deadlines are CLOCK_MONOTONIC milliseconds, the scale Now() uses, so one far past returns at
    // once. Only those below 2^40 ms are slept on: 2^40 * 10^6 ns is about 1.1e18, inside
    // uint64_t.
    if (deadlineMs < kFarDeadlineMs) SleepUntilNs(deadlineMs * 1000000u);
    return;
  }
  // No park for a due deadline, so the thread never counts as parked.
  if (deadlineMs <= Now()) return;
  TClockWaiter waiter("SleepUntil", deadlineMs);
  ParkDriven(waiter);
}

bool TClock::Park(TClockWaiter& waiter) {
  return Driven() ? ParkDriven(waiter) : ParkReal(waiter);
}

bool TClock::ParkReal(TClockWaiter& waiter) {
  std::unique_lock<std::mutex> lock(waiter.mutex);
  // The predicate covers a Wake that came before the wait began and spurious wakeups; wait_until
  // returns it, so false means the deadline passed unwoken.
  auto woken = [&] { return waiter.woken; };
  if (waiter.deadline >= kFarDeadlineMs) {
    waiter.wake.wait(lock, woken);
    return true;
  }
  std::chrono::steady_clock::time_point due{std::chrono::milliseconds(waiter.deadline)};
  return waiter.wake.wait_until(lock, due, woken);
}

bool TClock::ParkDriven(TClockWaiter& waiter) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!t_knownWorker && !IsMainThread())
    Fail("driven clock: a thread the platform does not know waits in " + std::string(waiter.what) +
         " (start it as a TThread or give it a TClockThreadScope)");
  // A Wake that came before parking wins; a deadline already reached returns false without
  // touching the parked count.
  if (waiter.woken) return true;
  if (waiter.deadline <= virtualNow_.load()) return false;
  waiter.parked = true;
  // Creation order breaks ties between equal deadlines in AdvanceIfAllParked.
  waiter.order = nextOrder_++;
  waiter.threadName = &ThreadName();
  parked_.push_back(&waiter);
  ++parkedCount_;
  // Lets TDrivenClockScope's destructor see workers_ == parkedCount_.
  workersChanged_.notify_all();
  // May pick this very waiter; then timedOut is already set and the wait below returns at once.
  AdvanceIfAllParked();
  waiter.wake.wait(lock, [&] { return waiter.woken || waiter.timedOut; });
  return waiter.woken;
}

void TClock::Wake(TClockWaiter& waiter) {
  if (!Driven()) {
    std::lock_guard<std::mutex> lock(waiter.mutex);
    waiter.woken = true;
    waiter.wake.notify_one();
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // A second Wake does nothing. A waiter not yet parked only gets woken set, which ParkDriven sees
  // before parking.
  if (waiter.woken) return;
  waiter.woken = true;
  if (waiter.parked) {
    // Runnable from now on, before the woken thread gets the processor:
    // otherwise time could jump while it is on its way.
    Unpark(waiter);
  }
  waiter.wake.notify_one();
}

void TClock::Unpark(TClockWaiter& waiter) {
  for (auto it = parked_.begin(); it != parked_.end(); ++it) {
    if (*it == &waiter) {
      parked_.erase(it);
      break;
    }
  }
  waiter.parked = false;
  --parkedCount_;
}

void TClock::AdvanceIfAllParked() {
  // The +1 is the UI thread. With two workers, time moves only once three threads are parked.
  if (!Driven() || parkedCount_ < workers_ + 1) return;
  TClockWaiter* next = nullptr;
  for (TClockWaiter* w : parked_) {
    if (!next || w->deadline < next->deadline ||
        (w->deadline == next->deadline && w->order < next->order))
      next = w;
  }
  // Reached when the earliest waiter has no deadline, so none has one.
  if (!next || next->deadline == kNoDeadline) ReportDeadlock();
  // Time never goes back. With A and B both due at 100, A (lower order) wakes first. B wakes at
  // 100 without a jump once all are parked again.
  if (next->deadline > virtualNow_.load()) virtualNow_.store(next->deadline, std::memory_order_release);
  next->timedOut = true;
  Unpark(*next);
  next->wake.notify_one();
}

void TClock::ReportDeadlock() {
  std::string report = "driven clock: deadlock, every thread waits with no deadline:";
  for (const TClockWaiter* w : parked_) {
    report += "\n  ";
    report += w->threadName && !w->threadName->empty() ? *w->threadName : "unnamed thread";
    report += " waits in ";
    report += w->what;
  }
  Fail(report);
}

void TClock::AddWorker() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++workers_;
}

void TClock::RemoveWorker() {
  std::lock_guard<std::mutex> lock(mutex_);
  --workers_;
  workersChanged_.notify_all();
  // An ending worker may leave every remaining thread parked, so time may have to move now.
  AdvanceIfAllParked();
}

TClockThreadReservation::TClockThreadReservation() { TClock::Instance().AddWorker(); }

TClockThreadReservation::~TClockThreadReservation() {
  // False once adopted by a scope or moved from, so each reservation is counted down once.
  if (held_) TClock::Instance().RemoveWorker();
}

TClockThreadReservation::TClockThreadReservation(TClockThreadReservation&& other) noexcept
    : held_(other.held_) {
  other.held_ = false;
}

TClockThreadScope::TClockThreadScope(std::string name)
    : TClockThreadScope(TClockThreadReservation(), std::move(name)) {}

TClockThreadScope::TClockThreadScope(TClockThreadReservation reservation, std::string name) {
  // The count moves to the scope, whose destructor removes it instead.
  reservation.held_ = false;  // the scope returns it
  t_knownWorker = true;
  t_threadName = std::move(name);
}

TClockThreadScope::~TClockThreadScope() {
  t_knownWorker = false;
  TClock::Instance().RemoveWorker();
}

TDrivenClockScope::TDrivenClockScope(uint64_t startMs) {
  if (!IsMainThread()) throw EInvalidOperation("driven time is entered on the UI thread");
  TClock& clock = TClock::Instance();
  std::unique_lock<std::mutex> lock(clock.mutex_);
  if (clock.Driven()) throw EInvalidOperation("driven time is already on");
  // Waits for ending workers to go; ParkDriven's and RemoveWorker's notifications wake this check.
  if (!clock.workersChanged_.wait_for(lock, std::chrono::seconds(1),
                                      [&] { return clock.workers_ == 0; }))
    throw EInvalidOperation("driven time is entered only while no other platform thread runs");
  // Read before driven_ is set, so this is real time.
  const uint64_t realNow = clock.Now();
  clock.virtualNow_.store(startMs);
  clock.parked_.clear();
  clock.parkedCount_ = 0;
  clock.driven_.store(true, std::memory_order_release);
  lock.unlock();
  MainLoop().ClockSwitched(realNow, startMs);
}

TDrivenClockScope::~TDrivenClockScope() {
  TClock& clock = TClock::Instance();
  std::unique_lock<std::mutex> lock(clock.mutex_);
  // Threads that are running will end; parked ones would wait for ever, as
  // time stands still while this thread is not parked.
  clock.workersChanged_.wait(lock, [&] { return clock.workers_ == clock.parkedCount_; });
  if (clock.workers_ != 0)
    Fail("driven clock: left while " + std::to_string(clock.workers_) +
         " platform thread(s) still wait; end them inside the scope");
  // Read before driven_ is cleared; the later Now() gives real time.
  const uint64_t drivenNow = clock.virtualNow_.load();
  clock.driven_.store(false, std::memory_order_release);
  lock.unlock();
  MainLoop().ClockSwitched(drivenNow, clock.Now());
}
