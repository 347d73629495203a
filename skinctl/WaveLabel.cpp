/*
 * Draws the caption with optional inner and outer outline colours onto a private bitmap filled
 * with the control's Color. The bitmap is then bent by TEffectBmp::Wave using XDiv, YDiv and
 * RatioVal and drawn back over itself. Finally it is copied into the paint buffer, leaving out
 * whatever colour ends up in its bottom-left pixel; when that pixel keeps the fill colour, the
 * background lets the control underneath show through.
 */
#include "skinctl/WaveLabel.h"

#include "skinctl/EffectBmp.h"
#include "skinctl/LabelText.h"
#include "skinctl/TransparentDraw.h"

TepWaveLabel::TepWaveLabel(TComponent* owner) : TEffectGControl(owner) { SetBounds(Left(), Top(), 65, 17); }

void TepWaveLabel::Publish(TPublisher& p) {
  p.String("Caption", &TControl::Caption, &TControl::SetCaption)
      .Integer("InnerColor", &TepWaveLabel::InnerColor, &TepWaveLabel::SetInnerColor, "TColor")
      .Integer("OuterColor", &TepWaveLabel::OuterColor, &TepWaveLabel::SetOuterColor, "TColor")
      .Bool("UseInnerColor", &TepWaveLabel::UseInnerColor, &TepWaveLabel::SetUseInnerColor)
      .Bool("UseOuterColor", &TepWaveLabel::UseOuterColor, &TepWaveLabel::SetUseOuterColor)
      .Integer("XDiv", &TepWaveLabel::XDiv, &TepWaveLabel::SetXDiv)
      .Integer("YDiv", &TepWaveLabel::YDiv, &TepWaveLabel::SetYDiv)
      .Integer("RatioVal", &TepWaveLabel::RatioVal, &TepWaveLabel::SetRatioVal)
      .Integer("TextX", &TepWaveLabel::TextX, &TepWaveLabel::SetTextX)
      .Integer("TextY", &TepWaveLabel::TextY, &TepWaveLabel::SetTextY);
}

void TepWaveLabel::PaintFace() {
  TBitmap picture;
  // The bitmap is a quarter wider than the control (an 64-wide label gets 80 columns) and exactly
  // as high.
  picture.SetSize(Width() + Width() / 4, Height());
  TCanvas* c = picture.Canvas();
  c->Brush()->SetColor(Color());
  c->FillRect({0, 0, picture.Width(), picture.Height()});
  c->SetFont(Font());
  DrawOutlined(c, textX_, textY_, Caption(), innerColor_, useInnerColor_, outerColor_, useOuterColor_);
  TEffectBmp bent(picture.Handle());
  bent.Wave(xDiv_, yDiv_, ratioVal_);
  bent.Draw(c->Handle(), 0, 0);
  DrawBitmapTransparent(PaintBuffer()->Canvas(), 0, 0, &picture, GetTransparentColor(&picture));
}

// A caption change goes through this message rather than a stored property, so it repaints here.
void TepWaveLabel::CMTextChanged(TMessage& m) {
  TEffectGControl::CMTextChanged(m);
  XPaint();
}
