/*
 * Implements the two round controls. TepRegulator maps its value to a knob centre between R and
 * Height-R, with the maximum at the top. While the left button holds the knob, a timer moves the
 * knob by the pointer's vertical travel and turns the new place back into a value. TepSwitch flips
 * between on and off on a left click anywhere in its rounded body and draws its knob near the top
 * or the bottom end. Both controls recut their window region and radius when the window is made
 * and on each size change, and both paint through DrawRound.
 */
#include "skinctl/RoundControls.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/Bitmap.h"
#include "platform/ui/Window.h"
#include "skinctl/ColorMath.h"
#include "skinctl/EffectBmp.h"
#include "skinctl/Frames3D.h"
#include "skinctl/HitTests.h"

namespace {

// This id is passed to SetTimer and KillTimer. WMTimer hands ticks with any other id to the base
// class.
constexpr uintptr_t kTrackTimer = 1;

TColor Dark(TColor c) { return RGBChange(TColor(ColorToRGB(c)), -65, -65, -65); }
TColor Light(TColor c) { return RGBChange(TColor(ColorToRGB(c)), 65, 65, 65); }

// Keeps the width even and cuts the window to a rounded rectangle of
// radius R; `height` (when not 0) is imposed too. Returns R.
int ShapeRound(TWinControl* c, bool& shaping, int height) {
  const int w = c->Width() & ~1;
  const int h = height > 0 ? height : c->Height();
  const int r = w / 2;
  // While shaping is set, the SetBounds below can lead back here through WMSize, and that nested
  // pass skips resizing.
  if (!shaping && (w != c->Width() || h != c->Height())) {
    shaping = true;
    c->SetBounds(c->Left(), c->Top(), w, h);
    shaping = false;
  }
  // The corner ellipse is 2R on both axes, which is the full width, so the ends are half circles:
  // a width of 30 gives ends of radius 15.
  if (c->HandleAllocated()) SetWindowRgn(c->Handle(), CreateRoundRectRgn(0, 0, w, h, 2 * r, 2 * r), true);
  return r;
}

// The body, its raised frame and sunken groove, the knob, softened, and the
// knob's frame once more, drawn off screen and copied in one step.
void DrawRound(TCanvas* target, int w, int h, int r, TColor body, int frameWidth, TRect groove, TRect knob,
               TColor knobColour) {
  TBitmap bmp;
  bmp.SetSize(w + 10, h + 10);
  TCanvas* c = bmp.Canvas();
  c->Brush()->SetColor(body);
  c->FillRect({0, 0, w + 10, h + 10});
  c->Pen()->SetColor(body);
  c->RoundRect(0, 0, w, h, r, r);
  RndRectFrm3D(c, Rect(0, 1, w - 1, h - 1), Light(body), Dark(body), 2 * (r - 4), frameWidth + 1);
  Frm3D(c, groove, Dark(body), Light(body), 2);
  c->Pen()->SetColor(knobColour);
  c->Brush()->SetColor(knobColour);
  c->Ellipse(knob.Left, knob.Top, knob.Right, knob.Bottom);
  RndFrm3D(c, Light(knobColour), Dark(knobColour), knob, 2);
  TEffectBmp soft(bmp.Handle());
  soft.SplitBlur(1);
  soft.Draw(c->Handle(), 0, 0);
  RndFrm3D(c, Light(knobColour), Dark(knobColour), Rect(knob.Left, knob.Top - 1, knob.Right, knob.Bottom - 1), 1);
  target->Draw(0, 0, &bmp);
}

}  // namespace

// ---- TepRegulator -------------------------------------------------------------------

