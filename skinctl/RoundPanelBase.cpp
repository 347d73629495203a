/*
 * Gives the round panels their window and paint order. The region is cut to an ellipse or a
 * rounded rectangle when the window is made, on each size change, and when the kind or radius
 * changes. Paint runs the subclass background first, then the outer and inner bevels, then the
 * caption inside whatever rectangle the bevels leave.
 */
#include "skinctl/RoundPanelBase.h"

#include "platform/ui/Window.h"
#include "skinctl/Frames3D.h"
#include "skinctl/ImagePanel.h"

TRoundPanelBase::TRoundPanelBase(TComponent* owner) : TPanel(owner) { SetBounds(Left(), Top(), 100, 100); }

void TRoundPanelBase::SetPanelKind(TPanelKind value) {
  kind_ = value;
  UpdateRegion();
  Repaint();
}

void TRoundPanelBase::SetRadius(int value) {
  radius_ = value;
  UpdateRegion();
  Repaint();
}

void TRoundPanelBase::SetBevelInnerColor(TColor value) {
  innerColor_ = value;
  Repaint();
}

void TRoundPanelBase::SetBevelOuterColor(TColor value) {
  outerColor_ = value;
  Repaint();
}

void TRoundPanelBase::UpdateRegion() {
  // Without a handle nothing is cut; CreateWnd comes back here once the handle exists.
  if (!HandleAllocated()) return;
  // The ellipse spans to Width+1 and Height+1, while the rounded rectangle is inset one pixel on
  // each side with corners of diameter 2*radius.
  HRGN region = kind_ == pkEllipse
                    ? CreateEllipticRgn(0, 0, Width() + 1, Height() + 1)
                    : CreateRoundRectRgn(1, 1, Width() - 1, Height() - 1, 2 * radius_, 2 * radius_);
  SetWindowRgn(Handle(), region, true);  // the window owns it from now on
}

void TRoundPanelBase::CreateWnd() {
  TPanel::CreateWnd();
  UpdateRegion();
}

void TRoundPanelBase::WMSize(TMessage& m) {
  UpdateRegion();
  TPanel::WMSize(m);
}

void TRoundPanelBase::WMEraseBkgnd(TMessage& m) { m.Result = 1; }

void TRoundPanelBase::PaintBevel(TCanvas* c, TRect& r, TBevelCut cut, int diameter) {
  if (cut == bvLowered || cut == bvRaised) {
    // A lowered cut puts the outer colour on top; a raised cut swaps the two colours.
    const TColor top = cut == bvLowered ? outerColor_ : innerColor_;
    const TColor bottom = cut == bvLowered ? innerColor_ : outerColor_;
    if (kind_ == pkEllipse)
      RndFrm3D(c, top, bottom, r, BevelWidth());
    else
      RndRectFrm3D(c, r, top, bottom, diameter, BevelWidth());
  }
  // Any cut other than bvNone, including one not drawn above, shrinks r by the border plus the
  // bevel width, so what follows sits inside it.
  if (cut == bvNone) return;
  const int inset = BorderWidth() + BevelWidth();
  r = {r.Left + inset, r.Top + inset, r.Right - inset, r.Bottom - inset};
}

void TRoundPanelBase::Paint() {
  TCanvas* c = Canvas();
  PaintBackground(c);
  TRect r = kind_ == pkEllipse ? TRect{0, 0, Width(), Height()} : TRect{1, 1, Width() - 2, Height() - 2};
  // The outer bevel's corner diameter shrinks by twice the border width, while the inner bevel
  // uses the full radius.
  PaintBevel(c, r, BevelOuter(), 2 * (radius_ - BorderWidth()));
  PaintBevel(c, r, BevelInner(), 2 * radius_);
  c->SetFont(Font());
  DrawPanelCaption(c, r, Caption(), Alignment());
}
