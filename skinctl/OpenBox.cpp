/*
 * A container whose button in the top-left corner toggles it between open and closed. Setters
 * store a value and repaint through Store; CloseBox, OpenHeight and a click change the height
 * through WantedHeight, and WMSize forces that height back after any resize. PaintFace draws the
 * frame, button, caption and one glyph frame into the effect buffer, and MouseMove tracks the
 * hover that MouseDown needs for a click.
 */
#include "skinctl/OpenBox.h"

#include "skinctl/Frames3D.h"
#include "skinctl/TransparentDraw.h"

TepOpenBox::TepOpenBox(TComponent* owner) : TEffectCControl(owner) {
  SetControlStyle((ControlStyle() | csAcceptsControls | csOpaque) & ~csSetCaption);
  SetBounds(Left(), Top(), 100, 100);
}

void TepOpenBox::Publish(TPublisher& p) {
  p.Bool("BtnTransparent", &TepOpenBox::BtnTransparent, &TepOpenBox::SetBtnTransparent)
      .Integer("BtnColor", &TepOpenBox::BtnColor, &TepOpenBox::SetBtnColor, "TColor")
      .Integer("Margin", &TepOpenBox::Margin, &TepOpenBox::SetMargin)
      .Integer("Spacing", &TepOpenBox::Spacing, &TepOpenBox::SetSpacing)
      .Integer("BtnInnerColor", &TepOpenBox::BtnInnerColor, &TepOpenBox::SetBtnInnerColor, "TColor")
      .Integer("BtnOuterColor", &TepOpenBox::BtnOuterColor, &TepOpenBox::SetBtnOuterColor, "TColor")
      .Integer("FrameColor", &TepOpenBox::FrameColor, &TepOpenBox::SetFrameColor, "TColor")
      .Integer("NumGlyphs", &TepOpenBox::NumGlyphs, &TepOpenBox::SetNumGlyphs)
      .Enum("Layout", &TepOpenBox::Layout, &TepOpenBox::SetLayout, "TLayout")
      .Object("Glyph", &TepOpenBox::Glyph, &TepOpenBox::SetGlyph)
      .String("Caption", &TControl::Caption, &TControl::SetCaption)
      .Bool("CloseBox", &TepOpenBox::CloseBox, &TepOpenBox::SetCloseBox)
      .Integer("OpenHeight", &TepOpenBox::OpenHeight, &TepOpenBox::SetOpenHeight)
      .Integer("BtnWidth", &TepOpenBox::BtnWidth, &TepOpenBox::SetBW)
      .Integer("BtnHeight", &TepOpenBox::BtnHeight, &TepOpenBox::SetBH)
      .Event("OnOpenBox", &TepOpenBox::OnOpenBox, &TepOpenBox::OnOpenBox)
      .Event("OnCloseBox", &TepOpenBox::OnCloseBox, &TepOpenBox::OnCloseBox);
}

void TepOpenBox::SetGlyph(TBitmap* value) {
  glyph_->Assign(value);
  Repaint();
}

void TepOpenBox::SetCloseBox(bool value) {
  closeBox_ = value;
  // Closing means not open, and the height follows at once: 30 pixels closed with the default
  // button height of 25.
  open_ = !value;
  SetHeight(WantedHeight());
}

void TepOpenBox::SetOpenHeight(int value) {
  openHeight_ = value;
  // While closed the new height is only kept for the next opening.
  if (open_) SetHeight(value);
}

// ---- painting -------------------------------------------------------------------

void TepOpenBox::PaintFace() {
  TCanvas* c = PaintBuffer()->Canvas();
  const int b = btnHeight_ / 2;
  c->Pen()->SetColor(Enabled() ? frameColor_ : btnOuterColor_);
  c->Brush()->SetStyle(bsClear);
  // The frame starts at the button's left edge at half its height, runs round the box and ends at
  // its right edge, leaving a gap where the button sits.
  c->Polyline({{5, b}, {1, b}, {1, Height() - 1}, {Width() - 1, Height() - 1}, {Width() - 1, b}, {btnWidth_ + 5, b}});

  const std::string caption = Caption();
  const int textW = c->TextWidth(caption), textH = c->TextHeight(caption);
  // The glyph is a strip of NumGlyphs equal frames side by side, so one frame is its width divided
  // by the count.
  const int glyphW = glyph_->Width() / numGlyphs_, glyphH = glyph_->Height();
  const TRect button = Rect(5, 1, btnWidth_ + 5, btnHeight_ + 1);
  TGlyphPlaces at = CalcLCoord(layout_, button, glyphW, glyphH, textW, textH, spacing_, margin_);
  if (hover_ && open_) {
    at.GlyphX += 1, at.GlyphY += 1;
    at.TextX += 1, at.TextY += 1;
  }
  if (!(Transparent() && btnTransparent_)) {
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(btnColor_);
    c->FillRect(button);
  }
  if (open_)
    Frm3D(c, button, btnOuterColor_, btnInnerColor_, 1);
  else
    Frm3D(c, button, btnInnerColor_, btnOuterColor_, 1);

  c->Brush()->SetStyle(bsClear);
  if (Enabled()) {
    c->TextOut(at.TextX, at.TextY, caption);
  } else {
    // Disabled text is embossed: the inner colour one pixel down-right, then the outer colour on
    // top.
    c->Font()->SetColor(btnInnerColor_);
    c->TextOut(at.TextX + 1, at.TextY + 1, caption);
    c->Font()->SetColor(btnOuterColor_);
    c->TextOut(at.TextX, at.TextY, caption);
  }
  // With 3 glyphs: frame 1 enabled and closed, 2 enabled and open, 3 disabled; with 2 glyphs the
  // second shows only when disabled.
  const int frame = !Enabled() ? numGlyphs_ : (open_ && numGlyphs_ > 2) ? 2 : 1;
  PaintGlyph(c, at.GlyphX, at.GlyphY, glyph_.get(), frame, numGlyphs_);
}

// ---- mouse and size --------------------------------------------------------------

void TepOpenBox::MouseMove(TShiftState shift, int x, int y) {
  const bool over = OverButton(x, y);
  if (over != hover_) {
    hover_ = over;
    Repaint();
  }
  TEffectCControl::MouseMove(shift, x, y);
}

void TepOpenBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // alive is checked after each call that can lead elsewhere, the base handler and the resize, so
  // no field is touched once the box is gone.
  TControlWatch alive(this);
  TEffectCControl::MouseDown(button, shift, x, y);
  if (!alive || button != mbLeft || !hover_) return;
  open_ = !open_;
  closeBox_ = !open_;
  // The height changes before the event fires, so handlers see the new size.
  SetHeight(WantedHeight());
  if (!alive) return;
  if (open_ && OnOpenBox) OnOpenBox(this);
  if (!open_ && OnCloseBox) OnCloseBox(this);
}

void TepOpenBox::CMTextChanged(TMessage& m) {
  TEffectCControl::CMTextChanged(m);
  Repaint();
}

void TepOpenBox::WMSize(TMessage& m) {
  TEffectCControl::WMSize(m);
  // Only the height is held: any other height springs back to OpenHeight or the closed height; the
  // width stays free.
  if (Height() != WantedHeight()) SetHeight(WantedHeight());
}
