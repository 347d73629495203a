/*
 * Implements the media panel. It draws the shared bevel lines and then tiles the linked wallpaper,
 * clipped inside the border and bevels. Setters invalidate, and Notification drops the link when
 * the wallpaper's component is removed.
 */
#include "skinctl/MediaPanel.h"

#include "skinctl/MediaBevel.h"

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
  if (operation == opRemove) wallpaper_.Forget(component);
}

void TepCustomMediaPanel::Paint() {
  TCanvas* c = Canvas();
  PaintMediaBevel(c, Width(), Height(), BevelWidth(), inner_, outer_);
  TGraphic* graphic = wallpaper_.Graphic();
  // With no usable graphic only the bevel is drawn, and the positive size check keeps the tile
  // divisions from dividing by zero.
  if (!graphic || graphic->Width() <= 0 || graphic->Height() <= 0) return;
  int b = BorderWidth();
  if (BevelOuter() != bvNone) b += BevelWidth();
  if (BevelInner() != bvNone) b += BevelWidth();
  const TRect r{b, b, ClientWidth() - b, ClientHeight() - b};
  const int pw = graphic->Width(), ph = graphic->Height();
  HDC dc = c->Handle();
  const int saved = SaveDC(dc);
  // The clip's right and bottom are the rectangle's width and height plus 2.
  IntersectClipRect(dc, r.Left, r.Top, r.Width() + 2, r.Height() + 2);
  // The inclusive bound draws one extra row and column to cover a partial tile at the edge.
  for (int col = 0; col <= (ClientWidth() - 2 * b) / pw; ++col)
    for (int row = 0; row <= (ClientHeight() - 2 * b) / ph; ++row) c->Draw(r.Left + col * pw, r.Top + row * ph, graphic);
  RestoreDC(dc, saved);
}
