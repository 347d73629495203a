/*
 * Lists shared published properties as chained TPublisher entries. Each entry names a property
 * with its getter and setter member pointers, and some entries also name a type.
 */
#include "platform/ui/ControlPublishing.h"

void PublishPlacement(TPublisher& p) {
  p.Enum("Align", &TControl::Align, &TControl::SetAlign, "TAlign")
      .Bool("Visible", &TControl::Visible, &TControl::SetVisible)
      .Bool("Enabled", &TControl::Enabled, &TControl::SetEnabled)
      .Bool("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .Bool("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint);
}

void PublishLook(TPublisher& p) {
  // Font's setter assigns into the control's own font rather than replacing it.
  p.Integer("Color", &TControl::Color, &TControl::SetColor, "TColor")
      .Object("Font", &TControl::Font, &TControl::SetFont)
      .Bool("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
      .Bool("ParentFont", &TControl::ParentFont, &TControl::SetParentFont);
}

void PublishMouseEvents(TPublisher& p) {
  // Each event passes its public field as both getter and setter. Only the mouse events that carry
  // arguments name their function type.
  p.Event("OnClick", &TControl::OnClick, &TControl::OnClick)
      .Event("OnDblClick", &TControl::OnDblClick, &TControl::OnDblClick)
      .Event("OnMouseDown", &TControl::OnMouseDown, &TControl::OnMouseDown, "TMouseEvent")
      .Event("OnMouseMove", &TControl::OnMouseMove, &TControl::OnMouseMove, "TMouseMoveEvent")
      .Event("OnMouseUp", &TControl::OnMouseUp, &TControl::OnMouseUp, "TMouseEvent")
      .Event("OnMouseEnter", &TControl::OnMouseEnter, &TControl::OnMouseEnter)
      .Event("OnMouseLeave", &TControl::OnMouseLeave, &TControl::OnMouseLeave);
}
