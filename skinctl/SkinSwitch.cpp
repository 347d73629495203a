/*
 * Two-state switch with a rounded body and a knob. A left click on the body flips the state,
 * repaints and fires OnOn or OnOff. The base MouseDown runs only if the control survived those
 * handlers. Reshape recomputes the shaping and the radius r_ when the window is created and on
 * each resize. Paint places the knob near the top when on and near the bottom when off.
 */
#include "skinctl/SkinSwitch.h"

#include <algorithm>
#include <cmath>

#include "skinctl/HitTests.h"
#include "skinctl/RoundControlFace.h"

TepSwitch::TepSwitch(TComponent* owner) : TCustomControl(owner) {
  // An opaque style and the erase handler below both leave the whole client area to Paint.
  SetControlStyle(ControlStyle() | csOpaque);
  // Keeps the position and gives a default size of 35x70.
  SetBounds(Left(), Top(), 35, 70);
}

void TepSwitch::Publish(TPublisher& p) {
  p.Integer("OnBtnColor", &TepSwitch::OnBtnColor, &TepSwitch::SetOnBtnColor, "TColor")
      .Event("OnOn", &TepSwitch::OnOn, &TepSwitch::OnOn)
      .Event("OnOff", &TepSwitch::OnOff, &TepSwitch::OnOff)
      .Integer("OffBtnColor", &TepSwitch::OffBtnColor, &TepSwitch::SetOffBtnColor, "TColor")
      .Enum("State", &TepSwitch::State, &TepSwitch::SetState, "TState")
      .Integer("FrameWidth", &TepSwitch::FrameWidth, &TepSwitch::SetFrameWidth);
}

void TepSwitch::Fire() {
  if (state_ == sOn && OnOn) OnOn(this);
  if (state_ == sOff && OnOff) OnOff(this);
}

void TepSwitch::SetState(TState value) {
  state_ = value;
  Repaint();
  // Fires even when the state is unchanged.
  Fire();
}

void TepSwitch::SetOnBtnColor(TColor value) {
  onBtnColor_ = value;
  Repaint();
}

void TepSwitch::SetOffBtnColor(TColor value) {
  offBtnColor_ = value;
  Repaint();
}

void TepSwitch::SetFrameWidth(int value) {
  // Frame width never drops below 1.
  frameWidth_ = std::max(1, value);
  Repaint();
}

// Hits count inside a rectangle rounded with a radius of half the width.
bool TepSwitch::OnBody(int x, int y) const { return PointinRndRect(x, y, Width() / 2, Rect(0, 0, Width(), Height())); }

void TepSwitch::Paint() {
  const bool down = DrawModeOf({.down = state_ == sOn}) == TButtonDrawMode::Down;
  const int w = Width(), h = Height(), fw = frameWidth_ / 2, m = w / 2;
  // Knob centre: r_ + 2 from the top when on, h - r_ - 1 when off. Example: with h 70 and r_ 17,
  // that is 19 or 52.
  const int p = down ? r_ + 2 : h - r_ - 1;
  // The knob is inset by half the frame plus 4 from the r_ circle. Example: with m 17, r_ 17 and
  // fw 1, it spans x 5 to 29.
  const TRect knob = Rect(m - r_ + fw + 4, p - r_ + fw + 4, m + r_ - fw - 4, p + r_ - fw - 4);
  DrawRound(Canvas(), w, h, r_, Color(), frameWidth_, Rect(m - 3, r_, m + 4, h - r_ + 2), knob,
            down ? onBtnColor_ : offBtnColor_);
}

void TepSwitch::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button != mbLeft || !OnBody(x, y)) return;
  state_ = state_ == sOn ? sOff : sOn;
  Repaint();
  // A handler may destroy the control, so the base call runs only if it still exists.
  TControlWatch alive(this);
  Fire();
  if (alive) TCustomControl::MouseDown(button, shift, x, y);
}

void TepSwitch::Reshape() {
  // The width is rounded down to even. Example: 35 becomes 34, and 51 is passed to ShapeRound.
  const int w = Width() & ~1;
  r_ = ShapeRound(this, shaping_, int(std::lrint(1.5 * w)));
}

void TepSwitch::WMSize(TMessage& m) {
  Reshape();
  TCustomControl::WMSize(m);
}

void TepSwitch::CreateWnd() {
  TCustomControl::CreateWnd();
  // Shaping is applied once the window exists.
  Reshape();
}

// Reporting the background as erased avoids an erase before Paint.
void TepSwitch::WMEraseBkgnd(TMessage& m) { m.Result = 1; }
