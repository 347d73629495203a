/*
 * A container control that paints its own background, as tiled wallpaper or a Color fill, then a
 * two-colour frame with the caption cut into its top edge. The setters store their value and
 * invalidate. The wallpaper holder is followed through free notifications, so Notification can
 * clear the pointer. CaptionHeight feeds both AlignControls and Paint, so children start below the
 * same band the frame is drawn through.
 */
#include "skinctl/GroupBox.h"

#include "platform/ui/Accelerators.h"
#include "platform/ui/MeasureCanvas.h"

TepCustomGroupBox::TepCustomGroupBox(TComponent* owner) : TCustomControl(owner) {
  // csAcceptsControls lets it parent children. csOpaque fits with WMEraseBkgnd, which declines
  // erasing because Paint covers the whole client area.
  SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csOpaque | csDoubleClicks);
  SetBounds(Left(), Top(), 185, 105);
}

void TepGroupBox::Publish(TPublisher& p) {
  p.Integer("InnerColor", &TepGroupBox::InnerColor, &TepGroupBox::SetInnerColor, "TColor")
      .Integer("OuterColor", &TepGroupBox::OuterColor, &TepGroupBox::SetOuterColor, "TColor")
      .Object("Wallpaper", &TepGroupBox::Wallpaper, &TepGroupBox::SetWallpaper)
      .String("Caption", &TControl::Caption, &TControl::SetCaption);
}

void TepCustomGroupBox::SetInnerColor(TColor value) {
  innerColor_ = value;
  Invalidate();
}

void TepCustomGroupBox::SetOuterColor(TColor value) {
  outerColor_ = value;
  Invalidate();
}

void TepCustomGroupBox::SetWallpaper(TepBitmap* value) {
  // The old holder's notification is removed only when a different holder replaces it.
  if (wallpaper_ != nullptr && wallpaper_ != value) wallpaper_->RemoveFreeNotification(this);
  wallpaper_ = value;
  if (value != nullptr) value->FreeNotification(this);
  Invalidate();
}

void TepCustomGroupBox::Notification(TComponent* component, TOperation operation) {
  TCustomControl::Notification(component, operation);
  // Clearing the pointer here keeps Paint from reaching a freed holder.
  if (operation == opRemove && component == wallpaper_) wallpaper_ = nullptr;
}

// Measured apart from the control's canvas: aligning may come before the
// window exists.
int TepCustomGroupBox::CaptionHeight() {
  TMeasureCanvas measure(Font());
  return measure.TextHeight("0");
}

// Children keep clear of the caption band and of the frame.
void TepCustomGroupBox::AlignControls(TControl* control, TRect& rect) {
  rect.Top += CaptionHeight();
  InflateRect(rect, -2, -2);
  TCustomControl::AlignControls(control, rect);
}

void TepCustomGroupBox::Paint() {
  TCanvas* c = Canvas();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(Color());
  TGraphic* tile = wallpaper_ != nullptr ? wallpaper_->Bitmap()->Graphic() : nullptr;
  if (tile != nullptr && tile->Width() > 0 && tile->Height() > 0) {
    // The <= draws one extra tile so the partial last column and row are covered: a width of 185
    // with 50-pixel tiles draws at 0, 50, 100 and 150.
    for (int a = 0; a <= Width() / tile->Width(); ++a)
      for (int b = 0; b <= Height() / tile->Height(); ++b) c->Draw(a * tile->Width(), b * tile->Height(), tile);
  } else {
    c->FillRect(ClientRect());
  }
  c->SetFont(Font());
  const int h = CaptionHeight();
  c->Brush()->SetColor(innerColor_);
  // The inner frame is shifted one pixel right and down from the outer one, so the two colours lie
  // side by side.
  c->FrameRect(Rect(1, h / 2, Width(), Height()));
  c->Brush()->SetColor(outerColor_);
  c->FrameRect(Rect(0, h / 2 - 1, Width() - 1, Height() - 1));
  if (Caption().empty()) return;
  // With left and right both 8, DT_CALCRECT only widens the band to the caption's extent. The band
  // is then filled with Color to blank the frame behind the text, and the caption is drawn into
  // the same band with a clear brush.
  TRect band = Rect(8, 0, 8, h);
  DrawTextA(c->Handle(), Caption().c_str(), -1, &band, DT_SINGLELINE | DT_CALCRECT);
  c->Brush()->SetColor(Color());
  c->FillRect(band);
  c->Brush()->SetStyle(bsClear);
  DrawTextA(c->Handle(), Caption().c_str(), -1, &band, DT_SINGLELINE | DT_CENTER);
}

void TepCustomGroupBox::CMDialogChar(TMessage& m) {
  // Falls back to inherited handling when the key is not the caption's accelerator or the box
  // cannot take focus; otherwise Result 1 marks the key handled.
  if (!IsAccel(char(m.WParam), Caption()) || !CanFocus()) {
    TCustomControl::CMDialogChar(m);
    return;
  }
  if (TWinControl* first = FindNextControl(nullptr, true, true, false)) first->SetFocus();
  m.Result = 1;
}

void TepCustomGroupBox::CMTextChanged(TMessage& m) {
  TCustomControl::CMTextChanged(m);
  Invalidate();
  // Realign runs AlignControls again, so the children are placed against the caption band.
  Realign();
}

void TepCustomGroupBox::WMSize(TMessage& m) {
  TCustomControl::WMSize(m);
  Invalidate();
}

void TepCustomGroupBox::WMEraseBkgnd(TMessage& m) { m.Result = 1; }
