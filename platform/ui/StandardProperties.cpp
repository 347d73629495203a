/*
 * Registers with the publisher the look properties that standard boxes share, each as a name bound
 * to TControl's getter and setter. Color carries the type name TColor, and Align carries the
 * enumeration TAlign.
 */
#include "platform/ui/StandardProperties.h"

#include "platform/ui/Controls.h"

void PublishStandardLook(TPublisher& p) {
  p.Integer("Color", &TControl::Color, &TControl::SetColor, "TColor")
      .Object("Font", &TControl::Font, &TControl::SetFont)
      .Bool("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
      .Bool("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
      .Bool("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .Bool("Enabled", &TControl::Enabled, &TControl::SetEnabled)
      .Bool("Visible", &TControl::Visible, &TControl::SetVisible)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, "TAlign");
}
