// TepRegulator: a vertical fader with a round knob in a window of rounded
// ends. It keeps an even width; R is half of it. Its frame and knob are
// shaded darker and lighter than its colours (skinctl/RoundControlFace.h).
#pragma once

#include <algorithm>

#include "platform/ui/Controls.h"

class TepRegulator : public TCustomControl {
  LARKSPUR_CLASS(TepRegulator, TCustomControl)

 public:
  explicit TepRegulator(TComponent* owner);

  int Value() const { return value_; }
  void SetValue(int value);
  int MinValue() const { return minValue_; }
  void SetMinValue(int value);
  int MaxValue() const { return maxValue_; }
  void SetMaxValue(int value);
  int TimeInt() const { return timeInt_; }
  void SetTimeInt(int value) { timeInt_ = std::max(1, value); }
  TColor BtnColor() const { return btnColor_; }
  void SetBtnColor(TColor value);
  int FrameWidth() const { return frameWidth_; }
  void SetFrameWidth(int value);
  // The knob's centre line and whether a point is on the knob.
  int KnobPosition() const { return pos_; }
  bool OnKnob(int x, int y) const;

  TNotifyEvent OnChange;

 protected:
  static void Publish(TPublisher& p);
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void WMTimer(TMessage& m) override;
  void WMSize(TMessage& m) override;
  void WMEraseBkgnd(TMessage& m) override;
  void CreateWnd() override;

 private:
  void Reshape();
  // With no travel (no range, or a window no taller than its round ends)
  // the knob rests at the minimum's end and nothing divides.
  bool HasTravel() const { return maxValue_ > minValue_ && Height() > 2 * r_; }
  int PositionOfValue() const;
  int ValueOfPosition(int pos) const;
  TRect KnobRect(int pos) const;
  void Draw(int pos);
  void Change();

  int timeInt_ = 100;
  int minValue_ = 0, maxValue_ = 100, value_ = 0;
  int pos_ = 0, drawnPos_ = 0, lastY_ = 0, currentY_ = 0;
  TColor btnColor_ = clBtnFace;
  int r_ = 0;
  int frameWidth_ = 1;
  bool tracking_ = false;
  bool shaping_ = false;
};