TepRegulator::TepRegulator(TComponent* owner) : TCustomControl(owner) {
  // Together with the WMEraseBkgnd override, which erases nothing, this leaves Paint's single
  // bitmap copy as the only drawing.
  SetControlStyle(ControlStyle() | csOpaque);
  SetBounds(Left(), Top(), 30, 150);
  // The default 30x150 gives R = 15 before any handle exists, and the first knob place is derived
  // from that.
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
  // The top of the travel is the maximum. Example: height 150, R 15, range 0..100, value 25 gives
  // 150-15-120*25/100 = 105. The product is widened to 64 bits so it cannot overflow int.
  return h - r_ - int(int64_t(h - 2 * r_) * (value_ - minValue_) / (int64_t(maxValue_) - minValue_));
}

int TepRegulator::ValueOfPosition(int pos) const {
  if (!HasTravel()) return minValue_;
  // This inverts PositionOfValue. Position 105 gives 1-90/120 = 0.25, so the value is 25. The
  // result is truncated: position 106 gives 24.1, so the value is 24.
  const double travel = 1.0 - double(pos - r_) / double(Height() - 2 * r_);
  return minValue_ + int((int64_t(maxValue_) - minValue_) * travel);
}

void TepRegulator::Change() {
  if (OnChange) OnChange(this);
}

void TepRegulator::SetValue(int value) {
  // When MaxValue is below MinValue, the upper bound becomes MinValue, so the value pins to
  // MinValue.
  value = std::clamp(value, minValue_, std::max(minValue_, maxValue_));
  if (value == value_) return;
  value_ = value;
  // The two ends are set directly: the minimum at Height-R and the maximum at R.
  pos_ = value == minValue_ ? Height() - r_ : value == maxValue_ ? r_ : PositionOfValue();
  Repaint();
  Change();
}

void TepRegulator::SetMinValue(int value) {
  if (value == minValue_) return;
  minValue_ = value;
  // OnChange fires even when the clamp leaves the value unchanged.
  value_ = std::clamp(value_, minValue_, std::max(minValue_, maxValue_));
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
  // Half of the frame width insets the knob in KnobRect.
  frameWidth_ = std::clamp(value, 1, 100);
  Repaint();
}

TRect TepRegulator::KnobRect(int pos) const {
  const int h = frameWidth_ / 2, m = Width() / 2;
  // The knob is a circle centred at (Width/2, pos). Its radius is R minus half the frame minus 4:
  // width 30 with frame 1 gives x from 4 to 26, a radius of 11.
  return Rect(m - r_ + h + 4, pos - r_ + h + 4, m + r_ - h - 4, pos + r_ - h - 4);
}

// The hit test uses pos_, the knob's current place, not the last drawn one.
bool TepRegulator::OnKnob(int x, int y) const { return PointinEllipse(x, y, KnobRect(pos_)); }

void TepRegulator::Draw(int pos) {
  const int w = Width(), h = Height();
  // The groove is a 5-pixel strip through the middle, running from R to Height-R, which is the
  // knob's whole travel.
  DrawRound(Canvas(), w, h, r_, Color(), frameWidth_, Rect(w / 2 - 2, r_, w / 2 + 3, h - r_), KnobRect(pos),
            btnColor_);
}

void TepRegulator::Paint() { Draw(pos_); }

void TepRegulator::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // Presses that are not a left press on the knob return without calling the base handler. The
  // mouse handlers only record y; the timer, firing every TimeInt ms, does the moving.
  if (button != mbLeft || !OnKnob(x, y)) return;
  tracking_ = true;
  lastY_ = currentY_ = y;
  SetTimer(Handle(), kTrackTimer, UINT(timeInt_), nullptr);
  TCustomControl::MouseDown(button, shift, x, y);
}

void TepRegulator::MouseMove(TShiftState shift, int x, int y) {
  if (tracking_) currentY_ = y;
  TCustomControl::MouseMove(shift, x, y);
}

