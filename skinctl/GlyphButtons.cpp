/*
 * Implements the mouse handling of the three glyph-button kinds. The windowless and windowed kinds
 * set hover on enter, clear it on leave, and press on a left down inside the face. The timer kind
 * takes hover from mouse moves and starts a one-shot 300 ms check on entering, which clears the
 * hover if the pointer has left. It presses only while hovered. Every kind ends a press through
 * ReleaseLeft.
 */
#include "skinctl/GlyphButtons.h"

#include "platform/ui/Window.h"
#include "skinctl/TransparentDraw.h"

namespace {
constexpr uint32_t kHoverCheckMs = 300;
}

// Hovered and pressed with four frames shows frame 3, and hovered with three or more shows frame
// 2. Otherwise it shows frame 1, or the last frame when disabled: 3 frames, disabled and not
// hovered, gives frame 3.
int TGlyphButtonState::Frame(bool enabled) const {
  if (hovered && pressed && numGlyphs > 3) return 3;
  if (hovered && numGlyphs > 2) return 2;
  return enabled ? 1 : numGlyphs;
}

void TGlyphButtonState::Draw(TBitmap* buffer, bool enabled) const {
  if (glyph->Empty() || buffer == nullptr) return;
  PaintGlyph(buffer->Canvas(), glyphX, glyphY, glyph.get(), Frame(enabled), numGlyphs);
}

// ---- hover on enter: the windowless and the windowed kind ----------------------

// The same handling for both kinds, on either base.
template <class Button>
void EnterButton(Button* b, TGlyphButtonState& s) {
  if (s.hovered || !b->Enabled()) return;
  s.hovered = true;
  // The repaint can destroy the button, so the sound plays only if the button still exists.
  TControlWatch alive(b);
  b->Repaint();
  if (alive) s.sounds.PlayActive();
}

template <class Button>
void LeaveButton(Button* b, TGlyphButtonState& s) {
  if (!s.hovered || !b->Enabled()) return;
  s.hovered = false;
  b->Repaint();
}

void TButtonGControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && IsMouseIn(x, y)) {
    state_.pressed = state_.hovered = true;
    Repaint();
  }
  TGlyphButton::MouseDown(button, shift, x, y);
}

void TButtonGControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) ReleaseLeft(shift, x, y);
}

void TButtonGControl::CMMouseEnter(TMessage& m) {
  TGlyphButton::CMMouseEnter(m);
  // The base call has already marked the hover and played the sound, so this returns at once and
  // the sound plays once per entry.
  EnterButton(this, state_);
}

void TButtonGControl::CMMouseLeave(TMessage& m) {
  TGlyphButton::CMMouseLeave(m);
  LeaveButton(this, state_);
}

void TButtonGControl::CMTextChanged(TMessage& m) {
  TGlyphButton::CMTextChanged(m);
  Repaint();
}

void TButtonCControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && IsMouseIn(x, y)) {
    state_.pressed = state_.hovered = true;
    Repaint();
  }
  TGlyphButton::MouseDown(button, shift, x, y);
}

void TButtonCControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) ReleaseLeft(shift, x, y);
}

void TButtonCControl::CMMouseEnter(TMessage& m) {
  TGlyphButton::CMMouseEnter(m);
  EnterButton(this, state_);
}

void TButtonCControl::CMMouseLeave(TMessage& m) {
  TGlyphButton::CMMouseLeave(m);
  LeaveButton(this, state_);
}

void TButtonCControl::CMTextChanged(TMessage& m) {
  TGlyphButton::CMTextChanged(m);
  Repaint();
}

void TButtonCControl::CMEnabledChanged(TMessage& m) {
  TGlyphButton::CMEnabledChanged(m);
  Repaint();
}

// ---- hover by moves, checked by a timer ------------------------------------------

TButtonGTControl::TButtonGTControl(TComponent* owner) : TGlyphButton(owner) { state_.spacing = 0; }

void TButtonGTControl::MouseMove(TShiftState shift, int x, int y) {
  const bool was = state_.hovered;
  state_.hovered = IsMouseIn(x, y);
  if (state_.hovered != was) Repaint();
  // The first move over the face with no check pending starts the timer and plays the hover sound.
  // The watch stops the method here if the sound's handler destroyed the button.
  if (state_.hovered && !was && !timer_) {
    timer_ = std::make_unique<TTimer>(nullptr);
    timer_->SetInterval(kHoverCheckMs);
    timer_->SetOnTimer([this](TObject*) { TimerExpired(); });
    TControlWatch alive(this);
    state_.sounds.PlayActive();
    if (!alive) return;
  }
  if (state_.hovered) TGlyphButton::MouseMove(shift, x, y);
}

void TButtonGTControl::TimerExpired() {
  TPoint pointer;
  GetCursorPos(&pointer);
  const TPoint o = ClientOrigin();
  // The pointer is compared in screen coordinates against the client origin, with both ends
  // included, unlike IsMouseIn.
  const bool inside = pointer.X >= o.X && pointer.X <= o.X + Width() && pointer.Y >= o.Y && pointer.Y <= o.Y + Height();
  if (!inside && state_.hovered) {
    state_.hovered = false;
    Repaint();
  }
  // There is one check per entry: the next one starts only after the hover has dropped and come
  // back.
  timer_.reset();
}

void TButtonGTControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // Other buttons, and a press while not hovered, are ignored and not passed on.
  if (button != mbLeft || !state_.hovered) return;
  state_.pressed = true;
  Repaint();
  TGlyphButton::MouseDown(button, shift, x, y);
}

void TButtonGTControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) ReleaseLeft(shift, x, y);
}

void TButtonGTControl::CMMouseLeave(TMessage& m) {
  TGlyphButton::CMMouseLeave(m);
  // Unlike LeaveButton, this clears the hover even while the button is disabled.
  if (!state_.hovered) return;
  state_.hovered = false;
  Repaint();
}

void TButtonGTControl::CMTextChanged(TMessage& m) {
  TGlyphButton::CMTextChanged(m);
  Repaint();
}
