/*
 * Implements the picture-filled caption. A change to the wallpaper, the transparent colour, the
 * font or the caption only marks the letter picture stale through Rebuild. The next PaintFace then
 * rebuilds it once with BuildLetters before drawing. For a 3D look, PaintFace can first draw two
 * offset plain-colour copies of the caption, then lays the letters over them with the transparent
 * colour left out.
 */
#include "skinctl/BitLabel.h"

#include "skinctl/LabelText.h"
#include "skinctl/TransparentDraw.h"

TepBitLabel::TepBitLabel(TComponent* owner) : TEffectGControl(owner) { SetBounds(Left(), Top(), 60, 20); }

void TepBitLabel::Publish(TPublisher& p) {
  p.Enum("Alignment", &TepBitLabel::Alignment, &TepBitLabel::SetAlignment, "TAlignment")
      .String("Caption", &TControl::Caption, &TControl::SetCaption)
      .Integer("OuterColor", &TepBitLabel::OuterColor, &TepBitLabel::SetOuterColor, "TColor")
      .Integer("InnerColor", &TepBitLabel::InnerColor, &TepBitLabel::SetInnerColor, "TColor")
      .Bool("UseOuterColor", &TepBitLabel::UseOuterColor, &TepBitLabel::SetUseOuterColor)
      .Bool("UseInnerColor", &TepBitLabel::UseInnerColor, &TepBitLabel::SetUseInnerColor)
      .Bool("Text3D", &TepBitLabel::Text3D, &TepBitLabel::Set3DText)
      .Integer("TransparentColor", &TepBitLabel::TransparentColor, &TepBitLabel::SetTransparentColor, "TColor")
      .Object("Wallpaper", &TepBitLabel::Wallpaper, &TepBitLabel::SetWallpaper);
}

void TepBitLabel::Rebuild() {
  rebuild_ = true;
  XPaint();
}

void TepBitLabel::SetWallpaper(TBitmap* value) {
  wallpaper_->Assign(value);
  Rebuild();
}

void TepBitLabel::SetTransparentColor(TColor value) {
  transparentColor_ = value;
  Rebuild();
}

void TepBitLabel::CMFontChanged(TMessage& m) {
  TEffectGControl::CMFontChanged(m);
  Rebuild();
}

void TepBitLabel::CMTextChanged(TMessage& m) {
  TEffectGControl::CMTextChanged(m);
  Rebuild();
}

// The wallpaper tiled behind the caption, kept only where the caption's
// mask is pure black; the rest is TransparentColor.
void TepBitLabel::BuildLetters() {
  // This counts the rebuilds, so Rebuilds reports how often the letter picture was remade.
  ++rebuilds_;
  const std::string caption = Caption();
  TCanvas* b = PaintBuffer()->Canvas();
  // The letter area adds 10 pixels in each direction to the caption's text extent; the text is
  // drawn at the origin.
  const int w = b->TextWidth(caption) + 10, h = b->TextHeight(caption) + 10;
  TBitmap tiled;
  tiled.SetSize(w, h);
  // The wallpaper is repeated from the top-left corner until it covers the whole letter area.
  for (int x = 0; x < w; x += wallpaper_->Width())
    for (int y = 0; y < h; y += wallpaper_->Height()) tiled.Canvas()->Draw(x, y, wallpaper_.get());
  auto mask = TextMask(w, h, Font());
  mask->Canvas()->TextOut(0, 0, caption);
  letters_->SetSize(w, h);
  letters_->Canvas()->Brush()->SetColor(transparentColor_);
  letters_->Canvas()->FillRect({0, 0, w, h});
  // Only pure-black mask pixels take the tiled wallpaper colour, so every other pixel keeps the
  // transparent colour.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (PureBlack(mask.get(), x, y)) letters_->Canvas()->SetPixel(x, y, tiled.Canvas()->Pixel(x, y));
}

void TepBitLabel::PaintFace() {
  // While the wallpaper or the caption is empty, nothing is drawn and the stale flag stays set for
  // a later paint.
  if (wallpaper_->Empty() || Caption().empty()) return;
  if (rebuild_) {
    BuildLetters();
    rebuild_ = false;
  }
  if (letters_->Empty()) return;
  const int x = AlignedX(alignment_, Width(), letters_->Width(), 1, 0);
  // The letter picture is centred vertically and then moved 5 pixels down.
  const int y = Height() / 2 - letters_->Height() / 2 + 5;
  TCanvas* c = PaintBuffer()->Canvas();
  if (text3D_) {
    c->Brush()->SetStyle(bsClear);
    // The inner colour goes one pixel up-left and the outer one pixel down-right, and both stay
    // behind the letters drawn below.
    if (useInnerColor_) {
      c->Font()->SetColor(innerColor_);
      c->TextOut(x - 1, y - 1, Caption());
    }
    if (useOuterColor_) {
      c->Font()->SetColor(outerColor_);
      c->TextOut(x + 1, y + 1, Caption());
    }
  }
  DrawBitmapTransparent(c, x, y, letters_.get(), transparentColor_);
}
