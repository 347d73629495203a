// TepNumPanel: an indicator no window of the program places, a row of
// seven-segment digit cells showing Value right-aligned over unlit "8"s.
#pragma once

#include "skinctl/EffectControl.h"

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
