/*
 * Scrolls the caption leftward. Each timer tick while the control is visible subtracts Step from x
 * and repaints, and PaintFace wraps x back to the right edge.
 */
#include "skinctl/RunStr.h"

TepRunStr::TepRunStr(TComponent* owner) : TEffectGControl(owner), timer_(new TTimer(this)) {
  SetControlStyle(ControlStyle() & ~csSetCaption);
  timer_->SetEnabled(false);
  timer_->SetInterval(50);
  timer_->SetOnTimer([this](TObject*) {
    if (!Visible()) return;
    position_ -= step_;
    XPaint();
  });
  SetBounds(Left(), Top(), 50, 25);
}

TepRunStr::~TepRunStr() { SetActive(false); }

void TepRunStr::SetActive(bool value) {
  if (value == active_) return;
  if (value) position_ = Width();
  timer_->SetEnabled(value);
  active_ = value;
  if (value && OnStart) OnStart(this);
  if (!value && OnStop) OnStop(this);
}

void TepRunStr::PaintFace() {
  TCanvas* c = PaintBuffer()->Canvas();
  const std::string caption = Caption();
  // While inactive, the caption starts at x = Width, just past the right edge, so none of it
  // shows.
  if (!active_) position_ = Width();
  // This wraps the caption only once it has wholly left on the left side.
  if (position_ < -c->TextWidth(caption)) position_ = Width();
  c->Brush()->SetStyle(bsClear);
  c->TextOut(position_, Height() / 2 - c->TextHeight(caption) / 2, caption);
}
