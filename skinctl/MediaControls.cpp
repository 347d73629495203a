/*
 * Implements the media panel, the bevel and the cross-fade. The panel draws its coloured bevel
 * lines and then tiles its wallpaper inside its border and bevels, and it drops the wallpaper link
 * when the linked component is removed. The morph control cross-fades between its two bitmaps.
 * Morphing() resets the position and starts a timer, each Tick advances the position and
 * invalidates, and Paint blends the two pictures at the current position.
 */
#include "skinctl/MediaControls.h"

#include "skinctl/EffectBmp.h"

// ---- the media panel ----------------------------------------------------------

void TepCustomMediaPanel::SetWallpaper(TepBitmap* value) {
  wallpaper_.Set(value);
  Invalidate();
}

void TepCustomMediaPanel::SetInner(TColor value) {
  inner_ = value;
  Invalidate();
}

void TepCustomMediaPanel::SetOuter(TColor value) {
  outer_ = value;
  Invalidate();
}

void TepCustomMediaPanel::Notification(TComponent* component, TOperation operation) {
  TPanel::Notification(component, operation);
  // On removal, the link forgets the component so that Paint never reaches a deleted wallpaper.
  if (operation == opRemove) wallpaper_.Forget(component);
}

void PaintMediaBevel(TCanvas* c, int w, int h, int bevelWidth, TColor inner, TColor outer) {
  auto line = [c](int x1, int y1, int x2, int y2) {
    c->MoveTo(x1, y1);
    c->LineTo(x2, y2);
  };
  for (int i = 0; i < bevelWidth; ++i) {
    c->Pen()->SetColor(inner);
    line(i, i, w - i, i);
    line(i, i, i, h - i);
    c->Pen()->SetColor(outer);
    line(i, h - i - 1, w - i, h - i - 1);
    line(w - i - 1, i, w - i - 1, h - i - 1);
  }
}

void TepCustomMediaPanel::Paint() {
  TCanvas* c = Canvas();
  PaintMediaBevel(c, Width(), Height(), BevelWidth(), inner_, outer_);
  TGraphic* graphic = wallpaper_.Graphic();
  // Only the bevel is drawn when there is no graphic or its size is not positive; this also keeps
  // the tile divisions below from dividing by zero.
  if (!graphic || graphic->Width() <= 0 || graphic->Height() <= 0) return;
  // The inset is the border plus one bevel width for each bevel that is not bvNone: border 1 with
  // both bevels at 2 gives 5.
  int b = BorderWidth();
  if (BevelOuter() != bvNone) b += BevelWidth();
  if (BevelInner() != bvNone) b += BevelWidth();
  const TRect r{b, b, ClientWidth() - b, ClientHeight() - b};
  const int pw = graphic->Width(), ph = graphic->Height();
  HDC dc = c->Handle();
  const int saved = SaveDC(dc);
  // The clip's right and bottom are the rectangle's width and height plus 2.
  IntersectClipRect(dc, r.Left, r.Top, r.Width() + 2, r.Height() + 2);
  // Tile counts run to the quotient inclusive, so a partial last tile is drawn too: an inner width
  // of 90 with 40-pixel tiles gives columns 0, 1 and 2.
  for (int col = 0; col <= (ClientWidth() - 2 * b) / pw; ++col)
    for (int row = 0; row <= (ClientHeight() - 2 * b) / ph; ++row) c->Draw(r.Left + col * pw, r.Top + row * ph, graphic);
  // Restores the saved clip so that later drawing on the canvas is not clipped.
  RestoreDC(dc, saved);
}

// ---- the bevel -------------------------------------------------------------

TepMediaBevel::TepMediaBevel(TComponent* owner) : TGraphicControl(owner) { SetBounds(Left(), Top(), 50, 50); }

void TepMediaBevel::SetBevelWidth(int value) {
  bevelWidth_ = value;
  Invalidate();
}

void TepMediaBevel::SetInner(TColor value) {
  inner_ = value;
  Invalidate();
}

void TepMediaBevel::SetOuter(TColor value) {
  outer_ = value;
  Invalidate();
}

void TepMediaBevel::Paint() { PaintMediaBevel(Canvas(), Width(), Height(), bevelWidth_, inner_, outer_); }

// ---- the cross-fade ---------------------------------------------------------

TepMorphing::TepMorphing(TComponent* owner) : TCustomControl(owner), timer_(new TTimer(this)) {
  timer_->SetEnabled(false);
  timer_->SetInterval(50);
  timer_->SetOnTimer([this](TObject*) { Tick(); });
  SetControlStyle(ControlStyle() | csOpaque);
  SetBounds(Left(), Top(), 100, 100);
}

void TepMorphing::SetSource(TBitmap* value) {
  source_->Assign(value);
  Invalidate();
}

void TepMorphing::SetDest(TBitmap* value) {
  dest_->Assign(value);
  Invalidate();
}

void TepMorphing::Morphing() {
  position_ = 0;
  // Each tick adds 1/Step, so the fade takes Step ticks; a Step of 0 is treated as 1, which keeps
  // the division from being by zero.
  increment_ = 1.0 / (step_ == 0 ? 1 : step_);
  timer_->SetEnabled(true);
}

void TepMorphing::Tick() {
  position_ += increment_;
  // Caps the position at 1, so the final frame shows exactly the target and the timer stops on
  // that tick.
  if (position_ > 1) position_ = 1;
  if (position_ >= 1) timer_->SetEnabled(false);
  Invalidate();
}

void TepMorphing::Paint() {
  TBitmap* from = direct_ == mdForward ? source_.get() : dest_.get();
  TBitmap* to = direct_ == mdForward ? dest_.get() : source_.get();
  // At the ends the single picture is drawn as it is: position 0 shows the starting picture and 1
  // shows the target. Only positions in between are blended.
  if (position_ <= 0 || position_ >= 1) {
    Canvas()->Draw(0, 0, position_ <= 0 ? from : to);
    return;
  }
  // Skips the blend when either picture is empty.
  if (from->Empty() || to->Empty()) return;
  TEffectBmp a(from->Handle()), b(to->Handle());
  a.Morph(b, position_);
  a.Draw(Canvas()->Handle(), 0, 0);
}
