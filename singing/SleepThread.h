// A thread that only sleeps: waiting for it keeps the caller's message work
// going (a thread's WaitFor serves the synchronised calls of other threads),
// so the singing screen waits for the sequencer in slices of it.
#pragma once

#include <cstdint>

#include "platform/core/Clock.h"
#include "platform/core/Thread.h"

class TSleepThread : public TThread {
 public:
  // Starts at once, sleeping ms.
  explicit TSleepThread(uint32_t ms) : ms_(ms) { Start(); }
  ~TSleepThread() override { WaitFor(); }

 protected:
  void Execute() override { Sleep(ms_); }

 private:
  uint32_t ms_;
};
