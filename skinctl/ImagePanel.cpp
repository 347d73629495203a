/*
 * A panel that paints in this order: the tiled wallpaper or a Color fill, the outer and then the
 * inner bevel in its own colours, and the caption in the rectangle the bevels leave. Each bevel
 * narrows that rectangle. The wallpaper holder is followed through free notifications and cleared
 * in Notification. The destructor hands nullptr to SetWallpaper so the holder drops its
 * notification to this panel.
 */
#include "skinctl/ImagePanel.h"

#include "skinctl/Frames3D.h"

// ---- properties ------------------------------------------------------------

TepImagePanel::TepImagePanel(TComponent* owner) : TPanel(owner) { SetBounds(Left(), Top(), 100, 100); }

// Going through the setter removes the free notification from the current holder.
TepImagePanel::~TepImagePanel() { SetWallpaper(nullptr); }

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
  if (wallpaper_ != value) {
    if (wallpaper_) wallpaper_->RemoveFreeNotification(this);
    wallpaper_ = value;
    if (value) value->FreeNotification(this);
  }
  // The repaint is skipped while the component state carries csDestroying, as it does on the
  // destructor's path.
  if (!(ComponentState() & csDestroying)) Repaint();
}

void TepImagePanel::Notification(TComponent* component, TOperation operation) {
  TPanel::Notification(component, operation);
  if (operation == opRemove && component == wallpaper_) wallpaper_ = nullptr;
}

// ---- painting --------------------------------------------------------------

void TileGraphic(TCanvas* canvas, TGraphic* graphic, int width, int height) {
  const int pw = graphic->Width(), ph = graphic->Height();
  // Nothing is drawn for an empty graphic or area, which also keeps the width / pw division from
  // dividing by zero.
  if (pw <= 0 || ph <= 0 || width <= 0 || height <= 0) return;
  TBitmap tiles;
  // The buffer covers width by height, and the graphic is drawn once at its origin.
  tiles.SetSize(std::min(width, pw * (width / pw + 1)), std::min(height, ph * (height / ph + 1)));
  TCanvas* t = tiles.Canvas();
  t->Draw(0, 0, graphic);
  HDC dc = t->Handle();
  // Each pass copies the covered strip below itself. With ph 30 and a height of 100, rows 0..30 go
  // to 30, then rows 0..60 go to 60, clipped at 100. The columns are then doubled the same way
  // across the full height.
  for (int b = ph; b < tiles.Height(); b *= 2) BitBlt(dc, 0, b, pw, b, dc, 0, 0, SRCCOPY);
  for (int a = pw; a < tiles.Width(); a *= 2) BitBlt(dc, a, 0, a, tiles.Height(), dc, 0, 0, SRCCOPY);
  canvas->Draw(0, 0, &tiles);
}

void DrawPanelCaption(TCanvas* canvas, TRect r, const std::string& caption, TAlignment alignment) {
  if (caption.empty()) return;
  canvas->Brush()->SetStyle(bsClear);
  const int h = canvas->TextHeight("W");
  // Vertical centring: Top 0, Bottom 100 and h 16 give a line from 42 to 58.
  r.Top = (r.Top + r.Bottom - h) / 2;
  r.Bottom = r.Top + h;
  // Indexed by the TAlignment value, so that enum must run left, right, centre.
  static constexpr unsigned kAlign[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  TRect place = r;
  DrawTextA(canvas->Handle(), caption.c_str(), int(caption.size()), &place,
            kAlign[alignment] | DT_EXPANDTABS | DT_SINGLELINE);
}

void TepImagePanel::PaintBackground(TCanvas* canvas) {
  TGraphic* graphic = wallpaper_ ? wallpaper_->Bitmap()->Graphic() : nullptr;
  if (graphic != nullptr) {
    TileGraphic(canvas, graphic, Width(), Height());
    return;
  }
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(ClientRect());
}

void TepImagePanel::PaintBevel(TCanvas* canvas, TRect& r, TBevelCut cut) {
  // Lowered and raised bevels pass the two colours in swapped order.
  if (cut == bvLowered) Frm3D(canvas, r, outerColor_, innerColor_, BevelWidth());
  if (cut == bvRaised) Frm3D(canvas, r, innerColor_, outerColor_, BevelWidth());
  if (cut == bvNone) return;
  // Each drawn bevel moves r inward by the border plus the bevel width; bvNone leaves r as it is.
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

// Erasing is declined because Paint covers the client area itself.
void TepImagePanel::WMEraseBkgnd(TMessage& m) { m.Result = 1; }
