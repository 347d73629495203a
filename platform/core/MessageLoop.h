// The UI thread's message loop.
//
// One loop serves the UI thread (the process's main thread). What it handles
// comes in this order of precedence: the synchronised calls of other threads
// (which include messages sent from them), posted work and messages (first
// in, first out), ready file descriptors, then due timers; except that after
// serving descriptors the loop fires a due timer before it serves them again,
// so that a descriptor kept ready from outside cannot hold the timers back
// for good. HandleMessage() handles one of these (all waiting synchronised
// calls count as one), so a nested loop sees its end condition after every
// message; ProcessMessages() handles all that is ready. When nothing is
// ready the loop sleeps in one poll() on its file descriptors and the UI
// thread's wake-up signal, until the next timer is due.
//
// In driven time (tests) the loop sleeps through the clock instead; its file
// descriptors are then polled without blocking once a turn, so a descriptor
// that becomes ready is seen at the next turn that something else causes.
//
// An exception raised by a handler leaves the loop through the call that ran
// it (Run, HandleMessage, ...); what was not yet handled stays queued.
//
// Message targets are addressed by handle, so that a window system can sit on
// top: a handle is never given out again (the counter would take centuries to
// wrap), and a message for a handle whose target is gone is dropped.
#pragma once

#include <poll.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

struct TMessage {
  uint32_t Msg;
  uintptr_t WParam;
  intptr_t LParam;
  intptr_t Result;
};

class TMessageTarget {
 public:
  virtual ~TMessageTarget() = default;
  virtual void Dispatch(TMessage& message) = 0;
};

using TTargetHandle = uintptr_t;
using TTimerId = uint64_t;

class TMessageLoop {
 public:
  TMessageLoop(const TMessageLoop&) = delete;
  TMessageLoop& operator=(const TMessageLoop&) = delete;

  // --- UI thread only (others raise EThread) ---
  // Handles messages until Terminate().
  void Run();
  // A nested loop (modal windows): handles messages until done() holds or
  // the loop is terminated; returns done(). done() is checked after each
  // message, so another thread that makes it true posts something.
  bool RunUntil(const std::function<bool()>& done);
  // Handles everything that is ready now, without waiting: the posted items
  // that were waiting when it began and each due timer once.
  void ProcessMessages();
  // Handles one message; when none is ready, waits until something is (or
  // the loop is woken) and handles one.
  void HandleMessage();

  // --- any thread ---
  // Ends Run() and every nested loop; stays set until Reset().
  void Terminate();
  bool Terminated() const { return terminated_.load(); }
  // Undoes Terminate(), for a box that must still be answered while the
  // program ends; the caller terminates again afterwards.
  void ClearTerminated() { terminated_.store(false); }
  // Runs work on the UI thread in a later turn, after what was posted before.
  void Post(std::function<void()> work);

  // --- message targets ---
  // Gives target a new handle. Allocate and release on the UI thread, where
  // messages are delivered.
  TTargetHandle AllocateHandle(TMessageTarget* target);
  void ReleaseHandle(TTargetHandle handle);
  bool IsHandle(TTargetHandle handle) const;
  // Any thread: queues the message behind everything posted before; false
  // when no target has the handle now.
  bool PostMessageTo(TTargetHandle handle, uint32_t msg, uintptr_t wParam, intptr_t lParam);
  // Dispatches at once on the UI thread; from another thread the caller waits
  // until the UI thread has dispatched it (wherever it serves synchronised
  // calls). Returns the message's Result, 0 for an unknown handle.
  intptr_t SendMessageTo(TTargetHandle handle, uint32_t msg, uintptr_t wParam, intptr_t lParam);

  // --- file descriptors (UI thread) ---
  // onReady(revents) runs on the UI thread when fd is ready for events.
  // Adding a descriptor again replaces its entry.
  void AddFd(int fd, short events, std::function<void(short revents)> onReady);
  void RemoveFd(int fd);

  // --- timers (UI thread) ---
  // Calls onTimer every intervalMs on the UI thread. A late timer fires once,
  // not once for every period missed, and its next period counts from when
  // it fired; due timers fire in the order of their due times. An interval
  // of 0 sets no timer and returns 0.
  TTimerId SetTimer(uint32_t intervalMs, std::function<void()> onTimer);
  // Safe from inside the timer's own handler.
  void KillTimer(TTimerId id);
  // The clock switched between real and driven time (TDrivenClockScope),
  // from reading `from` to reading `to`: every timer keeps the time it had
  // left, so a timer set before the switch is neither due at once nor far
  // off after it, whenever the machine started.
  void ClockSwitched(uint64_t from, uint64_t to);

  // Tests: forgets posted work and the terminated state.
  void Reset();

 private:
  friend TMessageLoop& MainLoop();
  TMessageLoop() = default;

  struct TPosted {
    std::function<void()> work;  // or, when empty, a message for a target
    TTargetHandle target;
    TMessage message;
  };
  struct TFdWatch {
    int fd;
    short events;
    std::shared_ptr<std::function<void(short)>> onReady;
  };
  struct TTimerEntry {
    uint32_t interval;
    uint64_t due;
    uint64_t order;
    std::function<void()> onTimer;
  };
  using TTimerKey = std::tuple<uint64_t, uint64_t, TTimerId>;  // due, order, id

  void RequireUiThread() const;
  bool HandleOne();
  void WaitForWork();
  void DeliverPosted();
  bool DeliverOnePosted();
  void Deliver(TPosted& item);
  intptr_t DispatchNow(TTargetHandle handle, uint32_t msg, uintptr_t wParam, intptr_t lParam);
  // Polls without waiting and serves what is ready; false when nothing was.
  bool ServeReadyFds();
  void ServeFds(std::vector<pollfd>& polled);
  std::vector<pollfd> PollSet() const;
  void FireDueTimers();
  bool FireOneDueTimer(uint64_t now);
  void Arm(TTimerId id, TTimerEntry& entry);
  uint64_t NextTimerDue() const;

  std::atomic<bool> terminated_{false};
  mutable std::mutex mutex_;  // guards posted_, targets_ and nextHandle_
  std::deque<TPosted> posted_;
  std::unordered_map<TTargetHandle, TMessageTarget*> targets_;
  TTargetHandle nextHandle_ = 0x10000;
  // UI thread only.
  std::vector<TFdWatch> fds_;
  std::map<TTimerId, std::shared_ptr<TTimerEntry>> timers_;
  std::set<TTimerKey> timerQueue_;
  bool servedFdsLast_ = false;  // the last HandleOne served descriptors
  TTimerId nextTimerId_ = 1;
  uint64_t nextTimerOrder_ = 0;
};

// The UI thread's loop.
TMessageLoop& MainLoop();

// The main loop's PostMessageTo and SendMessageTo.
bool PostMessageTo(TTargetHandle handle, uint32_t msg, uintptr_t wParam, intptr_t lParam);
intptr_t SendMessageTo(TTargetHandle handle, uint32_t msg, uintptr_t wParam, intptr_t lParam);
