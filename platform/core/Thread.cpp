#include "platform/core/Thread.h"

#include <cxxabi.h>
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <exception>
#include <memory>
#include <typeinfo>

#include "platform/core/Exceptions.h"

namespace {

// One synchronised call, on the stack of the thread that waits for it.
struct TSyncRequest {
  explicit TSyncRequest(const TThreadMethod& method) : method(method) {}
  const TThreadMethod& method;
  std::exception_ptr error;
  bool done = false;
  TClockCondition doneCondition{"Synchronize (waiting for the UI thread)"};
};

struct TSyncQueue {
  std::mutex mutex;
  std::deque<TSyncRequest*> pending;
};

TSyncQueue& SyncQueue() {
  static TSyncQueue queue;
  return queue;
}

// Runs the calls waiting now; calls that arrive meanwhile wait for the next
// round, so a busy worker cannot keep the UI thread here for ever.
bool RunPendingSynchronize() {
  TSyncQueue& queue = SyncQueue();
  std::deque<TSyncRequest*> batch;
  {
    std::lock_guard<std::mutex> lock(queue.mutex);
    batch.swap(queue.pending);
  }
  for (TSyncRequest* request : batch) {
    try {
      request->method();
    } catch (...) {
      request->error = std::current_exception();
    }
    std::lock_guard<std::mutex> lock(queue.mutex);
    request->done = true;
    request->doneCondition.NotifyAll();
  }
  return !batch.empty();
}

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : type.name();
}

// Nice values of the priorities below time-critical, from tpIdle up.
constexpr int kNiceOf[] = {19, 10, 5, 0, -5, -10, -15};

}  // namespace

TWakeSignal& UIThreadSignal() {
  static TWakeSignal signal;
  return signal;
}

bool SynchronizePending() {
  TSyncQueue& queue = SyncQueue();
  std::lock_guard<std::mutex> lock(queue.mutex);
  return !queue.pending.empty();
}

bool CheckSynchronize(uint32_t timeoutMs) {
  if (!IsMainThread()) throw EThread("CheckSynchronize is called from the UI thread only");
  uint64_t deadline = DeadlineAfter(timeoutMs);
  while (!RunPendingSynchronize()) {
    if (timeoutMs == 0 || (deadline != kNoDeadline && NowMs() >= deadline)) return false;
    UIThreadSignal().Wait(deadline, "CheckSynchronize");
  }
  return true;
}

void TThread::Synchronize(TThread*, const TThreadMethod& method) {
  if (IsMainThread()) {
    method();
    return;
  }
  TSyncRequest request(method);
  TSyncQueue& queue = SyncQueue();
  {
    std::lock_guard<std::mutex> lock(queue.mutex);
    queue.pending.push_back(&request);
  }
  UIThreadSignal().Set();
  {
    std::unique_lock<std::mutex> lock(queue.mutex);
    request.doneCondition.WaitUntil(lock, kNoDeadline, [&] { return request.done; });
  }
  if (request.error) std::rethrow_exception(request.error);
}

TThread::TThread() = default;

TThread::~TThread() {
  if (!thread_.joinable()) return;
  if (thread_.get_id() == std::this_thread::get_id()) {
    thread_.detach();  // the thread frees itself at its end
    return;
  }
  Terminate();
  WaitUntilFinished();
  thread_.join();
}

void TThread::Start() {
  if (started_.exchange(true)) throw EThread("the thread has already been started");
  TClockThreadReservation reservation;
  // Held until thread_ is assigned: a thread that frees itself takes this lock
  // before it deletes itself, so a short Execute cannot free the object while
  // its std::thread is still being stored.
  std::lock_guard<std::mutex> lock(mutex_);
  try {
    thread_ = std::thread(&TThread::Run, this, std::move(reservation), DemangledName(typeid(*this)));
  } catch (const std::system_error& e) {
    started_.store(false);
    throw EThread(std::string("cannot start a thread: ") + e.what());
  }
}

void TThread::Resume() {
  if (!started_.load()) Start();
}

int TThread::WaitFor() {
  if (FreeOnTerminate()) throw EThread("a thread that frees itself cannot be waited for");
  if (started_.load() && thread_.get_id() == std::this_thread::get_id())
    throw EThread("a thread cannot wait for itself");
  WaitUntilFinished();
  return ReturnValue();
}

void TThread::WaitUntilFinished() {
  if (!started_.load()) return;
  if (IsMainThread()) {
    // The finishing thread sets finished_ before it sets the UI signal, so
    // one of the two is seen.
    while (!finished_.load()) {
      if (RunPendingSynchronize()) continue;
      if (finished_.load()) break;
      UIThreadSignal().Wait(kNoDeadline, "TThread::WaitFor");
    }
    return;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  finishedCondition_.WaitUntil(lock, kNoDeadline, [&] { return finished_.load(); });
}

std::string TThread::FatalException() const {
  if (!finished_.load()) return {};
  return fatalException_;
}

void TThread::Run(TClockThreadReservation reservation, std::string name) {
  TClockThreadScope known(std::move(reservation), std::move(name));
  tid_.store(gettid());
  ApplyPriority(true);
  try {
    Execute();
  } catch (...) {
    KeepFatalException();
  }
  try {
    CallOnTerminate();
  } catch (...) {
    if (fatalException_.empty()) KeepFatalException();
  }
  bool freeItself = FreeOnTerminate();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    finished_.store(true);
    finishedCondition_.NotifyAll();
  }
  UIThreadSignal().Set();
  if (freeItself) delete this;
  // `known` ends last: until then the clock counts this thread as running.
}

void TThread::CallOnTerminate() {
  if (!OnTerminate) return;
  Synchronize(this, [this] { OnTerminate(this); });
}

void TThread::KeepFatalException() {
  try {
    throw;
  } catch (const Exception& e) {
    fatalException_ = e.Message();
  } catch (const std::exception& e) {
    fatalException_ = e.what();
  } catch (...) {
    fatalException_ = "unknown exception";
  }
  if (fatalException_.empty()) fatalException_ = "exception without a message";
}

void TThread::SetPriority(TThreadPriority priority) {
  priority_.store(priority);
  if (tid_.load() != 0 && !finished_.load())
    ApplyPriority(thread_.get_id() == std::this_thread::get_id());
}

void TThread::ApplyPriority(bool fromItself) {
  TThreadPriority priority = priority_.load();
  pthread_t handle = fromItself ? pthread_self() : thread_.native_handle();
  sched_param param{};
  bool realTime = false;
  if (priority == tpTimeCritical) {
    param.sched_priority = std::min(50, sched_get_priority_max(SCHED_FIFO));
    realTime = pthread_setschedparam(handle, SCHED_FIFO, &param) == 0;
  }
  if (!realTime) {
    param.sched_priority = 0;
    pthread_setschedparam(handle, SCHED_OTHER, &param);
    // Raising the priority needs a privilege; without it the thread keeps
    // the nice value it has.
    setpriority(PRIO_PROCESS, static_cast<id_t>(tid_.load()), kNiceOf[priority]);
  }
  // Timer slack is per thread and only the thread itself can set it: the
  // precise threads wake within microseconds of their deadlines.
  if (fromItself) prctl(PR_SET_TIMERSLACK, priority >= tpHighest ? 1UL : 0UL);
}
