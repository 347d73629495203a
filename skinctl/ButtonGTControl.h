// TButtonGTControl: the windowless glyph-button base that hovers by
// pointer moves inside the bounds (both exclusive) and checks 300 ms after
// a hover begins whether the pointer is still there.
#pragma once

#include <memory>

#include "platform/core/Timer.h"
#include "skinctl/GlyphButton.h"

// Hover by pointer moves, checked again by a one-shot 300 ms timer.
class TButtonGTControl : public TGlyphButton<TEffectGControl> {
  LARKSPUR_CLASS(TButtonGTControl, TGlyphButton<TEffectGControl>)

 public:
  explicit TButtonGTControl(TComponent* owner);

 protected:
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void CMMouseEnter(TMessage& m) override;
  void CMMouseLeave(TMessage& m) override;

 private:
  void TimerExpired();
  std::unique_ptr<TTimer> timer_;
};
