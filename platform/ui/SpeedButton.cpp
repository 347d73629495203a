/*
 * Implements the flat button, whose face comes from the flags hot_, pressedLook_ and down_ through
 * FaceColor. Flag and colour setters go through SetLook and SetColorOf, so only a real change
 * repaints. A left press sets pressing_, and moves keep pressedLook_ in step with the pointer.
 * Release clicks only when it ends over the button. For a grouped button, the click first toggles
 * Down through SetDown, and ReleaseOthers lets the same parent's buttons with that GroupIndex come
 * up.
 */
#include "platform/ui/SpeedButton.h"

#include "platform/ui/ControlDrawing.h"
#include "platform/ui/ControlPublishing.h"

TFlatSpeedButton::TFlatSpeedButton(TComponent* owner) : TGraphicControl(owner) {
  // Clicks are its own: a grouped button decides on release what a click does.
  SetControlStyle(csCaptureMouse | csOpaque | csDoubleClicks);
  SetBounds(0, 0, 25, 25);
  SetColor(0xE1EAEB);
  SetParentFont(true);
}

void TFlatSpeedButton::Publish(TPublisher& p) {
  p.String("Caption", &TFlatSpeedButton::Caption, &TFlatSpeedButton::SetCaption)
      .Integer("GroupIndex", &TFlatSpeedButton::GroupIndex, &TFlatSpeedButton::SetGroupIndex)
      .Bool("AllowAllUp", &TFlatSpeedButton::AllowAllUp, &TFlatSpeedButton::SetAllowAllUp)
      .Bool("Down", &TFlatSpeedButton::Down, &TFlatSpeedButton::SetDown)
      .Integer("ColorFocused", &TFlatSpeedButton::ColorFocused, &TFlatSpeedButton::SetColorFocused, "TColor")
      .Integer("ColorDown", &TFlatSpeedButton::ColorDown, &TFlatSpeedButton::SetColorDown, "TColor")
      .Integer("ColorBorder", &TFlatSpeedButton::ColorBorder, &TFlatSpeedButton::SetColorBorder, "TColor")
      .Integer("ColorHighLight", &TFlatSpeedButton::ColorHighLight, &TFlatSpeedButton::SetColorHighLight,
               "TColor");
  PublishLook(p);
  PublishPlacement(p);
  PublishMouseEvents(p);
}

// All four colour setters share this: an unchanged value costs no repaint.
void TFlatSpeedButton::SetColorOf(TColor& field, TColor value) {
  if (field == value) return;
  field = value;
  Invalidate();
}

void TFlatSpeedButton::SetLook(bool& field, bool value) {
  if (field == value) return;
  field = value;
  Invalidate();
}

void TFlatSpeedButton::SetGroupIndex(int value) {
  if (value == groupIndex_) return;
  groupIndex_ = value;
  // Leaving every group forces the button up without SetDown's AllowAllUp rule; a down button
  // moving to another group lets that group's other buttons up, so only it stays down.
  if (groupIndex_ == 0) {
    SetLook(down_, false);
  } else if (down_) {
    ReleaseOthers();
  }
}

void TFlatSpeedButton::SetDown(bool value) {
  // Example: GroupIndex 2, AllowAllUp off, down_ true; SetDown(false) returns at once and the
  // button stays down.
  if (groupIndex_ == 0) value = false;
  if (value == down_ || (!value && !allowAllUp_)) return;
  SetLook(down_, value);
  if (down_) ReleaseOthers();
}

void TFlatSpeedButton::ReleaseOthers() {
  // Only siblings under the same parent are searched; buttons elsewhere with the same GroupIndex
  // are not a group.
  if (groupIndex_ == 0 || Parent() == nullptr) return;
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    auto* other = dynamic_cast<TFlatSpeedButton*>(Parent()->Controls(i));
    if (other != nullptr && other != this && other->groupIndex_ == groupIndex_)
      other->SetLook(other->down_, false);
  }
}

void TFlatSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // A disabled button never starts a press, so no click can follow.
  if (button == mbLeft && Enabled()) {
    pressing_ = true;
    SetLook(pressedLook_, true);
  }
  TGraphicControl::MouseDown(button, shift, x, y);
}

void TFlatSpeedButton::MouseMove(TShiftState shift, int x, int y) {
  // While held, leaving the button raises it and coming back sinks it again.
  if (pressing_) SetLook(pressedLook_, PtInRect(ClientRect(), TPoint{x, y}));
  TGraphicControl::MouseMove(shift, x, y);
}

void TFlatSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // Worked out before pressing_ is cleared: a click needs the left press to have started here and
  // the release to fall inside.
  const bool click = button == mbLeft && pressing_ && PtInRect(ClientRect(), TPoint{x, y});
  if (button == mbLeft) pressing_ = false;
  SetLook(pressedLook_, false);
  // alive tells whether the button still exists after the base MouseUp, before any field is
  // touched again.
  TControlWatch alive(this);
  TGraphicControl::MouseUp(button, shift, x, y);
  if (!alive || !click) return;
  // Toggled before Click, so Click sees the new Down; SetDown may refuse, leaving a down button
  // with AllowAllUp off down.
  if (groupIndex_ != 0) SetDown(!down_);
  Click();
}

void TFlatSpeedButton::WMCancelMode(TMessage& m) {
  // A cancelled press ends without a click.
  pressing_ = false;
  SetLook(pressedLook_, false);
  TGraphicControl::WMCancelMode(m);
}

void TFlatSpeedButton::CMMouseEnter(TMessage& m) {
  if (Enabled()) SetLook(hot_, true);
  TGraphicControl::CMMouseEnter(m);
}

void TFlatSpeedButton::CMMouseLeave(TMessage& m) {
  SetLook(hot_, false);
  TGraphicControl::CMMouseLeave(m);
}

void TFlatSpeedButton::CMTextChanged(TMessage& m) {
  Invalidate();
  TGraphicControl::CMTextChanged(m);
}

TColor TFlatSpeedButton::FaceColor() const {
  // A disabled face ignores the hot and down states.
  if (!Enabled()) return Color();
  if (down_ || pressedLook_) return colorDown_;
  return hot_ ? colorFocused_ : Color();
}

void TFlatSpeedButton::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  // The frame lights up under the mouse only when enabled.
  const TColor frame = hot_ && Enabled() ? colorHighLight_ : colorBorder_;
  Frame3D(canvas, r, frame, frame, 1);
  FillColor(canvas, r, FaceColor());
  canvas->SetFont(Font());
  if (!Enabled()) canvas->Font()->SetColor(clBtnShadow);
  // Down, the caption sinks by a pixel.
  if (down_ || pressedLook_) OffsetRect(r, 1, 1);
  DrawCaption(canvas, r, Caption(), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
