// The class library's timer: calls OnTimer every Interval milliseconds on
// the UI thread, through the message loop (so only while the loop runs).
//
// Changing Enabled, Interval or OnTimer sets the timer anew, so enabling it
// again starts a full period. A late timer fires once and counts its next
// period from then. An Interval of 0 or an empty OnTimer never fires. A
// handler may change, free or create timers, its own included. Timers are
// made, changed and freed on the UI thread.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/MessageLoop.h"

class TTimer : public TComponent {
  LARKSPUR_CLASS(TTimer, TComponent)

 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  uint32_t Interval() const { return interval_; }
  void SetInterval(uint32_t value);
  const std::function<void(TObject*)>& OnTimer() const { return onTimer_; }
  void SetOnTimer(std::function<void(TObject*)> handler);

 protected:
  // Calls OnTimer.
  virtual void Timer();

 private:
  void UpdateTimer();

  bool enabled_ = true;
  uint32_t interval_ = 1000;
  std::function<void(TObject*)> onTimer_;
  TTimerId id_ = 0;
};
