/*
 * An indicator button painted into the effect control's buffer. One timer drives all blinking, and
 * each Blink call points the timer's handler at one pair of flags. Pressing blinks the caption,
 * and the pointer entering blinks the frame; each also plays its sound. Notification lets the
 * sound holder forget players that are freed.
 */
#include "skinctl/IndiButton.h"

namespace {
constexpr uint32_t kBlinkMs = 115;
}

TepIndiButton::TepIndiButton(TComponent* owner) : TEffectGControl(owner), timer_(new TTimer(this)) {
  timer_->SetEnabled(false);
  timer_->SetInterval(kBlinkMs);
  SetBounds(Left(), Top(), 100, 40);
  SetColor(clBlack);
  Font()->SetColor(clRed);
}

void TepIndiButton::SetFrameColor(TColor value) {
  frameColor_ = value;
  XPaint();
}

void TepIndiButton::SetUnActiveColor(TColor value) {
  unActive_ = value;
  XPaint();
}

void TepIndiButton::Notification(TComponent* component, TOperation operation) {
  TEffectGControl::Notification(component, operation);
  if (operation == opRemove) sounds_.Forget(component);
}

void TepIndiButton::PaintFace() {
  TCanvas* c = PaintBuffer()->Canvas();
  c->Brush()->SetStyle(bsClear);
  // The frame and caption use UnActiveColor while they are unlit or while the control is disabled.
  c->Pen()->SetColor(frameLit_ && Enabled() ? frameColor_ : unActive_);
  c->Rectangle(0, 0, Width(), Height());
  const std::string caption = Caption();
  c->Font()->SetColor(captionLit_ && Enabled() ? Font()->Color() : unActive_);
  // Centred by halving the width and the text's extent separately.
  c->TextOut(Width() / 2 - c->TextWidth(caption) / 2, Height() / 2 - c->TextHeight(caption) / 2, caption);
}

void TepIndiButton::Blink(bool TepIndiButton::*flag, bool TepIndiButton::*other, int ticks) {
  ticks_ = 0;
  // Each tick lights the other flag and toggles this one, and the timer stops after `ticks` ticks.
  // From lit, 4 ticks give off, on, off, on. A new blink replaces the handler and resets ticks_,
  // and because its other flag is the interrupted blink's flag, that flag is relit on the first
  // tick.
  timer_->SetOnTimer([this, flag, other, ticks](TObject*) {
    this->*other = true;
    this->*flag = !(this->*flag);
    if (++ticks_ >= ticks) timer_->SetEnabled(false);
    XPaint();
  });
  timer_->SetEnabled(true);
}

void TepIndiButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button != mbLeft) return;
  Blink(&TepIndiButton::captionLit_, &TepIndiButton::frameLit_, 4);
  // The watch shows whether the control still exists after the sound call, and the inherited
  // handler runs only if it does.
  TControlWatch alive(this);
  sounds_.PlayClick();
  if (alive) TEffectGControl::MouseDown(button, shift, x, y);
}

void TepIndiButton::CMMouseEnter(TMessage& m) {
  TEffectGControl::CMMouseEnter(m);
  hovered_ = true;
  Blink(&TepIndiButton::frameLit_, &TepIndiButton::captionLit_, 2);
  sounds_.PlayActive();
}

void TepIndiButton::CMMouseLeave(TMessage& m) {
  TEffectGControl::CMMouseLeave(m);
  hovered_ = false;
}

void TepIndiButton::CMTextChanged(TMessage& m) {
  TEffectGControl::CMTextChanged(m);
  XPaint();
}
