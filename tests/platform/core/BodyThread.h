// A thread whose Execute() is a function given by the test.
#pragma once

#include <atomic>
#include <functional>

#include "platform/core/Thread.h"

class TBodyThread : public TThread {
 public:
  explicit TBodyThread(std::function<void(TBodyThread&)> body) : body_(std::move(body)) {}
  ~TBodyThread() override {
    if (!FreeOnTerminate()) {
      Terminate();
      WaitFor();
    }
    if (destroyed) *destroyed = true;
  }
  using TThread::SetReturnValue;
  using TThread::Synchronize;

  // Set to true when the object is destroyed.
  std::atomic<bool>* destroyed = nullptr;

 protected:
  void Execute() override { body_(*this); }

 private:
  std::function<void(TBodyThread&)> body_;
};
