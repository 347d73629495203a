// TepRunPanel: a scrolling text no window of the program places; it scrolls
// its lines upward, Step pixels per timer tick. It moves in its paint, so
// any repaint moves it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/core/StringList.h"
#include "platform/core/Timer.h"
#include "skinctl/EffectControl.h"

class TepRunPanel : public TEffectGControl {
  LARKSPUR_CLASS(TepRunPanel, TEffectGControl)

 public:
  // Where each line goes across (this unit's own order of values).
  enum TTextLayout : uint8_t { tlRight, tlCenter, tlLeft };

  explicit TepRunPanel(TComponent* owner);
  ~TepRunPanel() override;

  TStringList* Lines() const { return lines_.get(); }
  void SetLines(const TStrings& value) { lines_->Assign(value); }
  TTextLayout TextLayout() const { return layout_; }
  void SetTextLayout(TTextLayout value) { layout_ = value; }
  uint8_t Step() const { return step_; }
  void SetStep(uint8_t value) { step_ = uint8_t(std::clamp<int>(value, 1, 100)); }
  bool Active() const { return active_; }
  // Activating starts again from the first line at the bottom edge.
  void SetActive(bool value);
  uint32_t Interval() const { return timer_->Interval(); }
  void SetInterval(uint32_t value) { timer_->SetInterval(value); }
  int FirstLine() const { return first_; }
  int Position() const { return position_; }

  TNotifyEvent OnStart;
  TNotifyEvent OnStop;

 protected:
  void PaintFace() override;

 private:
  TTimer* timer_;
  bool active_ = false;
  std::unique_ptr<TStringList> lines_ = std::make_unique<TStringList>();
  int first_ = 0;
  int position_ = 0;
  uint8_t step_ = 1;
  TTextLayout layout_ = tlRight;
};
