#include "platform/ui/ScrollingControl.h"

void TScrollingControl::Publish(TPublisher& p) {
  p.Integer("Color", &TControl::Color, &TControl::SetColor, "TColor")
      .Object("Font", &TControl::Font, &TControl::SetFont)
      .Bool("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
      .Bool("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
      .Bool("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .Bool("Enabled", &TControl::Enabled, &TControl::SetEnabled)
      .Bool("Visible", &TControl::Visible, &TControl::SetVisible)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, "TAlign");
}

bool TScrollingControl::BarMouseDown(TMouseButton button, TPoint p) {
  if (button != mbLeft || !ScrollBarShown() || !scrollBar_.MouseDown(p)) return false;
  Invalidate();
  return true;
}

bool TScrollingControl::BarMouseMove(TPoint p) {
  if (!scrollBar_.Tracking()) return false;
  if (scrollBar_.MouseMove(p)) Invalidate();
  return true;
}

bool TScrollingControl::BarMouseUp(TMouseButton button) {
  if (button != mbLeft || !scrollBar_.MouseUp()) return false;
  Invalidate();
  return true;
}

void TScrollingControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (!BarMouseDown(button, {x, y})) TCustomControl::MouseDown(button, shift, x, y);
}

void TScrollingControl::MouseMove(TShiftState shift, int x, int y) {
  if (!BarMouseMove({x, y})) TCustomControl::MouseMove(shift, x, y);
}

void TScrollingControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (!BarMouseUp(button)) TCustomControl::MouseUp(button, shift, x, y);
}

bool TScrollingControl::DoMouseWheel(TShiftState shift, int delta, TPoint pos) {
  if (TCustomControl::DoMouseWheel(shift, delta, pos)) return true;
  ScrollBy(wheel_.Rows(delta));
  return true;
}
