/*
 * Fills a round panel's background, either by tiling the linked wallpaper's graphic over the whole
 * client area or, when there is none, by filling it with the panel's colour.
 */
#include "skinctl/RndPanel.h"

#include "skinctl/ImagePanel.h"

void TepRndPanel::SetWallpaper(TepBitmap* value) {
  wallpaper_.Set(value);
  // Repaints at once so the new wallpaper, or the colour fill, shows.
  Repaint();
}

void TepRndPanel::Notification(TComponent* component, TOperation operation) {
  TRoundPanelBase::Notification(component, operation);
  if (operation == opRemove) wallpaper_.Forget(component);
}

void TepRndPanel::PaintBackground(TCanvas* c) {
  if (TGraphic* graphic = wallpaper_.Graphic()) {
    TileGraphic(c, graphic, Width(), Height());
    return;
  }
  c->Brush()->SetColor(Color());
  c->FillRect({0, 0, Width(), Height()});
}
