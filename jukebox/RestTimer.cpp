#include "jukebox/RestTimer.h"

#include <utility>

#include "platform/core/Timer.h"

TRestTimer::TRestTimer(uint32_t restMs) : restMs_(restMs), timer_(std::make_unique<TTimer>(nullptr)) {
  timer_->SetEnabled(false);
  timer_->SetInterval(restMs);
  timer_->SetOnTimer([this](TObject*) { Rested(); });
}

TRestTimer::~TRestTimer() = default;

void TRestTimer::Change(std::string value) {
  value_ = std::move(value);
  // Enabling a timer sets it anew: a full rest from now, whether or not one ran.
  timer_->SetEnabled(true);
}

void TRestTimer::Stop() {
  timer_->SetEnabled(false);
  value_.clear();
}

bool TRestTimer::Resting() const { return timer_->Enabled(); }

void TRestTimer::Rested() {
  // Off before the owner hears: its handler may start the next rest.
  timer_->SetEnabled(false);
  const std::string value = std::exchange(value_, std::string());
  if (OnRested) OnRested(value);
}
