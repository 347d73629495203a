/*
 * Implements the clock-driven condition variable, the event built on it and the eventfd-backed
 * wake signal. TClockCondition keeps its waiters in a first-in-first-out doubly linked list of
 * records that live on the waiting threads' stacks. WaitUntil queues a record, parks through
 * TClock and takes the record out again on a timeout, while NotifyOne unlinks the oldest record
 * before waking it. TEvent and TWakeSignal each pair a mutex-guarded flag with such a condition.
 * TWakeSignal also writes an eventfd, so a real-time poll() can see the signal next to other
 * descriptors.
 */
#include "platform/core/Sync.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "platform/core/Exceptions.h"

bool TClockCondition::WaitUntil(std::unique_lock<std::mutex>& lock, uint64_t deadline,
                                const char* what) {
  TClockWaiter waiter(what ? what : what_, deadline);
  // A deadline that has already passed returns false at once, without queuing or parking.
  if (deadline != kNoDeadline && deadline <= NowMs()) return false;
  // The waiter is queued before the mutex is released, so a notify that comes right after the
  // unlock still finds it.
  Enqueue(waiter);
  lock.unlock();
  bool woken = TClock::Instance().Park(waiter);
  lock.lock();
  // NotifyOne has already unlinked a notified waiter, but one that timed out is still queued and
  // must leave the list before its record goes out of scope.
  if (waiter.queued) Dequeue(waiter);
  return woken;
}

void TClockCondition::NotifyOne() {
  if (!first_) return;
  TClockWaiter& waiter = *first_;
  // The waiter is unlinked before it is woken, so it sees queued as false and does not dequeue
  // itself a second time.
  Dequeue(waiter);
  TClock::Instance().Wake(waiter);
}

void TClockCondition::NotifyAll() {
  while (first_) NotifyOne();
}

// Waiters are appended at the tail, so NotifyOne serves them in the order they started waiting.
void TClockCondition::Enqueue(TClockWaiter& waiter) {
  waiter.prev = last_;
  waiter.next = nullptr;
  if (last_)
    last_->next = &waiter;
  else
    first_ = &waiter;
  last_ = &waiter;
  waiter.queued = true;
}

void TClockCondition::Dequeue(TClockWaiter& waiter) {
  if (waiter.prev)
    waiter.prev->next = waiter.next;
  else
    first_ = waiter.next;
  if (waiter.next)
    waiter.next->prev = waiter.prev;
  else
    last_ = waiter.prev;
  waiter.prev = waiter.next = nullptr;
  waiter.queued = false;
}

void TEvent::SetEvent() {
  std::lock_guard<std::mutex> lock(mutex_);
  signaled_ = true;
  // A manual-reset event releases every waiter. An auto-reset event wakes one waiter, and that
  // waiter's WaitFor then clears the flag.
  if (manualReset_)
    condition_.NotifyAll();
  else
    condition_.NotifyOne();
}

void TEvent::ResetEvent() {
  std::lock_guard<std::mutex> lock(mutex_);
  signaled_ = false;
}

TWaitResult TEvent::WaitFor(uint32_t timeoutMs) {
  uint64_t deadline = DeadlineAfter(timeoutMs);
  std::unique_lock<std::mutex> lock(mutex_);
  // The predicate form checks signaled_ again after a timeout, so a signal set just as the
  // deadline passes still returns wrSignaled.
  if (!condition_.WaitUntil(lock, deadline, [&] { return signaled_; })) return wrTimeout;
  if (!manualReset_) signaled_ = false;
  return wrSignaled;
}

// The descriptor is non-blocking, so Drain's read fails with EAGAIN instead of blocking when the
// counter is already zero.
TWakeSignal::TWakeSignal() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (fd_ < 0) throw EOSError("cannot create the wake-up descriptor");
}

TWakeSignal::~TWakeSignal() { close(fd_); }

void TWakeSignal::Set() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // set_ serves driven waits and the eventfd write below serves real-time poll, so both are set
    // and either wait mode sees the signal.
    set_ = true;
    condition_.NotifyAll();
  }
  uint64_t one = 1;
  // A full counter (never reached in practice) still leaves the fd readable.
  while (write(fd_, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

void TWakeSignal::Drain() {
  uint64_t count;
  // A read returns the whole eventfd counter and zeroes it, so one wait consumes several Set
  // calls.
  while (read(fd_, &count, sizeof count) < 0 && errno == EINTR) {
  }
}

bool TWakeSignal::Wait(uint64_t deadline, const char* what, pollfd* fds, nfds_t count) {
  return TClock::Instance().Driven() ? WaitDriven(deadline, what, fds, count)
                                     : WaitReal(deadline, fds, count);
}

bool TWakeSignal::WaitReal(uint64_t deadline, pollfd* fds, nfds_t count) {
  std::vector<pollfd> all(count + 1);
  // Slot 0 holds the signal, and the caller's fds follow at 1..count with their revents cleared.
  all[0] = {fd_, POLLIN, 0};
  for (nfds_t i = 0; i < count; ++i) all[i + 1] = {fds[i].fd, fds[i].events, 0};
  for (;;) {
    int timeout = -1;
    if (deadline != kNoDeadline) {
      uint64_t now = NowMs();
      // Maps the deadline to poll's millisecond timeout: -1 for none, 0 once it has passed,
      // otherwise the time left clamped to INT_MAX. A deadline of 1500 at now 1000 gives 500.
      if (deadline <= now)
        timeout = 0;
      else
        timeout = deadline - now > INT_MAX ? INT_MAX : static_cast<int>(deadline - now);
    }
    int ready = poll(all.data(), all.size(), timeout);
    if (ready < 0 && errno == EINTR) continue;
    for (nfds_t i = 0; i < count; ++i) fds[i].revents = all[i + 1].revents;
    // The signal wins even when an fd is ready too, and the fds' revents have been copied back in
    // either case.
    if (ready > 0 && (all[0].revents & POLLIN)) {
      Drain();
      return true;
    }
    // The loop repeats only when poll timed out on a clamped INT_MAX wait, so the remaining time
    // is computed again. A ready fd, a poll error or a real timeout returns false.
    if (ready != 0 || timeout != INT_MAX) return false;
  }
}

bool TWakeSignal::WaitDriven(uint64_t deadline, const char* what, pollfd* fds, nfds_t count) {
  // When an fd is ready, the call returns false at once and leaves a pending signal for the next
  // Wait.
  if (count > 0 && poll(fds, count, 0) > 0) return false;
  std::unique_lock<std::mutex> lock(mutex_);
  if (!condition_.WaitUntil(lock, deadline, [&] { return set_; }, what)) return false;
  // Both the flag and the eventfd counter are cleared, so a later real-time wait does not see the
  // same Set again.
  set_ = false;
  Drain();
  return true;
}
