/*
 * Implements the four-glyph button. DrawBtnGlyph turns the current draw mode into the up, hover,
 * pressed or disabled glyph; FaceFor gets to see which glyphs are present. It records what it drew
 * so that IsOverFace can hit-test against that glyph's transparent pixels. The mouse handlers keep
 * hovered_ and pressed_ up to date, play the hover and click sounds, and fire Click on a left
 * release over the face. A timer made on entering the face checks the pointer once after 500 ms
 * and clears a stale hover.
 */
#include "skinctl/BmpButton.h"

#include "platform/ui/Window.h"
#include "skinctl/TransparentDraw.h"

namespace {
constexpr uint32_t kHoverCheckMs = 500;
}

// ---- properties ------------------------------------------------------------

TepBMPButton::TepBMPButton(TComponent* owner) : TEffectGControl(owner) {
  // The click is this button's own business (on the release over the face).
  SetControlStyle(ControlStyle() & ~csClickEvents);
  SetBounds(Left(), Top(), 100, 100);
  SetColor(clBtnFace);
  // Every slot holds a bitmap from the start, so the glyph getters and Empty checks never meet a
  // null pointer.
  for (auto& glyph : glyphs_) glyph = std::make_unique<TBitmap>();
}

TepBMPButton::~TepBMPButton() = default;

void TepBMPButton::Publish(TPublisher& p) {
  p.Object("UpGlyph", &TepBMPButton::UpGlyph, &TepBMPButton::SetUpGlyph)
      .Object("DownGlyph", &TepBMPButton::DownGlyph, &TepBMPButton::SetDownGlyph)
      .Object("ActiveGlyph", &TepBMPButton::ActiveGlyph, &TepBMPButton::SetActiveGlyph)
      .Object("UnEnGlyph", &TepBMPButton::UnEnGlyph, &TepBMPButton::SetUnEnGlyph)
      .Event("OnClick", &TepBMPButton::OnClick, &TepBMPButton::OnClick);
}

void TepBMPButton::SetGlyph(Glyph which, TBitmap* value) {
  glyphs_[which]->Assign(value);
  XPaint();
}

void TepBMPButton::Notification(TComponent* component, TOperation operation) {
  TEffectGControl::Notification(component, operation);
  // A removed component is dropped from the sound set so that the set no longer refers to it.
  if (operation == opRemove) sounds_.Forget(component);
}

// ---- painting --------------------------------------------------------------

void TepBMPButton::PaintFace() { DrawBtnGlyph(PaintBuffer()->Canvas()); }

TepBMPButton::Glyph TepBMPButton::GlyphOf(TButtonDrawMode mode) {
  switch (mode) {
    case TButtonDrawMode::Hover: return kActive;
    case TButtonDrawMode::Pressed: return kDown;
    case TButtonDrawMode::Disabled: return kUnEn;
    default: return kUp;  // normal, and never down
  }
}

void TepBMPButton::DrawBtnGlyph(TCanvas* canvas) {
  const auto hasGlyph = [this](TButtonDrawMode mode) { return !glyphs_[GlyphOf(mode)]->Empty(); };
  const Glyph which = GlyphOf(FaceFor(DrawMode(), hasGlyph));
  TBitmap* glyph = glyphs_[which].get();
  if (glyph->Empty()) return;  // no UpGlyph: nothing drawn, the record stays
  const TColor transparent = GetTransparentColor(glyph);
  DrawBitmapTransparent(canvas, 0, 0, glyph, transparent);
  // IsOverFace tests against this record, which keeps the values of the last glyph actually drawn.
  drawn_.width = glyph->Width();
  drawn_.height = glyph->Height();
  drawn_.which = which;
  drawn_.transparent = transparent;
}

// ---- mouse -----------------------------------------------------------------

