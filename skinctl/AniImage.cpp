/*
 * Implements the frame-strip animation control. Each setter stores its property and repaints
 * through XPaint. SetActive connects the timer's tick to Advance and fires OnStart or OnStop.
 * PaintFace draws frame GlyphNum of the strip into the paint buffer. Frames are counted from 1, so
 * frame 1 is the strip's leftmost frame; Advance wraps from the last frame back to the first, and
 * a hidden control keeps its frame.
 */
#include "skinctl/AniImage.h"

#include "skinctl/TransparentDraw.h"

// ---- properties ------------------------------------------------------------

TepAniImage::TepAniImage(TComponent* owner) : TEffectGControl(owner), timer_(new TTimer(this)) {
  // The timer stays off until SetActive(true), and frames change every 100 ms by default.
  timer_->SetEnabled(false);
  timer_->SetInterval(100);
  SetBounds(Left(), Top(), 25, 25);
  SetTransparent(true);
}

TepAniImage::~TepAniImage() { timer_->SetEnabled(false); }

void TepAniImage::Publish(TPublisher& p) {
  p.Bool("Active", &TepAniImage::Active, &TepAniImage::SetActive)
      .Bool("Stretch", &TepAniImage::Stretch, &TepAniImage::SetStretch)
      .Integer("NumGlyphs", &TepAniImage::NumGlyphs, &TepAniImage::SetNumGlyphs)
      .Integer("GlyphNum", &TepAniImage::GlyphNum, &TepAniImage::SetGlyphNum)
      .Object("Glyph", &TepAniImage::Glyph, &TepAniImage::SetGlyph);
}

void TepAniImage::SetGlyph(TBitmap* value) {
  glyph_->Assign(value);
  if (glyph_->Height() > 0) {
    // The frames are taken as square, so a 100x20 strip gives 5 frames of 20 pixels; a strip
    // narrower than it is high gives 0, which max raises to 1.
    numGlyphs_ = std::max(1, glyph_->Width() / glyph_->Height());
    SetBounds(Left(), Top(), glyph_->Width() / numGlyphs_, glyph_->Height());
  } else {
    numGlyphs_ = 1;
  }
  glyphNum_ = 1;
  XPaint();
}

void TepAniImage::SetNumGlyphs(int value) {
  numGlyphs_ = value;
  glyphNum_ = 1;
  XPaint();
}

void TepAniImage::SetGlyphNum(int value) {
  if (value < 0 || value > numGlyphs_) return;
  glyphNum_ = value;
  XPaint();
}

void TepAniImage::SetActive(bool value) {
  if (value == active_) return;
  if (value) {
    timer_->SetOnTimer([this](TObject*) { Advance(); });
    timer_->SetEnabled(true);
    // active_ follows what the timer reports, so a timer that fails to start leaves the control
    // inactive; Start still fires in that case.
    active_ = timer_->Enabled();
    Start();
    return;
  }
  timer_->SetEnabled(false);
  timer_->SetOnTimer(nullptr);
  active_ = false;
  // Stop's handler may destroy the control, and the watch keeps XPaint from running on a freed
  // object.
  TControlWatch alive(this);
  Stop();
  if (alive) XPaint();
}

void TepAniImage::SetStretch(bool value) {
  stretch_ = value;
  XPaint();
}

void TepAniImage::Start() {
  if (OnStart && !Quiet()) OnStart(this);
}

void TepAniImage::Stop() {
  if (OnStop && !Quiet()) OnStop(this);
}

// ---- painting --------------------------------------------------------------

void TepAniImage::PaintFace() {
  if (glyph_->Empty() || numGlyphs_ < 1 || glyphNum_ < 1) return;
  const int fw = glyph_->Width() / numGlyphs_;
  if (fw == 0) return;
  if (!stretch_) {
    PaintGlyph(PaintBuffer()->Canvas(), 0, 0, glyph_.get(), glyphNum_, numGlyphs_);
    return;
  }
  const TRect frame{fw * (glyphNum_ - 1), 0, fw * glyphNum_, glyph_->Height()};
  // The key colour comes from the bottom-left pixel of the chosen frame, not of the whole strip.
  const TColor key = glyph_->Canvas()->Pixel(frame.Left, glyph_->Height() - 1);
  StretchBitmapRectTransparent(PaintBuffer()->Canvas(), 0, 0, Width(), Height(), frame, glyph_.get(), key);
}

void TepAniImage::Advance() {
  if (!Visible()) return;
  // With 4 frames, frame 4 is followed by frame 1.
  glyphNum_ = glyphNum_ < numGlyphs_ ? glyphNum_ + 1 : 1;
  XPaint();
}