void TepRegulator::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // The timer is only killed if tracking had started it.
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
  // The upper bound is kept at least R, so a window no taller than 2R pins the knob at R. Example:
  // at pos 105, a pointer move from y 200 to 190 gives 95.
  const int pos = std::clamp(pos_ + (currentY_ - lastY_), r_, std::max(r_, Height() - r_));
  pos_ = pos;
  // When nothing moved on screen, lastY_ is left as it is, so the pointer's travel is still
  // counted from the last drawn tick.
  if (pos == drawnPos_) return;
  Draw(pos);
  const int before = value_;
  value_ = ValueOfPosition(pos);
  lastY_ = currentY_;
  drawnPos_ = pos;
  // Moves too small to change the derived value, such as two pixels mapping to the same value,
  // fire nothing.
  if (value_ != before) Change();
}

void TepRegulator::Reshape() {
  r_ = ShapeRound(this, shaping_, 0);
  // Recomputes R, then places the knob from the value, so a resize keeps the value and moves the
  // knob.
  pos_ = drawnPos_ = PositionOfValue();
}

void TepRegulator::WMSize(TMessage& m) {
  Reshape();
  TCustomControl::WMSize(m);
}

// The window gets its shape when it is made, as at every size change.
void TepRegulator::CreateWnd() {
  TCustomControl::CreateWnd();
  // Reshape runs after the base has made the handle, because ShapeRound only sets a region when a
  // handle exists.
  Reshape();
}

void TepRegulator::WMEraseBkgnd(TMessage& m) { m.Result = 1; }

// ---- TepSwitch ----------------------------------------------------------------------

TepSwitch::TepSwitch(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle(ControlStyle() | csOpaque);
  // On the first reshape, the width 35 becomes 34 and the height becomes round(1.5*34) = 51, with
  // R = 17.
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
  // Each check reads state_ afresh, so a handler that flips the state also triggers the other
  // handler.
  if (state_ == sOn && OnOn) OnOn(this);
  if (state_ == sOff && OnOff) OnOff(this);
}

void TepSwitch::SetState(TState value) {
  // The value is stored and the handler fired even when it equals the current state.
  state_ = value;
  Repaint();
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
  // Only the lower bound is kept here, unlike the regulator's range of 1..100.
  frameWidth_ = std::max(1, value);
  Repaint();
}

// The hit region is the whole rounded body with corner radius Width/2, so a click anywhere in it
// toggles the switch.
bool TepSwitch::OnBody(int x, int y) const { return PointinRndRect(x, y, Width() / 2, Rect(0, 0, Width(), Height())); }

void TepSwitch::Paint() {
  const int w = Width(), h = Height(), fw = frameWidth_ / 2, m = w / 2;
  // The knob centre is R+2 from the top when on and Height-R-1 when off. With 34x51 and R = 17,
  // that is 19 when on and 33 when off.
  const int p = state_ == sOn ? r_ + 2 : h - r_ - 1;
  const TRect knob = Rect(m - r_ + fw + 4, p - r_ + fw + 4, m + r_ - fw - 4, p + r_ - fw - 4);
  DrawRound(Canvas(), w, h, r_, Color(), frameWidth_, Rect(m - 3, r_, m + 4, h - r_ + 2), knob,
            state_ == sOn ? onBtnColor_ : offBtnColor_);
}

void TepSwitch::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button != mbLeft || !OnBody(x, y)) return;
  state_ = state_ == sOn ? sOff : sOn;
  Repaint();
  // A handler may destroy the control, so the base handler only runs if the control is still
  // alive.
  TControlWatch alive(this);
  Fire();
  if (alive) TCustomControl::MouseDown(button, shift, x, y);
}

void TepSwitch::Reshape() {
  const int w = Width() & ~1;
  // The height is always imposed as 1.5 times the even width: width 40 forces a height of 60.
  r_ = ShapeRound(this, shaping_, int(std::lrint(1.5 * w)));
}

void TepSwitch::WMSize(TMessage& m) {
  Reshape();
  TCustomControl::WMSize(m);
}

void TepSwitch::CreateWnd() {
  TCustomControl::CreateWnd();
  Reshape();
}

void TepSwitch::WMEraseBkgnd(TMessage& m) { m.Result = 1; }