bool TepBMPButton::IsOverFace(int x, int y) const {
  // The disabled glyph has no transparent area.
  const bool onTransparent = drawn_.which != kUnEn && GlyphPixelIs(glyphs_[drawn_.which].get(), x, y, drawn_.transparent);
  // The bounds are strict, so column 0 and row 0 never count as over the face.
  return x > 0 && x < drawn_.width && y > 0 && y < drawn_.height && !onTransparent;
}

void TepBMPButton::MouseMove(TShiftState shift, int x, int y) {
  const bool was = hovered_;
  // A button disabled during a press still gets the moves: it holds the mouse.
  hovered_ = Enabled() && IsOverFace(x, y);
  // The control repaints only when the hover change is visible, that is when there is an active
  // glyph or a press is under way.
  if (hovered_ != was && (!ActiveGlyph()->Empty() || pressed_)) XPaint();
  if (hovered_ && !was && !hoverTimer_) {
    CreateTimer();
    // The hover sound's handling may destroy the control, so the watch stops the method before it
    // touches any member.
    TControlWatch alive(this);
    sounds_.PlayActive();
    if (!alive) return;
  }
  // Moves off the face are not passed on to the base handler.
  if (hovered_) TEffectGControl::MouseMove(shift, x, y);
}

void TepBMPButton::CMMouseLeave(TMessage& m) {
  if (hovered_) {
    hovered_ = false;
    if (!ActiveGlyph()->Empty()) XPaint();
  }
  TEffectGControl::CMMouseLeave(m);
}

void TepBMPButton::CMEnabledChanged(TMessage& m) {
  if (!Enabled()) hovered_ = false;
  TEffectGControl::CMEnabledChanged(m);
}

void TepBMPButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // A press counts only over the face, so a press on transparent pixels is ignored entirely.
  if (button != mbLeft || !hovered_) return;
  pressed_ = true;
  hovered_ = true;
  if (!DownGlyph()->Empty()) XPaint();
  TEffectGControl::MouseDown(button, shift, x, y);
}

void TepBMPButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button != mbLeft) return;
  // This records whether a press was under way: a release off the face still reaches the base
  // handler, but only when it ends a press.
  const bool endsPress = pressed_;
  pressed_ = false;
  TControlWatch alive(this);
  if (hovered_) {
    if (!UpGlyph()->Empty()) XPaint();
    sounds_.PlayClick();
    if (!alive) return;
    // The sound and the click may each destroy the control, so the watch is checked after both.
    Click();
    if (!alive) return;
  } else if (!endsPress) {
    return;
  }
  TEffectGControl::MouseUp(button, shift, x, y);
}

// ---- hover timer -------------------------------------------------------------

void TepBMPButton::CreateTimer() {
  // The unique_ptr owns the timer rather than a component owner, and FreeTimer releases it.
  hoverTimer_ = std::make_unique<TTimer>(nullptr);
  hoverTimer_->SetInterval(kHoverCheckMs);
  hoverTimer_->SetOnTimer([this](TObject*) { TimerExpired(); });
  hoverTimer_->SetEnabled(true);
}

void TepBMPButton::FreeTimer() { hoverTimer_.reset(); }

void TepBMPButton::TimerExpired() {
  TPoint pointer;
  GetCursorPos(&pointer);
  const TPoint origin = ClientOrigin();
  // The test uses screen coordinates, and its bounds include the right and bottom edges.
  const bool inside = pointer.X >= origin.X && pointer.X <= origin.X + Width() && pointer.Y >= origin.Y &&
                      pointer.Y <= origin.Y + Height();
  if (!inside && hovered_) {
    hovered_ = false;
    XPaint();
  }
  // There is one check per timer; the next time the pointer enters the face, MouseMove makes a new
  // one.
  FreeTimer();
}

void TepSpecialButton::Publish(TPublisher& p) {
  p.Event("OnMouseDown", &TepSpecialButton::OnMouseDown, &TepSpecialButton::OnMouseDown, "TMouseEvent")
      .Event("OnMouseUp", &TepSpecialButton::OnMouseUp, &TepSpecialButton::OnMouseUp, "TMouseEvent");
}
