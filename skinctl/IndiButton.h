// TepIndiButton: an indicator no window of the program places, a framed
// caption that blinks its caption when pressed (off, on, off, on at 115 ms)
// and its frame when the pointer enters.
#pragma once

#include <cstdint>

#include "platform/core/Timer.h"
#include "skinctl/ControlSounds.h"
#include "skinctl/EffectControl.h"

class TepIndiButton : public TEffectGControl {
  LARKSPUR_CLASS(TepIndiButton, TEffectGControl)

 public:
  explicit TepIndiButton(TComponent* owner);

  TColor FrameColor() const { return frameColor_; }
  void SetFrameColor(TColor value);
  TColor UnActiveColor() const { return unActive_; }
  void SetUnActiveColor(TColor value);
  TepWavePlayer* ClickSound() const { return sounds_.Click(); }
  void SetClickSound(TepWavePlayer* value) { sounds_.SetClick(value); }
  TepWavePlayer* ActiveSound() const { return sounds_.Active(); }
  void SetActiveSound(TepWavePlayer* value) { sounds_.SetActive(value); }
  bool CaptionLit() const { return captionLit_; }
  bool FrameLit() const { return frameLit_; }

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  void PaintFace() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void CMMouseEnter(TMessage& m) override;
  void CMMouseLeave(TMessage& m) override;
  void CMTextChanged(TMessage& m) override;

 private:
  // Runs `ticks` blinks of one flag, the other lit, ending lit.
  void Blink(bool TepIndiButton::*flag, bool TepIndiButton::*other, int ticks);

  TTimer* timer_;
  bool captionLit_ = true;
  bool frameLit_ = true;
  bool hovered_ = false;
  uint8_t ticks_ = 0;
  TColor frameColor_ = clBlue;
  TColor unActive_ = clGray;
  TControlSounds sounds_{this};
};
