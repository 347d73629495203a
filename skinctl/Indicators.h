// Two indicators no window of the program places: TepIndiButton, a framed
// caption that blinks its caption when pressed (off, on, off, on at 115 ms)
// and its frame when the pointer enters; and TepNumPanel, a row of
// seven-segment digit cells showing Value right-aligned over unlit "8"s.
#pragma once

#include <cstdint>
#include <string>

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

class TepNumPanel : public TEffectGControl {
  LARKSPUR_CLASS(TepNumPanel, TEffectGControl)

 public:
  explicit TepNumPanel(TComponent* owner);

  int CountNums() const { return countNums_; }
  void SetCountNums(int value);
  int Value() const { return value_; }
  void SetValue(int value);
  int IndiWidth() const { return indiWidth_; }
  void SetIndiWidth(int value);
  TColor IndiColor() const { return indi_; }
  void SetIndiColor(TColor value);
  TColor UnActiveColor() const { return unActive_; }
  void SetUnActiveColor(TColor value);

  // One character in the rectangle with the canvas's pen; segments are
  // tapered bars half `thickness` wide; other characters draw nothing.
  static void DrawNum(TCanvas* canvas, int left, int top, int right, int bottom, char c, int thickness);

 protected:
  void PaintFace() override;

 private:
  int countNums_ = 3;
  int value_ = 0;
  int indiWidth_ = 2;
  TColor indi_ = clLime;
  TColor unActive_ = clGray;
};
