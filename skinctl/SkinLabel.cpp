/*
 * Paints a caption label into the buffer that TEffectGControl supplies. PaintFace either blends a
 * gradient into the buffer or leaves the background to PaintEf, and then draws the caption.
 * PaintEffects chooses which effect PaintEf's effect bitmap gets. A text change repaints through
 * XPaint.
 */
#include "skinctl/SkinLabel.h"

#include "skinctl/EffectBmp.h"
#include "skinctl/LabelText.h"

TepCustomLabel::TepCustomLabel(TComponent* owner) : TEffectGControl(owner) {
  // Keeps the position and gives a default size of 65x17.
  SetBounds(Left(), Top(), 65, 17);
}

void TepLabel::Publish(TPublisher& p) {
  p.Bool("MiddleTransparent", &TepLabel::MiddleTransparent, &TepLabel::SetMiddleTransparent)
      .Integer("GradColor", &TepLabel::GradColor, &TepLabel::SetGradColor, "TColor")
      .Bool("GradEffect", &TepLabel::GradEffect, &TepLabel::SetGradEffect)
      .Enum("GradKind", &TepLabel::GradKind, &TepLabel::SetGradKind, "TGradKind")
      .Integer("InnerColor", &TepLabel::InnerColor, &TepLabel::SetInnerColor, "TColor")
      .Integer("OuterColor", &TepLabel::OuterColor, &TepLabel::SetOuterColor, "TColor")
      .Bool("UseInnerColor", &TepLabel::UseInnerColor, &TepLabel::SetUseInnerColor)
      .Bool("UseOuterColor", &TepLabel::UseOuterColor, &TepLabel::SetUseOuterColor)
      .Bool("Text3D", &TepLabel::Text3D, &TepLabel::SetText3D)
      .Enum("Alignment", &TepLabel::Alignment, &TepLabel::SetAlignment, "TAlignment")
      .String("Caption", &TControl::Caption, &TControl::SetCaption);
}

void TepCustomLabel::PaintFace() {
  // All three flags are needed. The gradient is built on a control-sized bitmap filled with Color
  // and resized to the buffer's size. MiddleBMP then blends it with the buffer, and the result is
  // drawn back into the buffer.
  if (Transparent() && middleTransparent_ && gradEffect_) {
    TBitmap plain;
    plain.SetSize(Width(), Height());
    plain.Canvas()->Brush()->SetColor(Color());
    plain.Canvas()->FillRect({0, 0, Width(), Height()});
    TEffectBmp graded(plain.Handle());
    graded.AddGradColor(gradColor_, gradKind_);
    TEffectBmp enlarged(PaintBuffer()->Width(), PaintBuffer()->Height());
    graded.Resize(enlarged);
    TEffectBmp buffer(PaintBuffer()->Handle());
    buffer.MiddleBMP(enlarged);
    buffer.Draw(PaintBuffer()->Canvas()->Handle(), 0, 0);
  } else {
    PaintEf();
  }
  DoDrawText();
}

void TepCustomLabel::PaintEffects() {
  // The gradient wins whenever GradEffect is set. The half tint of Color applies only when the
  // label is transparent and middle-transparent without a gradient. With neither, no effect is
  // added.
  if (!gradEffect_ && Transparent() && middleTransparent_)
    EffectBitmap()->AddMiddleColor(Color());
  else if (gradEffect_)
    EffectBitmap()->AddGradColor(gradColor_, gradKind_);
}

void TepCustomLabel::DoDrawText() {
  const std::string caption = Caption();
  // An empty caption draws nothing.
  if (caption.empty()) return;
  TCanvas* c = PaintBuffer()->Canvas();
  // Centres the text vertically. Example: height 17 and text height 13 give y = 8 - 6 = 2.
  const int y = Height() / 2 - c->TextHeight(caption) / 2;
  const int x = AlignedX(alignment_, Width(), c->TextWidth(caption), 2, 2);
  // Each outline colour is enabled only when Text3D and its own Use flag are both set.
  DrawOutlined(c, x, y, caption, innerColor_, text3D_ && useInnerColor_, outerColor_, text3D_ && useOuterColor_);
}

void TepCustomLabel::CMTextChanged(TMessage& m) {
  TEffectGControl::CMTextChanged(m);
  // The base handler runs first so the new caption is in place when XPaint redraws.
  XPaint();
}
