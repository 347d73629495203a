/*
 * Keeps a cached background for the panel: the parent's colour and the picture beneath, tinted
 * with the panel's colour and grained when those options are on. Erasing rebuilds it, a visibility
 * change empties it, and painting rebuilds it only when it is empty.
 */
#include "skinctl/EffectRndPanel.h"

#include "skinctl/EffectBmp.h"
#include "skinctl/ParentImage.h"

void TepEffectRndPanel::SetMiddleTransparent(bool value) {
  middleTransparent_ = value;
  Repaint();
}

void TepEffectRndPanel::SetNoise(bool value) {
  noise_ = value;
  Repaint();
}

void TepEffectRndPanel::InvalidatePanel() {
  BuildBackground();
  Repaint();
}

void TepEffectRndPanel::BuildBackground() {
  background_->SetSize(Width(), Height());
  TCanvas* c = background_->Canvas();
  c->Brush()->SetColor(Parent() ? Parent()->Color() : Color());
  c->FillRect({0, 0, Width(), Height()});
  CopyParentImage1(this, c);
  // With neither effect on, the plain copy of what lies beneath is the background.
  if (!middleTransparent_ && !noise_) return;
  TEffectBmp effect(background_->Handle());
  if (middleTransparent_) effect.AddMiddleColor(Color());
  if (noise_) effect.AddColorNoise(30);
  effect.Draw(c->Handle(), 0, 0);
}

void TepEffectRndPanel::WMEraseBkgnd(TMessage& m) {
  BuildBackground();
  m.Result = 1;
}

void TepEffectRndPanel::CMVisibleChanged(TMessage& m) {
  background_->SetSize(0, 0);
  TRoundPanelBase::CMVisibleChanged(m);
}

void TepEffectRndPanel::PaintBackground(TCanvas* c) {
  if (background_->Empty()) BuildBackground();
  c->Draw(0, 0, background_.get());
}
