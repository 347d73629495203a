/*
 * Windowless control that paints one owned glyph bitmap. WallStyle tiles it, and Stretch scales it
 * to the control, keyed on its transparent colour when GlyphTransparent is set. Otherwise it is
 * drawn at the origin, keyed or plain. Every setter invalidates, and the four properties are
 * published for the designer.
 */
#include "skinctl/SkinImage.h"

#include "skinctl/TransparentDraw.h"

// Keeps the position and gives a default size of 50x50.
TepImage::TepImage(TComponent* owner) : TGraphicControl(owner) { SetBounds(Left(), Top(), 50, 50); }

void TepImage::Publish(TPublisher& p) {
  p.Bool("GlyphTransparent", &TepImage::GlyphTransparent, &TepImage::SetGlyphTransparent)
      .Bool("WallStyle", &TepImage::WallStyle, &TepImage::SetWallStyle)
      .Bool("Stretch", &TepImage::Stretch, &TepImage::SetStretch)
      .Object("Glyph", &TepImage::Glyph, &TepImage::SetGlyph);
}

void TepImage::SetGlyph(TBitmap* value) {
  glyph_->Assign(value);
  Invalidate();
}

void TepImage::SetStretch(bool value) {
  stretch_ = value;
  Invalidate();
}

void TepImage::SetWallStyle(bool value) {
  wallStyle_ = value;
  Invalidate();
}

void TepImage::SetGlyphTransparent(bool value) {
  glyphTransparent_ = value;
  Invalidate();
}

void TepImage::Paint() {
  // An empty glyph draws nothing, which also keeps the tiling loop from stepping by zero.
  if (glyph_->Empty()) return;
  TCanvas* c = Canvas();
  TBitmap* g = glyph_.get();
  // Tiling takes precedence over Stretch and GlyphTransparent, and tiles are drawn opaque.
  // Example: a 20x20 glyph on a 50x50 control lands at 0, 20 and 40 on each axis, with the last
  // tiles cut.
  if (wallStyle_) {
    for (int x = 0; x < Width(); x += g->Width())
      for (int y = 0; y < Height(); y += g->Height()) c->Draw(x, y, g);
  } else if (stretch_ && glyphTransparent_) {
    StretchBitmapRectTransparent(c, 0, 0, Width(), Height(), Rect(0, 0, g->Width(), g->Height()), g,
                                 GetTransparentColor(g));
  } else if (stretch_) {
    c->StretchDraw(Rect(0, 0, Width(), Height()), g);
  } else if (glyphTransparent_) {
    DrawBitmapTransparent(c, 0, 0, g, GetTransparentColor(g));
  } else {
    c->Draw(0, 0, g);
  }
}
