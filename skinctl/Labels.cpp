/*
 * Implements five labels that each paint into the paint buffer of TEffectGControl from their
 * PaintFace. Helpers in the unnamed namespace are shared by several of them: DrawOutlined draws
 * the 3-D outline, AlignedX places text horizontally, and TextMask with PureBlack builds and reads
 * black-on-white masks. TepBitLabel caches its letter picture. Its setters and its font and text
 * messages set rebuild_, and the next PaintFace rebuilds the picture and clears the flag. The
 * other labels redraw everything on every paint, and their text-change handlers call the base
 * handler before XPaint.
 */
#include "skinctl/Labels.h"

#include "skinctl/EffectBmp.h"
#include "skinctl/TransparentDraw.h"

namespace {

// The caption with its optional light copy up-left and dark copy
// down-right, then in the font's colour.
void DrawOutlined(TCanvas* c, int x, int y, const std::string& text, TColor inner, bool useInner, TColor outer,
                  bool useOuter) {
  // Keeps the font colour, because the outline passes overwrite it; restoring it before the last
  // pass draws the caption in its own colour and leaves the canvas font as it was found.
  const TColor own = c->Font()->Color();
  // A clear brush stops each TextOut from filling a box behind the text, which would wipe out the
  // pass drawn before it.
  c->Brush()->SetStyle(bsClear);
  if (useInner) {
    c->Font()->SetColor(inner);
    // The light copy goes first and the dark copy second, so the main pass lands on top of both;
    // for text at (10,5) the copies fall at (9,4) and (11,6).
    c->TextOut(x - 1, y - 1, text);
  }
  if (useOuter) {
    c->Font()->SetColor(outer);
    c->TextOut(x + 1, y + 1, text);
  }
  c->Font()->SetColor(own);
  c->TextOut(x, y, text);
}

// Each half is rounded down before subtracting: with width 65 and text 41, centre gives 32-20=12
// and right with a gap of 2 gives 22. Left, and any value outside the three cases, returns leftX.
int AlignedX(TAlignment alignment, int width, int textWidth, int leftX, int rightGap) {
  switch (alignment) {
    case taRightJustify: return width - textWidth - rightGap;
    case taCenter: return width / 2 - textWidth / 2;
    case taLeftJustify: break;
  }
  return leftX;
}

// A white picture with the text in pure black, for masks.
std::unique_ptr<TBitmap> TextMask(int w, int h, TFont* font) {
  // The returned mask holds only white; the caller must write its text afterwards, and the
  // non-smoothed black font makes every glyph pixel exactly black.
  auto mask = std::make_unique<TBitmap>();
  mask->SetSize(w, h);
  TCanvas* c = mask->Canvas();
  c->Brush()->SetColor(clWhite);
  c->FillRect({0, 0, w, h});
  c->SetFont(font);
  c->Font()->SetQuality(fqNonAntialiased);
  c->Font()->SetColor(clBlack);
  c->Brush()->SetStyle(bsClear);
  return mask;
}

// Only the low 24 colour bits are compared, so any value in the high byte is ignored and only
// (0,0,0) counts.
bool PureBlack(TBitmap* bmp, int x, int y) { return (bmp->Canvas()->Pixel(x, y) & 0xFFFFFF) == 0; }

}  // namespace

// ---- TepLabel -----------------------------------------------------------------------

TepCustomLabel::TepCustomLabel(TComponent* owner) : TEffectGControl(owner) {
  // Keeps the current position and sets a default size of 65 by 17.
  SetBounds(Left(), Top(), 65, 17);
}

