/*
 * Runs the UI thread's message loop. MainLoop() makes one process-wide instance on first use. Any
 * thread can queue posted work and target messages in a mutex-guarded deque; the UI thread runs
 * them alongside synchronised calls, ready file descriptors and timers. HandleOne() tries these
 * sources in turn and handles at most one item, HandleMessage() sleeps in WaitForWork() when it
 * finds nothing, and Run and RunUntil repeat it. posted_, targets_ and nextHandle_ are shared
 * under mutex_, while fds_, timers_, timerQueue_ and servedFdsLast_ are touched only by the UI
 * thread.
 */
#include "platform/core/MessageLoop.h"

#include "platform/core/Clock.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Thread.h"

// A function-local static is initialised once even when several threads make the first call at the
// same time, and every later call returns that same loop.
TMessageLoop& MainLoop() {
  static TMessageLoop loop;
  return loop;
}

bool PostMessageTo(TTargetHandle handle, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  return MainLoop().PostMessageTo(handle, msg, wParam, lParam);
}

intptr_t SendMessageTo(TTargetHandle handle, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  return MainLoop().SendMessageTo(handle, msg, wParam, lParam);
}

// Throws instead of returning, so each UI-only entry point stops before it touches fds_ or the
// timers from another thread.
void TMessageLoop::RequireUiThread() const {
  if (!IsMainThread()) throw EThread("the message loop runs on the UI thread only");
}

void TMessageLoop::Run() {
  RequireUiThread();
  while (!Terminated()) HandleMessage();
}

// done() is checked before each message, so a condition that already holds returns true without
// handling anything; termination gives false only while done() is still false.
bool TMessageLoop::RunUntil(const std::function<bool()>& done) {
  RequireUiThread();
  while (!done()) {
    if (Terminated()) return false;
    HandleMessage();
  }
  return true;
}

// Handles synchronised calls first, then the posted items counted at the start, then one
// non-blocking poll of the descriptors, then each timer due at this moment; nothing here blocks.
void TMessageLoop::ProcessMessages() {
  RequireUiThread();
  CheckSynchronize(0);
  DeliverPosted();
  ServeReadyFds();
  FireDueTimers();
}

// If HandleOne finds nothing, the wait is followed by one more HandleOne for whatever woke it; a
// wake that leaves nothing to do, such as Terminate, returns with nothing handled.
void TMessageLoop::HandleMessage() {
  RequireUiThread();
  if (HandleOne()) return;
  WaitForWork();
  HandleOne();
}

bool TMessageLoop::HandleOne() {
  if (CheckSynchronize(0) || DeliverOnePosted()) return true;
  // A descriptor that is ready again at every turn (a peer that floods it)
  // must not keep the timers waiting: after a turn that served descriptors,
  // a due timer goes first.
  if (servedFdsLast_ && FireOneDueTimer(NowMs())) {
    servedFdsLast_ = false;
    return true;
  }
  // Example: a descriptor ready at every turn and a due timer. Turn 1 serves the descriptor and
  // sets the flag, turn 2 fires the timer and clears it, turn 3 serves the descriptor again, so
  // the two alternate.
  servedFdsLast_ = ServeReadyFds();
  return servedFdsLast_ || FireOneDueTimer(NowMs());
}

bool TMessageLoop::ServeReadyFds() {
  if (fds_.empty()) return false;
  std::vector<pollfd> polled = PollSet();
  // A timeout of 0 makes poll() return at once; a result of 0 (nothing ready) or -1 (an error)
  // both count as nothing served.
  if (poll(polled.data(), polled.size(), 0) <= 0) return false;
  ServeFds(polled);
  return true;
}

void TMessageLoop::WaitForWork() {
  // The signal is set by every Post, synchronised call and Terminate, and
  // stays set until this wait consumes it: nothing that arrived after
  // HandleOne() looked is missed.
  std::vector<pollfd> polled = PollSet();
  // NextTimerDue() gives kNoDeadline when no timer is queued; the poll results are not read here,
  // since HandleOne polls the descriptors again after the wait.
  UIThreadSignal().Wait(NextTimerDue(), "the message loop", polled.data(), polled.size());
}

