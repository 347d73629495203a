/*
 * Tracks hover for a windowless glyph button from pointer moves. When a hover begins it checks the
 * pointer against the screen bounds once, 300 ms later, and drops the hover if the pointer has
 * left.
 */
#include "skinctl/ButtonGTControl.h"

#include "platform/ui/Window.h"

namespace {
constexpr uint32_t kHoverCheckMs = 300;
}

TButtonGTControl::TButtonGTControl(TComponent* owner) : TGlyphButton(owner) { state_.spacing = 0; }

void TButtonGTControl::MouseMove(TShiftState shift, int x, int y) {
  const bool was = state_.hovered;
  // A button disabled during a press still gets the moves: it holds the mouse.
  state_.hovered = Enabled() && IsMouseIn(x, y);
  if (state_.hovered != was) Repaint();
  // A timer is made only when a hover starts and none is pending.
  if (state_.hovered && !was && !timer_) {
    timer_ = std::make_unique<TTimer>(nullptr);
    timer_->SetInterval(kHoverCheckMs);
    timer_->SetOnTimer([this](TObject*) { TimerExpired(); });
    TControlWatch alive(this);
    // Playing the sound may destroy the control; returning then keeps freed members untouched.
    state_.sounds.PlayActive();
    if (!alive) return;
  }
  if (state_.hovered) TGlyphButton::MouseMove(shift, x, y);
}

void TButtonGTControl::TimerExpired() {
  TPoint pointer;
  GetCursorPos(&pointer);
  const TPoint o = ClientOrigin();
  const bool inside = pointer.X >= o.X && pointer.X <= o.X + Width() && pointer.Y >= o.Y && pointer.Y <= o.Y + Height();
  if (!inside && state_.hovered) {
    state_.hovered = false;
    Repaint();
  }
  // One-shot: the timer is released after its first tick.
  timer_.reset();
}

void TButtonGTControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // A press counts only while hovered; otherwise no base handling runs.
  if (button != mbLeft || !state_.hovered) return;
  state_.pressed = true;
  Repaint();
  TEffectGControl::MouseDown(button, shift, x, y);
}

// No hover on enter: moves decide it.
void TButtonGTControl::CMMouseEnter(TMessage& m) { TEffectGControl::CMMouseEnter(m); }

void TButtonGTControl::CMMouseLeave(TMessage& m) {
  TEffectGControl::CMMouseLeave(m);
  if (!state_.hovered) return;
  state_.hovered = false;
  Repaint();
}