void TepLabel::Publish(TPublisher& p) {
  // Binds each published name to a getter and setter pair, with a type name for the integer and
  // enum properties; the TepCustomLabel members are registered here through TepLabel.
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
  // The gradient path runs only when Transparent, MiddleTransparent and GradEffect are all set. It
  // fills a plain bitmap of the control size with Color, grades it, resizes it to the buffer and
  // blends it in with MiddleBMP. Every other case goes through PaintEf, and the caption is drawn
  // on top either way.
  if (Transparent() && middleTransparent_ && gradEffect_) {
    TBitmap plain;
    plain.SetSize(Width(), Height());
    plain.Canvas()->Brush()->SetColor(Color());
    plain.Canvas()->FillRect({0, 0, Width(), Height()});
    TEffectBmp graded(plain.Handle());
    graded.AddGradColor(gradColor_, gradKind_);
    // Sized to the paint buffer, so the picture handed to MiddleBMP matches the buffer it is
    // blended into.
    TEffectBmp enlarged(PaintBuffer()->Width(), PaintBuffer()->Height());
    graded.Resize(enlarged);
    TEffectBmp buffer(PaintBuffer()->Handle());
    buffer.MiddleBMP(enlarged);
    // Copies the blended pixels back to the buffer's canvas so that DoDrawText writes over them.
    buffer.Draw(PaintBuffer()->Canvas()->Handle(), 0, 0);
  } else {
    PaintEf();
  }
  DoDrawText();
}

void TepCustomLabel::PaintEffects() {
  // A gradient takes priority: with GradEffect set, the gradient is added whatever the
  // transparency. The middle tint is added only when there is no gradient and the label is
  // transparent with MiddleTransparent set; otherwise nothing is added.
  if (!gradEffect_ && Transparent() && middleTransparent_)
    EffectBitmap()->AddMiddleColor(Color());
  else if (gradEffect_)
    EffectBitmap()->AddGradColor(gradColor_, gradKind_);
}

void TepCustomLabel::DoDrawText() {
  const std::string caption = Caption();
  // An empty caption draws nothing, not even the outline.
  if (caption.empty()) return;
  TCanvas* c = PaintBuffer()->Canvas();
  // Vertical centring rounds each half down: a height of 17 with text 13 high gives 8-6=2.
  const int y = Height() / 2 - c->TextHeight(caption) / 2;
  // leftX and rightGap are both 2, keeping a two-pixel margin at whichever edge the text is
  // aligned to.
  const int x = AlignedX(alignment_, Width(), c->TextWidth(caption), 2, 2);
  // An outline copy is drawn only when Text3D and its own Use flag are both on; with Text3D off,
  // only the font-coloured pass is drawn.
  DrawOutlined(c, x, y, caption, innerColor_, text3D_ && useInnerColor_, outerColor_, text3D_ && useOuterColor_);
}

void TepCustomLabel::CMTextChanged(TMessage& m) {
  TEffectGControl::CMTextChanged(m);
  XPaint();
}

// ---- TepTextLabel -------------------------------------------------------------------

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
  // A null value leaves the lines as they are but still repaints. The strings go into the label's
  // own list through Assign, and the passed pointer is not stored.
  if (value != nullptr) lines_->Assign(*value);
  XPaint();
}

void TepTextLabel::PaintFace() {
  // The middle tint is painted only in transparent middle mode; otherwise the text goes straight
  // onto the buffer as it stands.
  if (Transparent() && middleTransparent_) PaintEf();
  std::string text;
  // Joins the lines with newlines and no trailing one, so "a" and "b" become "a\nb"; with no lines
  // the text is empty.
  for (int i = 0; i < lines_->Count(); ++i) text += (i > 0 ? "\n" : "") + lines_->Strings(i);
  const unsigned align = alignment_ == taRightJustify ? DT_RIGHT : alignment_ == taCenter ? DT_CENTER : DT_LEFT;
  const TColor own = Font()->Color();
  if (!text3D_) {
    // Only the flat mode expands tabs; the three 3-D passes do not pass DT_EXPANDTABS.
    DrawLines(text, ClientRect(), own, DT_WORDBREAK | DT_EXPANDTABS | align);
    return;
  }
  // All three rectangles are Width-2 by Height-2 and only shifted, so each pass wraps the words
  // identically. The inner copy starts at (0,0), the outer at (2,2) and the main text at (1,1)
  // between them, drawn last.
  DrawLines(text, Rect(0, 0, Width() - 2, Height() - 2), textInnerColor_, DT_WORDBREAK | align);
  DrawLines(text, Rect(2, 2, Width(), Height()), textOuterColor_, DT_WORDBREAK | align);
  DrawLines(text, Rect(1, 1, Width() - 1, Height() - 1), own, DT_WORDBREAK | align);
}

