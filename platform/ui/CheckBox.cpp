/*
 * Paints and drives a three-state check box. Paint puts a 13-pixel sunken box on one side and the
 * caption on the other, and PaintBox fills the box and draws the tick. Every change of state ends
 * in the base Click, whether it comes from SetState, SetChecked or a user's Click, so OnClick runs
 * for changes made by the program too.
 */
#include "platform/ui/CheckBox.h"

#include "platform/ui/Accelerators.h"
#include "platform/ui/ControlDrawing.h"

namespace {

constexpr int kBoxSize = 13;
constexpr int kCaptionGap = 4;

}  // namespace

TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner) {
  SetBounds(0, 0, 97, 17);
  SetParentColor(true);
}

void TCheckBox::Publish(TPublisher& p) {
  p.Bool("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked)
      .Enum("State", &TCheckBox::State, &TCheckBox::SetState, "TCheckBoxState")
      .Enum("Alignment", &TCheckBox::Alignment, &TCheckBox::SetAlignment, "TAlignment");
}

void TCheckBox::SetState(TCheckBoxState value) {
  if (value == state_) return;
  state_ = value;
  Invalidate();
  // This calls the base Click, not the override. The override calls SetChecked, which comes back
  // here, so calling it would loop.
  TButtonControl::Click();
}

void TCheckBox::SetAlignment(TAlignment value) {
  if (value == alignment_) return;
  alignment_ = value;
  Invalidate();
}

// cbGrayed is not cbChecked, so a grayed box becomes checked and a checked one becomes unchecked.
void TCheckBox::Click() { SetChecked(state_ != cbChecked); }

// Alt with the caption's marked letter moves the focus to the box and
// toggles it, so the keyboard user sees which box changed.
void TCheckBox::CMDialogChar(TMessage& m) {
  if (!IsAccel(char(m.WParam), Caption()) || !CanFocus()) {
    TButtonControl::CMDialogChar(m);
    return;
  }
  m.Result = 1;
  SetFocus();
  // Toggles only if the focus actually arrived, so a refused focus change leaves the box as it
  // was.
  if (Focused()) Click();
}

void TCheckBox::Paint() {
  TCanvas* canvas = Canvas();
  const TRect client = ClientRect();
  FillColor(canvas, client, Color());
  const int boxTop = (client.Height() - kBoxSize) / 2;
  // taLeftJustify puts the caption on the left, so the box goes right: at the default width of 97
  // it starts at 97 - 13 = 84.
  const bool boxLeft = alignment_ != taLeftJustify;
  const int boxX = boxLeft ? 0 : client.Width() - kBoxSize;
  PaintBox(Bounds(boxX, boxTop, kBoxSize, kBoxSize));

  canvas->SetFont(Font());
  if (!Enabled()) canvas->Font()->SetColor(clGrayText);
  const TPoint extent = CaptionExtent(canvas, Caption());
  TRect text = Bounds(boxLeft ? kBoxSize + kCaptionGap : 1, (client.Height() - extent.Y) / 2, extent.X,
                      extent.Y);
  DrawCaption(canvas, text, Caption(), DT_LEFT | DT_SINGLELINE);
  InflateRect(text, 1, 0);
  DrawFocus(text);
}

void TCheckBox::PaintBox(const TRect& box) {
  TCanvas* canvas = Canvas();
  TRect r = box;
  DrawEdge(canvas->Handle(), &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  const bool dim = Pressed() || state_ == cbGrayed || !Enabled();
  FillColor(canvas, r, dim ? clBtnFace : clWindow);
  if (state_ == cbUnchecked) return;
  DrawTick(canvas, {r.Left + 1, r.Top + 3}, state_ == cbGrayed || !Enabled() ? clBtnShadow : clWindowText);
}
