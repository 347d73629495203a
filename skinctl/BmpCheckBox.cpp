/*
 * Implements the picture check box. The setters store the new value and repaint through XPaint.
 * PaintFace draws the caption and one frame of the two-frame check strip, picking the frame from
 * checked_ and the text colour from hovered_. Mouse enter and leave set hovered_, which both the
 * painting and the release handler read, and entering plays ActiveSound. A left release while
 * hovered plays ClickSound, runs OnMouseUp and then DoClick, which flips the check and raises
 * Click; a subclass may override DoClick.
 */
#include "skinctl/BmpCheckBox.h"

#include "skinctl/TransparentDraw.h"

// ---- properties ------------------------------------------------------------

TepBMPCheckBox::TepBMPCheckBox(TComponent* owner) : TEffectGControl(owner) {
  // Without csClickEvents the base does not raise a click of its own on release, so Click runs
  // only from DoClick, after the hover check in MouseUp.
  SetControlStyle(ControlStyle() & ~csClickEvents);
  SetBounds(Left(), Top(), 100, 30);
  SetColor(clBtnFace);
}

void TepBMPCheckBox::Publish(TPublisher& p) {
  p.Bool("Checked", &TepBMPCheckBox::Checked, &TepBMPCheckBox::SetChecked)
      .Object("CheckGlyph", &TepBMPCheckBox::CheckGlyph, &TepBMPCheckBox::SetCheckGlyph)
      .Enum("TextAlignment", &TepBMPCheckBox::TextAlignment, &TepBMPCheckBox::SetAlignment, "TLeftRight");
}

void TepBMPCheckBox::SetCheckGlyph(TBitmap* value) {
  checkGlyph_->Assign(value);
  XPaint();
}

void TepBMPCheckBox::SetChecked(bool value) {
  checked_ = value;
  XPaint();
}

void TepBMPCheckBox::SetAlignment(TAlignment value) {
  alignment_ = value;
  XPaint();
}

void TepBMPCheckBox::Notification(TComponent* component, TOperation operation) {
  TEffectGControl::Notification(component, operation);
  // A sound player being destroyed is dropped from sounds_, so the control never plays through a
  // freed player.
  if (operation == opRemove) sounds_.Forget(component);
}

// ---- painting --------------------------------------------------------------

void TepBMPCheckBox::PaintFace() {
  TCanvas* c = PaintBuffer()->Canvas();
  const std::string caption = Caption();
  const int tw = c->TextWidth(caption), th = c->TextHeight(caption);
  // Glyph and text are centred vertically, e.g. Height 30 with a 16-pixel glyph gives glyphY = 15
  // - 8 = 7.
  const int glyphY = Height() / 2 - checkGlyph_->Height() / 2, textY = Height() / 2 - th / 2;
  const bool left = alignment_ == taLeftJustify;
  // The strip holds two frames, so half its width is one frame: Width 100 and a 32-pixel strip put
  // a right-hand glyph at 100 - 16 - 3 = 81, while left alignment pushes the text against the
  // right edge instead.
  const int glyphX = left ? 1 : Width() - checkGlyph_->Width() / 2 - 3;
  const int textX = left ? Width() - tw - 3 : 1;
  c->Brush()->SetStyle(bsClear);
  const TColor fontColour = Font()->Color();
  // With efCaption_ the hover shows as a halo: the caption is drawn one pixel up-left and one
  // pixel down-right in activeTextColor_, then again on top in the font colour; without it the
  // text itself takes activeTextColor_.
  if (hovered_ && efCaption_) {
    c->Font()->SetColor(activeTextColor_);
    c->TextOut(textX - 1, textY - 1, caption);
    c->TextOut(textX + 1, textY + 1, caption);
  }
  c->Font()->SetColor(hovered_ && !efCaption_ ? activeTextColor_ : fontColour);
  c->TextOut(textX, textY, caption);
  PaintGlyph(c, glyphX, glyphY, checkGlyph_.get(), checked_ ? 1 : 2, 2);
}

// ---- mouse -----------------------------------------------------------------

void TepBMPCheckBox::CMMouseEnter(TMessage& m) {
  TEffectGControl::CMMouseEnter(m);
  // Ignoring a repeated enter keeps ActiveSound to one play per entry, and a disabled box takes no
  // hover.
  if (hovered_ || !Enabled()) return;
  hovered_ = true;
  // XPaint runs before the sound, and the sound plays only if the watch shows the control still
  // exists afterwards.
  TControlWatch alive(this);
  XPaint();
  if (alive) sounds_.PlayActive();
}

void TepBMPCheckBox::CMMouseLeave(TMessage& m) {
  TEffectGControl::CMMouseLeave(m);
  if (!hovered_ || !Enabled()) return;
  hovered_ = false;
  XPaint();
}

void TepBMPCheckBox::CMTextChanged(TMessage& m) {
  TEffectGControl::CMTextChanged(m);
  XPaint();
}

void TepBMPCheckBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // A release made after the pointer has left does nothing at all, not even OnMouseUp.
  if (button != mbLeft || !hovered_) return;
  TControlWatch alive(this);
  XPaint();
  sounds_.PlayClick();
  if (!alive) return;
  // OnMouseUp runs before the toggle, and each later step checks the watch, because any handler
  // may destroy the control.
  TEffectGControl::MouseUp(button, shift, x, y);
  if (alive) DoClick();
}

void TepBMPCheckBox::DoClick() {
  checked_ = !checked_;
  XPaint();
  Click();
}
