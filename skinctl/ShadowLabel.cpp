/*
 * Paints a caption over its shadow. The caption is drawn into a mask offset by ShadowOffset, and
 * buffer pixels where the mask is pure black are halved in brightness. When BlurShadow is set,
 * those pixels are also blurred through the mask. Finally the caption is drawn on top with a clear
 * brush.
 */
#include "skinctl/ShadowLabel.h"

#include "skinctl/EffectBmp.h"
#include "skinctl/LabelText.h"

TepShadowLabel::TepShadowLabel(TComponent* owner) : TEffectGControl(owner) { SetBounds(Left(), Top(), 65, 17); }

void TepShadowLabel::Publish(TPublisher& p) {
  p.Enum("Alignment", &TepShadowLabel::Alignment, &TepShadowLabel::SetAlignment, "TAlignment")
      .String("Caption", &TControl::Caption, &TControl::SetCaption)
      .Bool("BlurShadow", &TepShadowLabel::BlurShadow, &TepShadowLabel::SetBlurShadow)
      .Integer("ShadowOffset", &TepShadowLabel::ShadowOffset, &TepShadowLabel::SetShadowOffset, "Byte");
}

void TepShadowLabel::PaintFace() {
  const std::string caption = Caption();
  TCanvas* c = PaintBuffer()->Canvas();
  const int o = shadowOffset_;
  const int x = AlignedX(alignment_, Width(), c->TextWidth(caption), 1, o + 1);
  // The caption is lifted by half the offset so caption and shadow stay centred together: an
  // offset of 4 raises the caption 2 pixels.
  const int y = Height() / 2 - c->TextHeight(caption) / 2 - o / 2;
  auto mask = TextMask(PaintBuffer()->Width(), PaintBuffer()->Height(), Font());
  if (blurShadow_) {
    // A blurred shadow uses three copies on the diagonal, at offsets -1, 0 and +1. A plain shadow
    // uses two copies, the second one pixel down and to the right.
    for (int i = -1; i <= 1; ++i) mask->Canvas()->TextOut(x + o + i, y + o + i, caption);
  } else {
    mask->Canvas()->TextOut(x + o, y + o, caption);
    mask->Canvas()->TextOut(x + o + 1, y + o + 1, caption);
  }
  TEffectBmp buffer(PaintBuffer()->Handle());
  for (int py = 0; py < buffer.Height(); ++py) {
    uint8_t* row = buffer.GetLine(py);
    for (int px = 0; px < buffer.Width(); ++px)
      if (PureBlack(mask.get(), px, py))
        for (int ch = 0; ch < 3; ++ch) row[3 * px + ch] = uint8_t(row[3 * px + ch] / 2);
  }
  if (blurShadow_) buffer.MaskSplitBlur(TEffectBmp(mask->Handle()), 1);
  buffer.Draw(c->Handle(), 0, 0);
  c->Brush()->SetStyle(bsClear);
  c->TextOut(x, y, caption);
}

void TepShadowLabel::CMTextChanged(TMessage& m) {
  TEffectGControl::CMTextChanged(m);
  // Repaints after the base has taken the new caption, so PaintFace draws it.
  XPaint();
}