void TMessageLoop::Terminate() {
  // The flag is stored before the signal is set, so a loop woken by the signal sees Terminated()
  // as true.
  terminated_.store(true);
  UIThreadSignal().Set();
}

void TMessageLoop::Post(std::function<void()> work) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    posted_.push_back(TPosted{std::move(work), 0, {}});
  }
  // The signal is set after the item is queued, so a loop woken by it finds the item.
  UIThreadSignal().Set();
}

void TMessageLoop::DeliverPosted() {
  // Only what was waiting when the turn began: work that posts more work
  // cannot keep the loop from its timers and descriptors.
  size_t count;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    count = posted_.size();
  }
  // count bounds this pass: with 3 items queued at the start, anything those 3 post waits for a
  // later turn.
  for (size_t i = 0; i < count; ++i) {
    if (!DeliverOnePosted()) return;  // a nested loop took the rest
  }
}

bool TMessageLoop::DeliverOnePosted() {
  // The item is moved out under the lock and run after the lock is released, so a handler can
  // post, send or allocate handles without blocking on mutex_.
  TPosted item;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (posted_.empty()) return false;
    item = std::move(posted_.front());
    posted_.pop_front();
  }
  Deliver(item);
  return true;
}

void TMessageLoop::Deliver(TPosted& item) {
  if (item.work) {
    item.work();
    return;
  }
  DispatchNow(item.target, item.message.Msg, item.message.WParam, item.message.LParam);
}

intptr_t TMessageLoop::DispatchNow(TTargetHandle handle, uint32_t msg, uintptr_t wParam,
                                   intptr_t lParam) {
  TMessageTarget* target;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = targets_.find(handle);
    if (it == targets_.end()) return 0;  // its target is gone: dropped
    target = it->second;
  }
  // Result starts at 0, so a target whose Dispatch leaves it alone answers 0.
  TMessage message{msg, wParam, lParam, 0};
  target->Dispatch(message);
  return message.Result;
}

TTargetHandle TMessageLoop::AllocateHandle(TMessageTarget* target) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The handle is taken and the counter raised under the lock, so two threads never receive the
  // same handle.
  TTargetHandle handle = nextHandle_++;
  targets_[handle] = target;
  return handle;
}

void TMessageLoop::ReleaseHandle(TTargetHandle handle) {
  std::lock_guard<std::mutex> lock(mutex_);
  targets_.erase(handle);
}

bool TMessageLoop::IsHandle(TTargetHandle handle) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return targets_.count(handle) != 0;
}

bool TMessageLoop::PostMessageTo(TTargetHandle handle, uint32_t msg, uintptr_t wParam,
                                 intptr_t lParam) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (targets_.count(handle) == 0) return false;
    // The handle is checked when the message is queued; if it is released before delivery,
    // DispatchNow drops the message.
    posted_.push_back(TPosted{nullptr, handle, TMessage{msg, wParam, lParam, 0}});
  }
  UIThreadSignal().Set();
  return true;
}

intptr_t TMessageLoop::SendMessageTo(TTargetHandle handle, uint32_t msg, uintptr_t wParam,
                                     intptr_t lParam) {
  // On the UI thread the message skips the queue and is dispatched ahead of everything posted.
  if (IsMainThread()) return DispatchNow(handle, msg, wParam, lParam);
  intptr_t result = 0;
  TThread::Synchronize(nullptr, [&] { result = DispatchNow(handle, msg, wParam, lParam); });
  return result;
}

void TMessageLoop::AddFd(int fd, short events, std::function<void(short)> onReady) {
  RequireUiThread();
  // The callback lives in a shared_ptr so that ServeFds can keep it alive while it removes or
  // replaces its own entry.
  auto callback = std::make_shared<std::function<void(short)>>(std::move(onReady));
  for (TFdWatch& watch : fds_) {
    if (watch.fd == fd) {
      watch = TFdWatch{fd, events, std::move(callback)};
      return;
    }
  }
  fds_.push_back(TFdWatch{fd, events, std::move(callback)});
}

void TMessageLoop::RemoveFd(int fd) {
  RequireUiThread();
  for (auto it = fds_.begin(); it != fds_.end(); ++it) {
    if (it->fd == fd) {
      fds_.erase(it);
      return;
    }
  }
}

