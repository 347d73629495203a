// Worker threads and synchronised calls into the UI thread.
//
// A TThread runs its Execute() on its own thread once started. Synchronize()
// runs a function in the UI thread while the calling worker waits; the UI
// thread serves these calls wherever it waits for others: in the message
// loop (ProcessMessages, HandleMessage, Run, nested loops), in
// CheckSynchronize() and while it waits for a thread in TThread::WaitFor(),
// so a UI thread that waits for a worker never deadlocks with that worker's
// synchronised calls. It does not serve them while it sleeps (Sleep).
//
// Every wait here goes through the clock (Clock.h), so tests can run threads
// in driven time.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/Object.h"
#include "platform/core/Sync.h"

using TThreadMethod = std::function<void()>;

enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

// A thread object. A new one is suspended: Execute() begins with Start() (or
// Resume()). A class that is to be "created running" calls Start() as the
// last step of its own constructor; the base cannot, since Execute() would
// run before the derived object exists.
//
// Destroying a started, unfinished thread sets Terminated() and waits for
// Execute() to return. That wait happens in this base destructor, after the
// derived class's members are gone: a derived class whose Execute() uses its
// own members calls Terminate() and WaitFor() in its own destructor.
class TThread : public TObject {
  LARKSPUR_CLASS(TThread, TObject)

 public:
  TThread();
  ~TThread() override;
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;

  // Begins Execute() on a new thread; raises EThread when already started.
  void Start();
  // Starts a suspended thread; does nothing to a started one.
  void Resume();
  // Asks Execute() to end; it reads Terminated() and returns.
  void Terminate() { terminated_.store(true); }
  bool Terminated() const { return terminated_.load(); }
  // Waits until the thread has finished (Execute() returned and OnTerminate
  // ran) and returns ReturnValue(). From the UI thread it serves synchronised
  // calls while it waits. A thread never started returns at once; one that
  // frees itself, or the thread itself, raises EThread.
  int WaitFor();
  bool Finished() const { return finished_.load(); }
  bool Suspended() const { return !started_.load(); }

  // Set before Start(): the thread deletes its object once finished.
  bool FreeOnTerminate() const { return freeOnTerminate_.load(); }
  void SetFreeOnTerminate(bool value) { freeOnTerminate_.store(value); }

  // Best effort: tpTimeCritical asks for the SCHED_FIFO class and falls back
  // quietly to a nice value; the others are nice values, which an ordinary
  // user can only lower.
  TThreadPriority Priority() const { return priority_.load(); }
  void SetPriority(TThreadPriority priority);

  int ReturnValue() const { return returnValue_.load(); }
  // The message of an exception that escaped Execute() (which ended the
  // thread); empty when none did.
  std::string FatalException() const;

  // Runs in the UI thread, through a synchronised call, after Execute()
  // returns. Set before Start().
  std::function<void(TObject*)> OnTerminate;

  // Runs method in the UI thread and returns when it has run; an exception
  // it raises is raised again here. From the UI thread it runs at once.
  // Callable from any thread; thread may be null.
  static void Synchronize(TThread* thread, const TThreadMethod& method);

 protected:
  virtual void Execute() = 0;
  void Synchronize(const TThreadMethod& method) { Synchronize(this, method); }
  void SetReturnValue(int value) { returnValue_.store(value); }

 private:
  void Run(TClockThreadReservation reservation, std::string name);
  void CallOnTerminate();
  void KeepFatalException();
  void ApplyPriority(bool fromItself);
  void WaitUntilFinished();

  std::thread thread_;
  std::atomic<bool> started_{false};
  std::atomic<bool> terminated_{false};
  std::atomic<bool> finished_{false};
  std::atomic<bool> freeOnTerminate_{false};
  std::atomic<TThreadPriority> priority_{tpNormal};
  std::atomic<pid_t> tid_{0};
  std::atomic<int> returnValue_{0};
  std::string fatalException_;
  std::mutex mutex_;
  TClockCondition finishedCondition_{"TThread::WaitFor"};
};

// UI thread: runs the synchronised calls that are waiting; when none is and
// timeoutMs is not 0, waits up to timeoutMs for one. True when any ran.
bool CheckSynchronize(uint32_t timeoutMs = 0);
// Any thread: whether a synchronised call waits for the UI thread.
bool SynchronizePending();
// The signal the UI thread sleeps on. Everything that hands the UI thread
// work (synchronised calls, posted messages, a finished thread) sets it.
TWakeSignal& UIThreadSignal();
