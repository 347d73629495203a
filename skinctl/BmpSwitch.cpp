/*
 * Draws a two-picture switch and flips it on a left press over an opaque pixel of its current
 * glyph. PaintFace records the transparent colour it drew with, and IsOverFace tests against that
 * same colour. SetState and MouseDown both set the state, repaint, then fire OnOn or OnOff.
 */
#include "skinctl/BmpSwitch.h"

#include "skinctl/TransparentDraw.h"

// ---- properties ------------------------------------------------------------

TepBMPSwitch::TepBMPSwitch(TComponent* owner) : TEffectGControl(owner) {
  SetControlStyle(ControlStyle() & ~csClickEvents);
  SetBounds(Left(), Top(), 100, 100);
}

void TepBMPSwitch::Publish(TPublisher& p) {
  p.Object("OnGlyph", &TepBMPSwitch::OnGlyph, &TepBMPSwitch::SetOnGlyph)
      .Object("OffGlyph", &TepBMPSwitch::OffGlyph, &TepBMPSwitch::SetOffGlyph)
      .Enum("State", &TepBMPSwitch::State, &TepBMPSwitch::SetState, "TState");
}

void TepBMPSwitch::SetOnGlyph(TBitmap* value) {
  onGlyph_->Assign(value);
  XPaint();
}

void TepBMPSwitch::SetOffGlyph(TBitmap* value) {
  offGlyph_->Assign(value);
  XPaint();
}

void TepBMPSwitch::SetState(TState value) {
  state_ = value;
  // The watch tells whether the control still exists after XPaint; the state event fires only
  // then.
  TControlWatch alive(this);
  XPaint();
  if (alive) FireStateEvent();
}

void TepBMPSwitch::FireStateEvent() {
  if (state_ == sOn && OnOn) OnOn(this);
  if (state_ == sOff && OnOff) OnOff(this);
}

// ---- painting --------------------------------------------------------------

TBitmap* TepBMPSwitch::GlyphOf(TButtonDrawMode mode) const {
  // On maps to Down and off to Normal, so only Down shows the on glyph.
  return mode == TButtonDrawMode::Down ? onGlyph_.get() : offGlyph_.get();
}

void TepBMPSwitch::PaintFace() {
  const auto hasGlyph = [this](TButtonDrawMode mode) { return !GlyphOf(mode)->Empty(); };
  // Example: on with an empty on glyph, FaceFor falls from Down to Normal and the off glyph is
  // drawn.
  TBitmap* glyph = GlyphOf(FaceFor(DrawMode(), hasGlyph));
  if (glyph->Empty()) return;
  drawnTransparent_ = GetTransparentColor(glyph);
  DrawBitmapTransparent(PaintBuffer()->Canvas(), 0, 0, glyph, drawnTransparent_);
}

// ---- mouse -----------------------------------------------------------------

bool TepBMPSwitch::IsOverFace(int x, int y) const {
  TBitmap* glyph = GlyphOf(DrawMode());
  // Both bounds are exclusive, so row 0 and column 0 never count, and an empty glyph takes no
  // press.
  return x > 0 && x < glyph->Width() && y > 0 && y < glyph->Height() &&
         !GlyphPixelIs(glyph, x, y, drawnTransparent_);
}

void TepBMPSwitch::MouseDown(TMouseButton button, TShiftState, int x, int y) {
  if (button != mbLeft || !IsOverFace(x, y)) return;
  state_ = state_ == sOn ? sOff : sOn;
  TControlWatch alive(this);
  XPaint();
  if (alive) FireStateEvent();
}