// Every call adds the middle tint of Color, with no check on Transparent or MiddleTransparent.
void TepTextLabel::PaintEffects() { EffectBitmap()->AddMiddleColor(Color()); }

void TepTextLabel::DrawLines(const std::string& text, TRect rect, TColor colour, unsigned format) {
  TCanvas* c = PaintBuffer()->Canvas();
  c->Brush()->SetStyle(bsClear);
  c->Font()->SetColor(colour);
  // A length of -1 makes DrawText measure the string up to its terminating NUL. The font colour
  // stays changed after the call.
  DrawTextA(c->Handle(), text.c_str(), -1, &rect, format);
}

// ---- TepBitLabel --------------------------------------------------------------------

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
  // The rebuild is deferred to the next PaintFace, so several changes in a row cost only one
  // BuildLetters.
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
  // Counts the builds so that Rebuilds() can report how often the letter picture was remade.
  ++rebuilds_;
  const std::string caption = Caption();
  TCanvas* b = PaintBuffer()->Canvas();
  // Adds a ten-pixel margin to the caption's size: a 40 by 13 caption gives a 50 by 23 picture.
  const int w = b->TextWidth(caption) + 10, h = b->TextHeight(caption) + 10;
  TBitmap tiled;
  tiled.SetSize(w, h);
  // Tiles from the origin in wallpaper-sized steps until the picture is covered; with a
  // 16-pixel-wide wallpaper and w 50, columns start at 0, 16, 32 and 48.
  for (int x = 0; x < w; x += wallpaper_->Width())
    for (int y = 0; y < h; y += wallpaper_->Height()) tiled.Canvas()->Draw(x, y, wallpaper_.get());
  auto mask = TextMask(w, h, Font());
  mask->Canvas()->TextOut(0, 0, caption);
  letters_->SetSize(w, h);
  // The background takes the transparent colour, which DrawBitmapTransparent leaves out when the
  // picture is drawn.
  letters_->Canvas()->Brush()->SetColor(transparentColor_);
  letters_->Canvas()->FillRect({0, 0, w, h});
  // Reads and writes one pixel at a time through the canvases, copying the tiled wallpaper only
  // where the mask is black, so the cost is w*h pixel reads.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (PureBlack(mask.get(), x, y)) letters_->Canvas()->SetPixel(x, y, tiled.Canvas()->Pixel(x, y));
}

void TepBitLabel::PaintFace() {
  // Returns before any build while the wallpaper is empty or the caption is blank. rebuild_ stays
  // set in that case, so the build happens at the first paint where both are present.
  if (wallpaper_->Empty() || Caption().empty()) return;
  if (rebuild_) {
    BuildLetters();
    rebuild_ = false;
  }
  // Nothing is drawn when the build left the letter picture empty.
  if (letters_->Empty()) return;
  // Alignment uses the letter picture's width, ten-pixel margin included, with a left margin of 1
  // and no right gap.
  const int x = AlignedX(alignment_, Width(), letters_->Width(), 1, 0);
  // Centres the picture and moves it 5 pixels down: a height of 20 and a picture 23 high give
  // 10-11+5=4.
  const int y = Height() / 2 - letters_->Height() / 2 + 5;
  TCanvas* c = PaintBuffer()->Canvas();
  // The outline copies use the paint buffer's font at the letters' position shifted by one pixel
  // each way, and they are drawn before the letters so the picture sits on top.
  if (text3D_) {
    c->Brush()->SetStyle(bsClear);
    if (useInnerColor_) {
      c->Font()->SetColor(innerColor_);
      c->TextOut(x - 1, y - 1, Caption());
    }
    if (useOuterColor_) {
      c->Font()->SetColor(outerColor_);
      c->TextOut(x + 1, y + 1, Caption());
    }
  }
  // Pixels of the transparent colour are not copied, which leaves only the wallpaper-filled
  // letters on the buffer.
  DrawBitmapTransparent(c, x, y, letters_.get(), transparentColor_);
}

