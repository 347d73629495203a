/*
 * Runs the paint cycle shared by both skinned-control bases. Each Paint makes a fresh buffer one
 * pixel larger than the control and fills it with the control's colour or, when transparent, with
 * the parent's colour and the picture beneath. The face then draws into the buffer, the buffer is
 * copied to the canvas at (0, 0), and it is freed. PaintEf, called by a face during the cycle,
 * runs the effects on the buffer and draws the result back into it.
 */
#include "skinctl/EffectControl.h"

#include "skinctl/ParentImage.h"

// ---- the shared paint cycle ----------------------------------------------

void TEffectPainter::PaintCycle(TControl* control, TCanvas* canvas, bool transparent) {
  // One pixel wider and higher than the control: faces may draw to their
  // right and bottom edges inclusive; the extra falls outside when copied.
  buffer_ = std::make_unique<TBitmap>();
  buffer_->SetSize(control->Width() + 1, control->Height() + 1);
  buffer_->Canvas()->SetFont(control->Font());
  if (transparent) {
    PaintTransparentInto(control);
  } else {
    TCanvas* c = buffer_->Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(control->Color());
    c->FillRect({0, 0, buffer_->Width(), buffer_->Height()});
  }
  // If the face throws, the buffer is freed before the exception goes on, so PaintBuffer returns
  // null outside a cycle either way.
  try {
    PaintFace();
  } catch (...) {
    buffer_.reset();
    throw;
  }
  canvas->Draw(0, 0, buffer_.get());
  buffer_.reset();
}

void TEffectPainter::PaintTransparentInto(TControl* control) {
  TCanvas* c = buffer_->Canvas();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(control->Parent() ? control->Parent()->Color() : control->Color());
  // Only the control's own area is filled; the buffer's extra row and column are left as they are
  // and fall outside when copied.
  c->FillRect({0, 0, control->Width(), control->Height()});
  CopyParentImage(control, c);
}

void TEffectPainter::PaintEf() {
  // Outside a paint cycle, or for a zero-size buffer, there is nothing to wrap.
  if (!buffer_ || buffer_->Empty()) return;
  effect_ = std::make_unique<TEffectBmp>(buffer_->Handle());
  PaintEffects();
  effect_->Draw(buffer_->Canvas()->Handle(), 0, 0);
  effect_.reset();
}

// ---- TEffectGControl -----------------------------------------------------

TEffectGControl::TEffectGControl(TComponent* owner) : TGraphicControl(owner) {
  SetControlStyle(ControlStyle() | csOpaque);
}

void TEffectGControl::Publish(TPublisher& p) {
  p.Bool("Transparent", &TEffectGControl::Transparent, &TEffectGControl::SetTransparent);
}

void TEffectGControl::SetTransparent(bool value) {
  transparent_ = value;
  if (value)
    SetControlStyle(ControlStyle() & ~csOpaque);
  else
    SetControlStyle(ControlStyle() | csOpaque);
  Repaint();
}

void TEffectGControl::XPaint() {
  // Already opaque: a plain repaint already paints straight onto the parent.
  if (ControlStyle() & csOpaque) {
    Repaint();
    return;
  }
  SetControlStyle(ControlStyle() | csOpaque);
  // csOpaque goes back off even when the repaint throws, so the control stays transparent.
  try {
    Repaint();
  } catch (...) {
    SetControlStyle(ControlStyle() & ~csOpaque);
    throw;
  }
  SetControlStyle(ControlStyle() & ~csOpaque);
}

void TEffectGControl::Paint() { PaintCycle(this, Canvas(), transparent_); }

void TEffectGControl::WMMove(TMessage& m) {
  // A transparent face shows what lies beneath it, and that changes with the position.
  TGraphicControl::WMMove(m);
  if (transparent_) Repaint();
}

// ---- TEffectCControl -----------------------------------------------------

TEffectCControl::TEffectCControl(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle(ControlStyle() | csOpaque);
}

void TEffectCControl::Publish(TPublisher& p) {
  p.Bool("Transparent", &TEffectCControl::Transparent, &TEffectCControl::SetTransparent);
}

void TEffectCControl::SetTransparent(bool value) {
  transparent_ = value;
  Repaint();
}

void TEffectCControl::Paint() { PaintCycle(this, Canvas(), transparent_); }

void TEffectCControl::WMMove(TMessage& m) {
  TCustomControl::WMMove(m);
  if (transparent_) Repaint();
}

// The buffer covers every pixel: erasing first would only flicker.
void TEffectCControl::WMEraseBkgnd(TMessage& m) { m.Result = 1; }
