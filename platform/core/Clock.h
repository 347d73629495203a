// The millisecond clock of the platform and every wait that depends on it.
//
// GetTickCount() is the low 32 bits of a monotonic millisecond counter; code
// compares two ticks by their unsigned difference, so a wrap changes nothing.
// NowMs() is the same counter in 64 bits, for deadlines.
//
// Every timed or blocking wait of the platform (sleeping, waiting for a
// thread, a synchronised call, events and conditions, the message loop and
// its timers) parks the waiting thread through the one TClock. In real time
// the clock is CLOCK_MONOTONIC. In driven time (tests only, entered with a
// TDrivenClockScope) time stands still while any thread the platform knows is
// runnable; once every such thread is parked, time jumps to the earliest
// deadline and the clock wakes one waiter: the one due first, and among equal
// deadlines the one that began to wait first. A song of several minutes with
// its sequencer and output threads and the UI timers thus runs in the time its
// computation takes, with the same interleaving on every run.
//
// The threads the platform knows are the UI thread (the process's main
// thread), every started TThread and any thread that holds a
// TClockThreadScope. In driven time a wait from any other thread is a fault
// and ends the process with a message, and so does a deadlock: every known
// thread parked with no deadline.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// The timeout that never expires (WaitFor, CheckSynchronize).
constexpr uint32_t INFINITE = 0xFFFFFFFFu;
// The deadline that never comes.
constexpr uint64_t kNoDeadline = UINT64_MAX;

// Low 32 bits of the millisecond counter.
uint32_t GetTickCount();
// The millisecond counter.
uint64_t NowMs();
// Sleeps ms milliseconds; Sleep(0) returns at once.
void Sleep(uint32_t ms);
// Sleeps until NowMs() >= deadlineMs; a deadline in the past returns at once.
// In real time this is an absolute CLOCK_MONOTONIC sleep, so a loop that
// schedules from fixed deadlines does not drift.
void SleepUntil(uint64_t deadlineMs);
// NowMs() + timeoutMs, or kNoDeadline for INFINITE.
uint64_t DeadlineAfter(uint32_t timeoutMs);
// True on the process's main thread, which is the UI thread.
bool IsMainThread();

// One parked thread. Lives on the stack of the waiting thread; the wait
// primitives (Sync.h) create it, TClock parks and wakes it.
struct TClockWaiter {
  TClockWaiter(const char* what, uint64_t deadline) : what(what), deadline(deadline) {}
  TClockWaiter(const TClockWaiter&) = delete;
  TClockWaiter& operator=(const TClockWaiter&) = delete;

  const char* what;   // names the wait in a deadlock report
  uint64_t deadline;  // kNoDeadline for none
  bool woken = false;
  // Driven time only, guarded by the clock's lock.
  bool timedOut = false;
  bool parked = false;
  uint64_t order = 0;
  const std::string* threadName = nullptr;
  // Real time: the waiter's own lock, so that parking takes no global lock.
  std::mutex mutex;
  std::condition_variable wake;
  // Links of the TClockCondition the waiter is queued on, guarded by that
  // condition's lock.
  TClockWaiter* prev = nullptr;
  TClockWaiter* next = nullptr;
  bool queued = false;
};

class TClockThreadReservation;

class TClock {
 public:
  static TClock& Instance();

  uint64_t Now() const;
  bool Driven() const { return driven_.load(std::memory_order_acquire); }

  void Sleep(uint32_t ms);
  void SleepUntil(uint64_t deadlineMs);

  // Parks the calling thread until Wake(waiter) or the waiter's deadline.
  // Returns true when woken, false when the deadline passed first.
  bool Park(TClockWaiter& waiter);
  // Wakes a waiter, parked or about to park. In driven time the woken thread
  // counts as runnable from this call on.
  void Wake(TClockWaiter& waiter);

 private:
  friend class TDrivenClockScope;
  friend class TClockThreadReservation;
  friend class TClockThreadScope;

  TClock() = default;
  bool ParkReal(TClockWaiter& waiter);
  bool ParkDriven(TClockWaiter& waiter);
  void AddWorker();
  void RemoveWorker();
  // With the lock held: when every known thread is parked, moves time to the
  // earliest deadline and wakes that one waiter.
  void AdvanceIfAllParked();
  void Unpark(TClockWaiter& waiter);
  [[noreturn]] void ReportDeadlock();

  std::mutex mutex_;
  std::atomic<bool> driven_{false};
  std::atomic<uint64_t> virtualNow_{0};
  int workers_ = 0;  // started platform threads other than the UI thread
  int parkedCount_ = 0;
  uint64_t nextOrder_ = 0;
  std::vector<TClockWaiter*> parked_;
  // Told when a worker ends or parks, for TDrivenClockScope's checks.
  std::condition_variable workersChanged_;
};

// Counts a thread that is about to start as known to the clock, from the
// moment the starting thread creates the reservation, so that driven time
// cannot jump in the gap before the new thread runs. The new thread adopts it
// with a TClockThreadScope. A reservation never adopted is returned when it
// goes away.
class TClockThreadReservation {
 public:
  TClockThreadReservation();
  ~TClockThreadReservation();
  TClockThreadReservation(TClockThreadReservation&& other) noexcept;
  TClockThreadReservation& operator=(TClockThreadReservation&&) = delete;
  TClockThreadReservation(const TClockThreadReservation&) = delete;

 private:
  friend class TClockThreadScope;
  bool held_ = true;
};

// Makes the calling thread known to the clock for the scope's lifetime. The
// device layers' worker threads hold one for their whole run; the name shows
// in deadlock reports. A thread started by another should adopt a reservation
// that its starter made before starting it.
class TClockThreadScope {
 public:
  explicit TClockThreadScope(std::string name);
  TClockThreadScope(TClockThreadReservation reservation, std::string name);
  ~TClockThreadScope();
  TClockThreadScope(const TClockThreadScope&) = delete;
  TClockThreadScope& operator=(const TClockThreadScope&) = delete;
};

// Switches the clock to driven time for a test. The message loop's timers
// keep the time they had left across the switch, both ways. Entered and left
// on the UI thread while no other platform thread runs: entering waits up to a second
// for threads that are ending, then raises EInvalidOperation; leaving waits
// for threads that are ending (a thread that frees itself cannot be joined)
// and ends the process with a message when a thread that was started inside
// is still waiting.
class TDrivenClockScope {
 public:
  // The virtual time starts at startMs (a test of the 32-bit wrap starts it
  // just below 2^32).
  explicit TDrivenClockScope(uint64_t startMs = kDefaultStartMs);
  ~TDrivenClockScope();
  TDrivenClockScope(const TDrivenClockScope&) = delete;
  TDrivenClockScope& operator=(const TDrivenClockScope&) = delete;

  static constexpr uint64_t kDefaultStartMs = 1000000;
};
