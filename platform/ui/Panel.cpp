/*
 * Paint draws nested frames from the outside in (outer bevel, a border in the panel's colour,
 * inner bevel), fills what is left and draws the caption there. AdjustClientRect subtracts the
 * same widths, so children aligned in the client area sit inside the frames. Every setter goes
 * through Change, which realigns children and repaints.
 */
#include "platform/ui/Panel.h"

#include "platform/ui/ControlDrawing.h"
#include "platform/ui/ControlPublishing.h"

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csOpaque |
                  csDoubleClicks | csReplicatable);
  SetBounds(0, 0, 185, 41);
  SetColor(clBtnFace);
}

void TPanel::Publish(TPublisher& p) {
  p.String("Caption", &TPanel::Caption, &TPanel::SetCaption)
      .Enum("Alignment", &TPanel::Alignment, &TPanel::SetAlignment, "TAlignment")
      .Enum("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner, "TPanelBevel")
      .Enum("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter, "TPanelBevel")
      .Integer("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth, "TBevelWidth")
      .Integer("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth, "TBorderWidth");
  PublishLook(p);
  PublishPlacement(p);
  PublishMouseEvents(p);
}

void TPanel::AdjustClientRect(TRect& rect) {
  TCustomControl::AdjustClientRect(rect);
  // Border 2 with both bevels at width 1 gives an inset of 4 on every side.
  int inset = borderWidth_;
  if (bevelOuter_ != bvNone) inset += bevelWidth_;
  if (bevelInner_ != bvNone) inset += bevelWidth_;
  InflateRect(rect, -inset, -inset);
}

void TPanel::PaintBevel(TRect& r, TBevelCut cut) {
  switch (cut) {
    // bvNone draws nothing and leaves r as it is; bvSpace draws in the panel's own colour, so it
    // only takes up room.
    case bvNone: return;
    case bvRaised: Frame3D(Canvas(), r, clBtnHighlight, clBtnShadow, bevelWidth_); return;
    case bvLowered: Frame3D(Canvas(), r, clBtnShadow, clBtnHighlight, bevelWidth_); return;
    case bvSpace: Frame3D(Canvas(), r, Color(), Color(), bevelWidth_); return;
  }
}

void TPanel::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  // This order matches the insets AdjustClientRect adds up: outer bevel, border, inner bevel.
  PaintBevel(r, bevelOuter_);
  Frame3D(canvas, r, Color(), Color(), borderWidth_);
  PaintBevel(r, bevelInner_);
  FillColor(canvas, r, Color());
  canvas->SetFont(Font());
  // Indexed by alignment_, so the table must follow the order of TAlignment's values.
  static constexpr unsigned kAlign[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  DrawCaption(canvas, r, Caption(), kAlign[alignment_] | DT_VCENTER | DT_SINGLELINE);
}

void TPanel::CMTextChanged(TMessage& m) {
  // The caption is painted in Paint, so a new text needs a repaint.
  Invalidate();
  TCustomControl::CMTextChanged(m);
}
