/*
 * Debounces text changes: Trigger stamps the tick and opens a cycle; Poll compares elapsed ticks
 * with quietMs_ and moves phase_ from started to running to ended to idle.
 */
#include "services/QuietTrigger.h"

#include "platform/core/Clock.h"

TCOMSYSTrigger::TCOMSYSTrigger(uint32_t quietMs) : quietMs_(quietMs) {}

void TCOMSYSTrigger::Trigger() {
  if (!active_) phase_ = tpStarted;
  active_ = true;
  start_ = GetTickCount();
}

void TCOMSYSTrigger::Stop() {
  if (phase_ == tpStarted || phase_ == tpRunning) phase_ = tpEnded;
  active_ = false;
}

void TCOMSYSTrigger::Poll(bool& running, int& phase) {
  // The unsigned difference stays right across the counter's wrap.
  running = active_ && GetTickCount() - start_ <= quietMs_;
  const bool cycling = phase_ == tpStarted || phase_ == tpRunning;
  if (running) {
    phase = cycling ? phase_ : static_cast<int>(tpStarted);
    phase_ = cycling ? tpRunning : tpStarted;
  } else if (cycling) {
    Stop();
    phase = phase_;
  } else {
    // The ended phase is reported a second time here before the cycle falls back to idle.
    phase = phase_;
    phase_ = tpIdle;
  }
}