// ---- TepShadowLabel -----------------------------------------------------------------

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
  // The setter clamps the offset to 0..255.
  const int o = shadowOffset_;
  // The right gap of o+1 leaves room for the shadow when the caption is right-aligned.
  const int x = AlignedX(alignment_, Width(), c->TextWidth(caption), 1, o + 1);
  // Raises the caption by half the offset: a height of 17, text 13 high and o of 4 give 8-6-2=0.
  const int y = Height() / 2 - c->TextHeight(caption) / 2 - o / 2;
  // The mask covers the whole paint buffer, so its pixel coordinates match the buffer's.
  auto mask = TextMask(PaintBuffer()->Width(), PaintBuffer()->Height(), Font());
  if (blurShadow_) {
    // The blurred shadow writes three copies along the diagonal at o-1, o and o+1; the sharp
    // shadow writes two, at o and o+1.
    for (int i = -1; i <= 1; ++i) mask->Canvas()->TextOut(x + o + i, y + o + i, caption);
  } else {
    mask->Canvas()->TextOut(x + o, y + o, caption);
    mask->Canvas()->TextOut(x + o + 1, y + o + 1, caption);
  }
  TEffectBmp buffer(PaintBuffer()->Handle());
  // Halves the three bytes per pixel wherever the mask is black (a channel of 200 becomes 100),
  // which darkens the shadow area without erasing it.
  for (int py = 0; py < buffer.Height(); ++py) {
    uint8_t* row = buffer.GetLine(py);
    for (int px = 0; px < buffer.Width(); ++px)
      if (PureBlack(mask.get(), px, py))
        for (int ch = 0; ch < 3; ++ch) row[3 * px + ch] = uint8_t(row[3 * px + ch] / 2);
  }
  // The blur runs after the darkening, using the same mask.
  if (blurShadow_) buffer.MaskSplitBlur(TEffectBmp(mask->Handle()), 1);
  // Writes the shadowed buffer back to the canvas; the caption then goes on top in the font colour
  // at the unshifted position.
  buffer.Draw(c->Handle(), 0, 0);
  c->Brush()->SetStyle(bsClear);
  c->TextOut(x, y, caption);
}

void TepShadowLabel::CMTextChanged(TMessage& m) {
  TEffectGControl::CMTextChanged(m);
  XPaint();
}

// ---- TepWaveLabel -------------------------------------------------------------------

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
  // The picture is a quarter wider than the control: a width of 65 gives 65+16=81.
  picture.SetSize(Width() + Width() / 4, Height());
  TCanvas* c = picture.Canvas();
  c->Brush()->SetColor(Color());
  c->FillRect({0, 0, picture.Width(), picture.Height()});
  c->SetFont(Font());
  // The caption sits at TextX and TextY. Its outline depends only on the two Use flags, because
  // this label has no Text3D switch.
  DrawOutlined(c, textX_, textY_, Caption(), innerColor_, useInnerColor_, outerColor_, useOuterColor_);
  TEffectBmp bent(picture.Handle());
  bent.Wave(xDiv_, yDiv_, ratioVal_);
  // The bent picture is drawn back over the picture's own canvas before the copy to the buffer.
  bent.Draw(c->Handle(), 0, 0);
  // Uses the colour that GetTransparentColor reports for the picture; pixels of that colour are
  // skipped, so the buffer shows through them.
  DrawBitmapTransparent(PaintBuffer()->Canvas(), 0, 0, &picture, GetTransparentColor(&picture));
}

void TepWaveLabel::CMTextChanged(TMessage& m) {
  TEffectGControl::CMTextChanged(m);
  XPaint();
}
