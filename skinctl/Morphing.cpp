/*
 * Cross-fades between two bitmaps on a 50 ms timer: Morphing resets Position to 0 and starts the
 * timer, each Tick advances Position and asks for a repaint, and Paint blends the two pictures at
 * that Position until the timer stops itself at 1.
 */
#include "skinctl/Morphing.h"

#include "skinctl/EffectBmp.h"

TepMorphing::TepMorphing(TComponent* owner) : TCustomControl(owner), timer_(new TTimer(this)) {
  timer_->SetEnabled(false);
  timer_->SetInterval(50);
  timer_->SetOnTimer([this](TObject*) { Tick(); });
  SetControlStyle(ControlStyle() | csOpaque);
  SetBounds(Left(), Top(), 100, 100);
}

void TepMorphing::SetSource(TBitmap* value) {
  source_->Assign(value);
  Invalidate();
}

void TepMorphing::SetDest(TBitmap* value) {
  dest_->Assign(value);
  Invalidate();
}

void TepMorphing::Morphing() {
  position_ = 0;
  // Step 20 gives 0.05 a tick, so a fade takes 20 ticks, about one second; Step 0 is taken as 1, a
  // single tick.
  increment_ = 1.0 / (step_ == 0 ? 1 : step_);
  timer_->SetEnabled(true);
}

void TepMorphing::Tick() {
  position_ += increment_;
  if (position_ > 1) position_ = 1;
  if (position_ >= 1) timer_->SetEnabled(false);
  Invalidate();
}

void TepMorphing::Paint() {
  // Direction only swaps which picture is the start and which the end.
  TBitmap* from = direct_ == mdForward ? source_.get() : dest_.get();
  TBitmap* to = direct_ == mdForward ? dest_.get() : source_.get();
  // At either end the plain picture is drawn, with no blend.
  if (position_ <= 0 || position_ >= 1) {
    Canvas()->Draw(0, 0, position_ <= 0 ? from : to);
    return;
  }
  if (from->Empty() || to->Empty()) return;
  TEffectBmp a(from->Handle()), b(to->Handle());
  a.Morph(b, position_);
  a.Draw(Canvas()->Handle(), 0, 0);
}
