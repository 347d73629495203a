/*
 * Keeps at most one main-loop timer per TTimer, known by id_ (0 for none), and rebuilds it after
 * every property change.
 */
#include "platform/core/Timer.h"

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer() {
  if (id_ != 0) MainLoop().KillTimer(id_);
}

void TTimer::SetEnabled(bool value) {
  enabled_ = value;
  UpdateTimer();
}

void TTimer::SetInterval(uint32_t value) {
  interval_ = value;
  UpdateTimer();
}

void TTimer::SetOnTimer(std::function<void(TObject*)> handler) {
  onTimer_ = std::move(handler);
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  if (id_ != 0) MainLoop().KillTimer(id_);
  id_ = 0;
  // Each change kills the old timer and starts a new one, so a full period begins again; an
  // Interval of 0 leaves id_ at 0.
  if (enabled_ && interval_ != 0 && onTimer_) id_ = MainLoop().SetTimer(interval_, [this] { Timer(); });
}

void TTimer::Timer() {
  // A copy: the handler may replace itself or free this timer.
  std::function<void(TObject*)> handler = onTimer_;
  if (handler) handler(this);
}
