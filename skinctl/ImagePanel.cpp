#include "skinctl/ImagePanel.h"

#include "skinctl/Frames3D.h"

// ---- properties ------------------------------------------------------------

TepImagePanel::TepImagePanel(TComponent* owner) : TPanel(owner) { SetBounds(Left(), Top(), 100, 100); }

void TepImagePanel::Publish(TPublisher& p) {
  p.Integer("BevelInnerColor", &TepImagePanel::BevelInnerColor, &TepImagePanel::SetBevelInnerColor, "TColor")
      .Integer("BevelOuterColor", &TepImagePanel::BevelOuterColor, &TepImagePanel::SetBevelOuterColor, "TColor")
      .Object("Wallpaper", &TepImagePanel::Wallpaper, &TepImagePanel::SetWallpaper);
}

void TepImagePanel::SetBevelInnerColor(TColor value) {
  innerColor_ = value;
  Repaint();
}

void TepImagePanel::SetBevelOuterColor(TColor value) {
  outerColor_ = value;
  Repaint();
}

void TepImagePanel::SetWallpaper(TepBitmap* value) {
  wallpaper_.Set(value);
  Repaint();
}

void TepImagePanel::Notification(TComponent* component, TOperation operation) {
  TPanel::Notification(component, operation);
  if (operation == opRemove) wallpaper_.Forget(component);
}

// ---- painting --------------------------------------------------------------

void TileGraphic(TCanvas* canvas, TGraphic* graphic, int width, int height) {
  const int pw = graphic->Width(), ph = graphic->Height();
  TRect clip;
  if (pw <= 0 || ph <= 0 || !IntersectRect(clip, canvas->ClipRect(), {0, 0, width, height})) return;
  // Only the tiles that meet what can be drawn (a hover repaint asks for a
  // button's worth of a screen).
  const int i0 = clip.Left / pw, j0 = clip.Top / ph;
  const int i1 = (clip.Right - 1) / pw, j1 = (clip.Bottom - 1) / ph;
  if ((i1 - i0 + 1) * (j1 - j0 + 1) <= 4) {
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) canvas->Draw(i * pw, j * ph, graphic);
    return;
  }
  // Many small tiles: one drawn, then the covered part doubled down and
  // across in a block over the clip, and the block drawn once.
  TBitmap block;
  block.SetSize((i1 + 1 - i0) * pw, (j1 + 1 - j0) * ph);
  TCanvas* b = block.Canvas();
  b->Draw(0, 0, graphic);
  HDC dc = b->Handle();
  for (int y = ph; y < block.Height(); y *= 2) BitBlt(dc, 0, y, pw, y, dc, 0, 0, SRCCOPY);
  for (int x = pw; x < block.Width(); x *= 2) BitBlt(dc, x, 0, x, block.Height(), dc, 0, 0, SRCCOPY);
  canvas->Draw(i0 * pw, j0 * ph, &block);
}

void DrawPanelCaption(TCanvas* canvas, TRect r, const std::string& caption, TAlignment alignment) {
  if (caption.empty()) return;
  canvas->Brush()->SetStyle(bsClear);
  const int h = canvas->TextHeight("W");
  r.Top = (r.Top + r.Bottom - h) / 2;
  r.Bottom = r.Top + h;
  static constexpr unsigned kAlign[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  TRect place = r;
  DrawTextA(canvas->Handle(), caption.c_str(), int(caption.size()), &place,
            kAlign[alignment] | DT_EXPANDTABS | DT_SINGLELINE);
}

void TepImagePanel::PaintBackground(TCanvas* canvas) {
  if (TGraphic* graphic = wallpaper_.Graphic()) {
    TileGraphic(canvas, graphic, Width(), Height());
    return;
  }
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(ClientRect());
}

void TepImagePanel::PaintBevel(TCanvas* canvas, TRect& r, TBevelCut cut) {
  if (cut == bvLowered) Frm3D(canvas, r, outerColor_, innerColor_, BevelWidth());
  if (cut == bvRaised) Frm3D(canvas, r, innerColor_, outerColor_, BevelWidth());
  if (cut == bvNone) return;
  const int inset = BorderWidth() + BevelWidth();
  r = {r.Left + inset, r.Top + inset, r.Right - inset, r.Bottom - inset};
}

void TepImagePanel::Paint() {
  TCanvas* canvas = Canvas();
  PaintBackground(canvas);
  TRect r = ClientRect();
  PaintBevel(canvas, r, BevelOuter());
  PaintBevel(canvas, r, BevelInner());
  canvas->SetFont(Font());
  DrawPanelCaption(canvas, r, Caption(), Alignment());
}

void TepImagePanel::WMEraseBkgnd(TMessage& m) { m.Result = 1; }
