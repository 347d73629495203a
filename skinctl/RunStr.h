// TepRunStr: a scrolling text no window of the program places; it scrolls
// its caption to the left, Step pixels per timer tick.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/core/Timer.h"
#include "skinctl/EffectControl.h"

class TepRunStr : public TEffectGControl {
  LARKSPUR_CLASS(TepRunStr, TEffectGControl)

 public:
  explicit TepRunStr(TComponent* owner);
  // Deactivates first (OnStop fires).
  ~TepRunStr() override;

  uint8_t Step() const { return step_; }
  void SetStep(uint8_t value) { step_ = uint8_t(std::clamp<int>(value, 1, 100)); }
  bool Active() const { return active_; }
  // Activating starts the caption at the right edge.
  void SetActive(bool value);
  uint32_t Interval() const { return timer_->Interval(); }
  void SetInterval(uint32_t value) { timer_->SetInterval(value); }
  int Position() const { return position_; }

  TNotifyEvent OnStart;
  TNotifyEvent OnStop;

 protected:
  void PaintFace() override;

 private:
  TTimer* timer_;
  bool active_ = false;
  int position_ = 0;
  uint8_t step_ = 10;
};
