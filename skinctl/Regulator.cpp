/*
 * A vertical slider control with a round knob: value_ in MinValue..MaxValue maps to the knob
 * centre pos_, from Height() - r_ at the minimum up to r_ at the maximum. A left press on the knob
 * starts a timer; MouseMove only records the pointer, and each tick moves the knob by the
 * pointer's travel since the last tick, redraws it, derives value_ back from the position and
 * fires OnChange when the value moved. The window shape and r_ come from ShapeRound when the
 * window is made and at every size change, and pos_ is then recomputed from the value.
 */
#include "skinctl/Regulator.h"

#include <algorithm>

#include "platform/ui/Window.h"
#include "skinctl/HitTests.h"
#include "skinctl/RoundControlFace.h"

namespace {
constexpr uintptr_t kTrackTimer = 1;
}

TepRegulator::TepRegulator(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle(ControlStyle() | csOpaque);
  SetBounds(Left(), Top(), 30, 150);
  // Half the width serves as the radius until ShapeRound sets the real one.
  r_ = Width() / 2;
  pos_ = drawnPos_ = PositionOfValue();
}

void TepRegulator::Publish(TPublisher& p) {
  p.Integer("TimeInt", &TepRegulator::TimeInt, &TepRegulator::SetTimeInt)
      .Event("OnChange", &TepRegulator::OnChange, &TepRegulator::OnChange)
      .Integer("Value", &TepRegulator::Value, &TepRegulator::SetValue)
      .Integer("MinValue", &TepRegulator::MinValue, &TepRegulator::SetMinValue)
      .Integer("MaxValue", &TepRegulator::MaxValue, &TepRegulator::SetMaxValue)
      .Integer("BtnColor", &TepRegulator::BtnColor, &TepRegulator::SetBtnColor, "TColor")
      .Integer("FrameWidth", &TepRegulator::FrameWidth, &TepRegulator::SetFrameWidth, "TSmType");
}

int TepRegulator::PositionOfValue() const {
  const int h = Height();
  if (!HasTravel()) return h - r_;
  // For height 150, r_ 15, range 0..100 and value 50: 150 - 15 - 120 * 50 / 100 = 75. The 64-bit
  // product keeps wide ranges from overflowing.
  return h - r_ - int(int64_t(h - 2 * r_) * (value_ - minValue_) / (int64_t(maxValue_) - minValue_));
}

int TepRegulator::ValueOfPosition(int pos) const {
  if (!HasTravel()) return minValue_;
  // The inverse of PositionOfValue: with the same numbers pos 75 gives travel 1 - 60 / 120 = 0.5
  // and value 50; fractions are cut toward zero.
  const double travel = 1.0 - double(pos - r_) / double(Height() - 2 * r_);
  return minValue_ + int((int64_t(maxValue_) - minValue_) * travel);
}

void TepRegulator::Change() {
  if (OnChange) OnChange(this);
}

void TepRegulator::SetValue(int value) {
  // The upper bound never falls below minValue_, so an inverted range clamps every value to the
  // minimum.
  value = std::clamp(value, minValue_, std::max(minValue_, maxValue_));
  if (value == value_) return;
  value_ = value;
  // The two end values take the exact end positions.
  pos_ = value == minValue_ ? Height() - r_ : value == maxValue_ ? r_ : PositionOfValue();
  Repaint();
  Change();
}

void TepRegulator::SetMinValue(int value) {
  if (value == minValue_) return;
  minValue_ = value;
  value_ = std::clamp(value_, minValue_, std::max(minValue_, maxValue_));
  // When HasTravel says there is no travel, the knob goes to the bottom; OnChange fires on every
  // range change, whether or not value_ moved.
  if (!HasTravel()) pos_ = Height() - r_;
  Repaint();
  Change();
}

void TepRegulator::SetMaxValue(int value) {
  if (value == maxValue_) return;
  maxValue_ = value;
  value_ = std::clamp(value_, minValue_, std::max(minValue_, maxValue_));
  if (!HasTravel()) pos_ = Height() - r_;
  Repaint();
  Change();
}

void TepRegulator::SetBtnColor(TColor value) {
  btnColor_ = value;
  Repaint();
}

void TepRegulator::SetFrameWidth(int value) {
  // Values outside 1..100 are pulled to the nearer end.
  frameWidth_ = std::clamp(value, 1, 100);
  Repaint();
}

TRect TepRegulator::KnobRect(int pos) const {
  // For width 30, r_ 15 and frame width 2: h is 1, so the knob spans x 5..25, inset by half the
  // frame plus 4 on each side.
  const int h = frameWidth_ / 2, m = Width() / 2;
  return Rect(m - r_ + h + 4, pos - r_ + h + 4, m + r_ - h - 4, pos + r_ - h - 4);
}

// Hits are tested against the ellipse inside the knob rectangle at the current position.
bool TepRegulator::OnKnob(int x, int y) const { return PointinEllipse(x, y, KnobRect(pos_)); }

void TepRegulator::Draw(int pos) {
  const int w = Width(), h = Height();
  DrawRound(Canvas(), w, h, r_, Color(), frameWidth_, Rect(w / 2 - 2, r_, w / 2 + 3, h - r_), KnobRect(pos),
            btnColor_);
}

void TepRegulator::Paint() { Draw(pos_); }

void TepRegulator::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button != mbLeft || !OnKnob(x, y)) return;
  tracking_ = true;
  lastY_ = currentY_ = y;
  // The timer period is timeInt_ milliseconds; ticks stop in MouseUp.
  SetTimer(Handle(), kTrackTimer, UINT(timeInt_), nullptr);
  TCustomControl::MouseDown(button, shift, x, y);
}

void TepRegulator::MouseMove(TShiftState shift, int x, int y) {
  if (tracking_) currentY_ = y;
  TCustomControl::MouseMove(shift, x, y);
}

void TepRegulator::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (tracking_) KillTimer(Handle(), kTrackTimer);
  tracking_ = false;
  TCustomControl::MouseUp(button, shift, x, y);
}

// The knob follows the pointer's travel since the last tick.
void TepRegulator::WMTimer(TMessage& m) {
  if (m.WParam != kTrackTimer || !tracking_) {
    TCustomControl::WMTimer(m);
    return;
  }
  // The knob stays between r_ and Height() - r_; the max keeps the bounds in order for a control
  // too short for any travel.
  const int pos = std::clamp(pos_ + (currentY_ - lastY_), r_, std::max(r_, Height() - r_));
  pos_ = pos;
  // A knob that did not move, as when pinned at an end, draws and reports nothing.
  if (pos == drawnPos_) return;
  Draw(pos);
  const int before = value_;
  value_ = ValueOfPosition(pos);
  lastY_ = currentY_;
  drawnPos_ = pos;
  if (value_ != before) Change();
}

void TepRegulator::Reshape() {
  // ShapeRound gives the window its shape and returns the radius used from then on.
  r_ = ShapeRound(this, shaping_, 0);
  pos_ = drawnPos_ = PositionOfValue();
}

void TepRegulator::WMSize(TMessage& m) {
  Reshape();
  TCustomControl::WMSize(m);
}

// The window gets its shape when it is made, as at every size change.
void TepRegulator::CreateWnd() {
  TCustomControl::CreateWnd();
  Reshape();
}

// Reporting the erase as done keeps the window from being cleared before Paint draws the face.
void TepRegulator::WMEraseBkgnd(TMessage& m) { m.Result = 1; }
