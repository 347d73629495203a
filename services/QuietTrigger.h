// Applies a filter text a moment after the last keystroke: the owner
// triggers it on every change of the text and polls it from a timer; the
// poll says whether the quiet time is still running and in which phase the
// cycle is, so the owner colours the box while the user types and applies
// the filter once, when the typing has stopped.
#pragma once

#include <cstdint>

class TCOMSYSTrigger {
 public:
  enum TPhase { tpIdle = 0, tpStarted = 1, tpRunning = 2, tpEnded = 3 };

  explicit TCOMSYSTrigger(uint32_t quietMs);

  // On every change of the text: starts a cycle, or restarts its quiet time.
  void Trigger();
  // Ends a running cycle (the filter was cleared by a button).
  void Stop();
  // On every tick of the owner's timer. running: the quiet time has not
  // elapsed since the last Trigger. phase reports 1 when a cycle has just
  // started, then 2 while it runs, then 3 twice once it has ended (or
  // once after a Stop), then 0.
  void Poll(bool& running, int& phase);

 private:
  uint32_t quietMs_;
  uint32_t start_ = 0;   // tick of the last Trigger
  bool active_ = false;  // a cycle runs (start_ holds a tick)
  int phase_ = tpIdle;
};
