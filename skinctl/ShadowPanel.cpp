/*
 * Paints a panel whose face is offset from a shadow lying along two of its sides. Paint works
 * off-screen in a fixed order. It copies in the parent's picture, blends black into the two strips
 * given by ShadowStrips, and paints the face over them. The face is tiled with the wallpaper or
 * filled with Color, then gets its bevels and caption. The bitmap reaches the control in one draw.
 * FaceRect is shared by painting and AlignControls. Width and kind setters therefore realign as
 * well as repaint, while colour and wallpaper setters only repaint.
 */
#include "skinctl/ShadowPanel.h"

#include "skinctl/EffectBmp.h"
#include "skinctl/Frames3D.h"
#include "skinctl/ImagePanel.h"
#include "skinctl/ParentImage.h"

// ---- properties ------------------------------------------------------------

void TepShadowPanel::SetShadowWidth(int value) {
  shadowWidth_ = value;
  Realign();
  Repaint();
}

void TepShadowPanel::SetShadowKind(TShadowKind value) {
  shadowKind_ = value;
  Realign();
  Repaint();
}

void TepShadowPanel::SetBevelInnerColor(TColor value) {
  innerColor_ = value;
  Repaint();
}

void TepShadowPanel::SetBevelOuterColor(TColor value) {
  outerColor_ = value;
  Repaint();
}

void TepShadowPanel::SetWallpaper(TepBitmap* value) {
  wallpaper_.Set(value);
  Repaint();
}

void TepShadowPanel::Notification(TComponent* component, TOperation operation) {
  TPanel::Notification(component, operation);
  // Drops the wallpaper link when the linked component is being removed, so no dangling reference
  // stays behind.
  if (operation == opRemove) wallpaper_.Forget(component);
}

// ---- geometry ----------------------------------------------------------------

TRect TepShadowPanel::FaceRect() const {
  // Example: shadow 4 on a 100x50 panel gives a face of {4,4,100,50} for skLeftTop and {0,0,96,46}
  // for skRightBottom.
  const int s = shadowWidth_, w = Width(), h = Height();
  switch (shadowKind_) {
    case skLeftTop: return {s, s, w, h};
    case skRightTop: return {0, s, w - s, h};
    case skLeftBottom: return {s, 0, w, h - s};
    case skRightBottom: break;
  }
  return {0, 0, w - s, h - s};
}

void TepShadowPanel::ShadowStrips(TRect& a, TRect& b) const {
  const int s = shadowWidth_, w = Width(), h = Height();
  switch (shadowKind_) {
    case skLeftTop: a = {s, 0, w - s, s}, b = {0, 0, s - 1, h - s}; return;
    case skRightTop: a = {s, 0, w - s - 1, s}, b = {w - s, 0, w, h - s}; return;
    case skLeftBottom: a = {0, s, s, h - s - 1}, b = {0, h - s, w - s, h}; return;
    case skRightBottom: a = {s, h - s, w - s - 1, h}, b = {w - s, s, w, h}; return;
  }
}

void TepShadowPanel::AlignControls(TControl* control, TRect& rect) {
  // Children are aligned within the face only, so aligned controls never cover the shadow strips.
  rect = FaceRect();
  TPanel::AlignControls(control, rect);
}

// ---- painting --------------------------------------------------------------

void TepShadowPanel::Paint() {
  TBitmap off;
  off.SetSize(Width() + 1, Height() + 1);
  TCanvas* c = off.Canvas();
  // Under whatever CopyParentImage1 draws, the background falls back to the parent's colour, or to
  // the panel's own colour when it has no parent.
  c->Brush()->SetColor(Parent() ? Parent()->Color() : Color());
  c->FillRect({0, 0, off.Width(), off.Height()});
  CopyParentImage1(this, c);
  {
    // The shaded pixels are drawn back onto the off-screen canvas before the face is painted. The
    // face then covers everything outside the strips and is never darkened.
    TEffectBmp shade(off.Handle());
    TRect a, b;
    ShadowStrips(a, b);
    shade.AddMiddleColorInRect(clBlack, a);
    shade.AddMiddleColorInRect(clBlack, b);
    shade.Draw(c->Handle(), 0, 0);
  }
  const TRect face = FaceRect();
  if (TGraphic* graphic = wallpaper_.Graphic()) {
    TBitmap tiles;
    tiles.SetSize(face.Width(), face.Height());
    TileGraphic(tiles.Canvas(), graphic, face.Width(), face.Height());
    c->Draw(face.Left, face.Top, &tiles);
  } else {
    c->Brush()->SetColor(Color());
    c->FillRect(face);
  }
  TRect r = face;
  // The outer bevel is drawn first, then the inner. Lowered and raised swap the two colours. Each
  // bevel that is drawn shrinks r by BorderWidth plus BevelWidth on every side. Example: border 0,
  // bevel width 1 and both bevels raised turn a 96-wide face into a 92-wide caption rectangle.
  for (TBevelCut cut : {BevelOuter(), BevelInner()}) {
    if (cut == bvLowered) Frm3D(c, r, outerColor_, innerColor_, BevelWidth());
    if (cut == bvRaised) Frm3D(c, r, innerColor_, outerColor_, BevelWidth());
    if (cut == bvNone) continue;
    const int inset = BorderWidth() + BevelWidth();
    r = {r.Left + inset, r.Top + inset, r.Right - inset, r.Bottom - inset};
  }
  c->SetFont(Font());
  DrawPanelCaption(c, r, Caption(), Alignment());
  // The whole picture reaches the screen in one draw, so no half-painted state is shown.
  Canvas()->Draw(0, 0, &off);
}

// Reporting the background as erased skips a separate erase, since Paint covers the control.
void TepShadowPanel::WMEraseBkgnd(TMessage& m) { m.Result = 1; }
