// A value the user is still changing (a filter being typed, a folder tree
// being arrowed through), told to its owner once it has rested: each Change
// re-arms a one-shot timer of the rest time, and only when that timer runs
// out is the last value given told, once. Between changes nothing runs and
// nothing polls.
//
// The value is told from the UI thread's message loop, so a rest ends only
// while the loop runs (a modal loop counts). Made and used on the UI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TTimer;

class TRestTimer {
 public:
  explicit TRestTimer(uint32_t restMs);
  ~TRestTimer();
  TRestTimer(const TRestTimer&) = delete;
  TRestTimer& operator=(const TRestTimer&) = delete;

  // Starts the rest again, from now, with the value to tell at its end.
  void Change(std::string value);
  // Ends a rest without telling its value; nothing is told until the next
  // Change.
  void Stop();
  // A value was given and is not yet told.
  bool Resting() const;
  uint32_t RestMs() const { return restMs_; }

  // The value given last, once the rest time has passed without a change.
  // The handler may Change or Stop this timer.
  std::function<void(const std::string&)> OnRested;

 private:
  void Rested();

  uint32_t restMs_;
  std::unique_ptr<TTimer> timer_;
  std::string value_;
};