std::vector<pollfd> TMessageLoop::PollSet() const {
  std::vector<pollfd> polled;
  polled.reserve(fds_.size());
  for (const TFdWatch& watch : fds_) polled.push_back(pollfd{watch.fd, watch.events, 0});
  return polled;
}

void TMessageLoop::ServeFds(std::vector<pollfd>& polled) {
  // polled was built before any callback ran: a descriptor added by a callback waits for the next
  // poll, and one removed by a callback finds no entry below and is skipped.
  for (const pollfd& p : polled) {
    if (p.revents == 0) continue;
    // A callback may have removed or replaced this descriptor's entry.
    std::shared_ptr<std::function<void(short)>> callback;
    for (const TFdWatch& watch : fds_) {
      if (watch.fd == p.fd) callback = watch.onReady;
    }
    if (callback) (*callback)(p.revents);
  }
}

TTimerId TMessageLoop::SetTimer(uint32_t intervalMs, std::function<void()> onTimer) {
  RequireUiThread();
  // Timer ids start at 1, so the 0 returned here never names a timer.
  if (intervalMs == 0) return 0;
  TTimerId id = nextTimerId_++;
  auto entry = std::make_shared<TTimerEntry>(TTimerEntry{intervalMs, 0, 0, std::move(onTimer)});
  Arm(id, *entry);
  timers_[id] = std::move(entry);
  return id;
}

void TMessageLoop::KillTimer(TTimerId id) {
  RequireUiThread();
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  // Arm set due and order in the entry just before inserting them, so the rebuilt key matches the
  // queued one.
  timerQueue_.erase(TTimerKey{it->second->due, it->second->order, id});
  timers_.erase(it);
}

void TMessageLoop::ClockSwitched(uint64_t from, uint64_t to) {
  RequireUiThread();
  std::set<TTimerKey> moved;
  // due is part of a key's ordering and cannot change in place, so the queue is rebuilt. Example:
  // from 5000 and to 100. A timer due at 5300 has 300 left and becomes due at 400; an overdue
  // timer due at 4900 has 0 left and becomes due at 100.
  for (const TTimerKey& key : timerQueue_) {
    const TTimerId id = std::get<2>(key);
    TTimerEntry& entry = *timers_.at(id);
    const uint64_t left = entry.due > from ? entry.due - from : 0;
    entry.due = to + left;
    moved.insert(TTimerKey{entry.due, entry.order, id});
  }
  timerQueue_ = std::move(moved);
}

void TMessageLoop::Arm(TTimerId id, TTimerEntry& entry) {
  entry.due = NowMs() + entry.interval;
  // order breaks ties between timers due in the same millisecond: the timer armed first fires
  // first.
  entry.order = nextTimerOrder_++;
  timerQueue_.insert(TTimerKey{entry.due, entry.order, id});
}

uint64_t TMessageLoop::NextTimerDue() const {
  return timerQueue_.empty() ? kNoDeadline : std::get<0>(*timerQueue_.begin());
}

void TMessageLoop::FireDueTimers() {
  // A timer fires and is re-armed from the time it fires, after `now`: each
  // fires at most once here.
  uint64_t now = NowMs();
  while (FireOneDueTimer(now)) {
  }
}

bool TMessageLoop::FireOneDueTimer(uint64_t now) {
  if (timerQueue_.empty() || std::get<0>(*timerQueue_.begin()) > now) return false;
  TTimerId id = std::get<2>(*timerQueue_.begin());
  timerQueue_.erase(timerQueue_.begin());
  // Held here so that the handler may kill its own timer.
  std::shared_ptr<TTimerEntry> entry = timers_.at(id);
  // The timer is re-armed before its handler runs, from the current time. Example: interval 100,
  // due at 1000 and fired at 1250, so the next due time is 1350, not 1100. A KillTimer from the
  // handler finds the new key and removes it.
  Arm(id, *entry);
  entry->onTimer();
  return true;
}

void TMessageLoop::Reset() {
  // Targets, descriptors and timers are left as they are.
  std::lock_guard<std::mutex> lock(mutex_);
  posted_.clear();
  terminated_.store(false);
}
