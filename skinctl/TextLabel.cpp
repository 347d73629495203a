/*
 * A windowless label that draws its string list into the effect control's paint buffer. PaintFace
 * joins the lines with newlines and hands the text to DrawLines. Plain text is drawn once in the
 * font colour. 3-D text is drawn three times: the inner colour shifted up-left, the outer colour
 * shifted down-right, and the font colour between them and on top. With Transparent and
 * MiddleTransparent both set, PaintEf runs first. PaintEffects gives the effect bitmap the
 * control's Color as its middle colour.
 */
#include "skinctl/TextLabel.h"

#include "skinctl/EffectBmp.h"

TepTextLabel::TepTextLabel(TComponent* owner) : TEffectGControl(owner) { SetBounds(Left(), Top(), 50, 25); }

void TepTextLabel::Publish(TPublisher& p) {
  p.Bool("MiddleTransparent", &TepTextLabel::MiddleTransparent, &TepTextLabel::SetMiddleTransparent)
      .Enum("Alignment", &TepTextLabel::Alignment, &TepTextLabel::SetAlignment, "TAlignment")
      .Object("Lines", &TepTextLabel::Lines, &TepTextLabel::SetLines)
      .Integer("TextInnerColor", &TepTextLabel::TextInnerColor, &TepTextLabel::SetTextInnerColor, "TColor")
      .Integer("TextOuterColor", &TepTextLabel::TextOuterColor, &TepTextLabel::SetTextOuterColor, "TColor")
      .Bool("Text3D", &TepTextLabel::Text3D, &TepTextLabel::SetText3D);
}

void TepTextLabel::SetLines(TStrings* value) {
  if (value != nullptr) lines_->Assign(*value);
  XPaint();
}

void TepTextLabel::PaintFace() {
  if (Transparent() && middleTransparent_) PaintEf();
  std::string text;
  // Lines "a" and "b" become "a\nb"; an empty list gives an empty string.
  for (int i = 0; i < lines_->Count(); ++i) text += (i > 0 ? "\n" : "") + lines_->Strings(i);
  const unsigned align = alignment_ == taRightJustify ? DT_RIGHT : alignment_ == taCenter ? DT_CENTER : DT_LEFT;
  const TColor own = Font()->Color();
  if (!text3D_) {
    // Only this single pass expands tabs; the three 3-D passes do not.
    DrawLines(text, ClientRect(), own, DT_WORDBREAK | DT_EXPANDTABS | align);
    return;
  }
  // All three rectangles are (Width-2) x (Height-2) in size, so the words wrap at the same places
  // in each pass.
  DrawLines(text, Rect(0, 0, Width() - 2, Height() - 2), textInnerColor_, DT_WORDBREAK | align);
  DrawLines(text, Rect(2, 2, Width(), Height()), textOuterColor_, DT_WORDBREAK | align);
  DrawLines(text, Rect(1, 1, Width() - 1, Height() - 1), own, DT_WORDBREAK | align);
}

void TepTextLabel::PaintEffects() { EffectBitmap()->AddMiddleColor(Color()); }

void TepTextLabel::DrawLines(const std::string& text, TRect rect, TColor colour, unsigned format) {
  TCanvas* c = PaintBuffer()->Canvas();
  // With a clear brush only the glyphs are drawn, so the earlier passes show through around them.
  c->Brush()->SetStyle(bsClear);
  c->Font()->SetColor(colour);
  // A length of -1 lets DrawTextA take the null-terminated string as it stands.
  DrawTextA(c->Handle(), text.c_str(), -1, &rect, format);
}
