/*
 * Scrolls a list of lines upward. A timer, 50 ms by default, calls XPaint while the panel is
 * visible, enabled and has lines, and each PaintFace lifts the text by Step pixels.
 */
#include "skinctl/RunPanel.h"

TepRunPanel::TepRunPanel(TComponent* owner) : TEffectGControl(owner), timer_(new TTimer(this)) {
  timer_->SetEnabled(false);
  timer_->SetInterval(50);
  timer_->SetOnTimer([this](TObject*) {
    if (Visible() && Enabled() && lines_->Count() > 0) XPaint();
  });
  SetBounds(Left(), Top(), 50, 25);
  position_ = Height();
}

TepRunPanel::~TepRunPanel() { timer_->SetEnabled(false); }

void TepRunPanel::SetActive(bool value) {
  if (value == active_) return;
  if (value) {
    first_ = 0;
    position_ = Height();
  }
  timer_->SetEnabled(value);
  active_ = value;
  TControlWatch alive(this);
  if (value && OnStart) OnStart(this);
  if (!value && OnStop) OnStop(this);
  // A start or stop handler may destroy the panel. On stop, the final XPaint clears the text,
  // because PaintFace draws nothing while inactive.
  if (alive && !value) XPaint();
}

void TepRunPanel::PaintFace() {
  if (!active_ || lines_->Count() == 0) return;
  TCanvas* c = PaintBuffer()->Canvas();
  c->SetFont(Font());
  c->Brush()->SetStyle(bsClear);
  const int h = std::max(1, c->TextHeight("A"));
  position_ -= step_;
  // Once the first line is fully above the top, the next line becomes first and the position gains
  // one line height: h 16, position -17 becomes -1. After the last line, scrolling restarts at the
  // bottom.
  if (position_ < -h) {
    position_ += h;
    if (++first_ >= lines_->Count()) {
      first_ = 0;
      position_ = Height();
    }
  }
  for (int i = first_, y = position_; i < lines_->Count() && y < Height() + h; ++i, y += h) {
    const std::string& line = (*lines_)[i];
    const int w = c->TextWidth(line);
    const int x = layout_ == tlRight ? Width() - w : layout_ == tlCenter ? Width() / 2 - w / 2 : 0;
    c->TextOut(x, y, line);
  }
}
