/*
 * TButton is a push button that can set its form's modal result when clicked, answers Enter when
 * active or Escape when it is a cancel button, and clicks from its Alt accelerator. Which button
 * is active follows the focus: the focused button, or a default button while no button has the
 * focus. TBitBtn adds OK and Cancel kinds that set caption, modal result and role, and draws a
 * check mark or cross beside the centred caption.
 */
#include "platform/ui/Buttons.h"

#include "platform/ui/Accelerators.h"
#include "platform/ui/ControlDrawing.h"

// ---- TButton -----------------------------------------------------------------

TButton::TButton(TComponent* owner) : TButtonControl(owner) {
  SetBounds(0, 0, 75, 25);
  SetColor(clBtnFace);
}

void TButton::Publish(TPublisher& p) {
  p.Bool("Default", &TButton::Default, &TButton::SetDefault)
      .Bool("Cancel", &TButton::Cancel, &TButton::SetCancel)
      .Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, "TModalResult");
}

// The active state is worked out again from the form's focused control, so the ring appears or
// goes at once.
void TButton::SetDefault(bool value) {
  if (value == default_) return;
  default_ = value;
  TCustomForm* form = GetParentForm(this);
  UpdateActive(form != nullptr ? form->ActiveControl() : nullptr);
}

void TButton::UpdateActive(TWinControl* focused) {
  // With the focus on an edit or nowhere (dynamic_cast of null gives null), the default button is
  // active; with it on another button, only that one is.
  const bool active = focused == this || (default_ && dynamic_cast<TButton*>(focused) == nullptr);
  if (active == active_) return;
  active_ = active;
  Invalidate();
}

void TButton::Click() {
  // The modal result is set before the base click runs the handlers, so they already see it.
  if (modalResult_ != mrNone) {
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
  }
  TButtonControl::Click();
}

void TButton::CMFocusChanged(TMessage& m) {
  UpdateActive(reinterpret_cast<TWinControl*>(m.LParam));
  TButtonControl::CMFocusChanged(m);
}

// Alt with the caption's marked letter clicks the button where the focus is,
// as Enter does for the default button.
void TButton::CMDialogChar(TMessage& m) {
  if (!IsAccel(char(m.WParam), Caption()) || !CanFocus()) {
    TButtonControl::CMDialogChar(m);
    return;
  }
  m.Result = 1;
  Click();
}

void TButton::CMDialogKey(TMessage& m) {
  const WORD key = WORD(m.WParam);
  // Enter belongs to the active button and Escape to a cancel button; a hidden or disabled one
  // passes the key on.
  const bool mine = (key == VK_RETURN && active_) || (key == VK_ESCAPE && cancel_);
  if (mine && Showing() && Enabled()) {
    Click();
    m.Result = 1;
    return;
  }
  TButtonControl::CMDialogKey(m);
}

void TButton::Paint() {
  TRect r = ClientRect();
  TCanvas* canvas = Canvas();
  if (active_) {
    // The button Enter clicks wears a dark ring.
    canvas->Brush()->SetColor(clWindowFrame);
    canvas->FrameRect(r);
    InflateRect(r, -1, -1);
  }
  HDC dc = canvas->Handle();
  // DFCS_ADJUSTRECT shrinks r to the face inside the frame, so the fill and content stay clear of
  // the edge.
  DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (Pressed() ? unsigned(DFCS_PUSHED) : 0u));
  FillColor(canvas, r, Color());
  // Pressed content moves a pixel right and down, to match the sunken frame.
  if (Pressed()) OffsetRect(r, 1, 1);
  PaintContent(r);
  // The focus rectangle is inset 4 pixels from the whole client area, whether or not the ring is
  // drawn.
  TRect focus = ClientRect();
  InflateRect(focus, -4, -4);
  DrawFocus(focus);
}

void TButton::PaintContent(const TRect& face) {
  TCanvas* canvas = Canvas();
  canvas->SetFont(Font());
  if (!Enabled()) canvas->Font()->SetColor(clGrayText);
  DrawCaption(canvas, face, Caption(), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// ---- TBitBtn -------------------------------------------------------------------

namespace {

constexpr int kGlyphSize = 11;
constexpr int kGlyphSpacing = 4;

// A check mark for OK and a cross for Cancel, two pixels thick.
void DrawKindGlyph(TCanvas* canvas, TBitBtnKind kind, TPoint at, bool enabled) {
  TPen* pen = canvas->Pen();
  pen->SetWidth(1);
  pen->SetStyle(psSolid);
  const int s = kGlyphSize - 1;
  // Each stroke is drawn twice, the second a pixel lower, with a one-pixel pen; with s=10 the
  // check mark runs (x,y+5), (x+3,y+8), (x+11,y).
  for (int thick = 0; thick < 2; ++thick) {
    const int x = at.X, y = at.Y + thick;
    if (kind == bkOK) {
      pen->SetColor(enabled ? clGreen : clGrayText);
      canvas->Polyline({{x, y + s / 2}, {x + s / 3, y + s - 2}, {x + s + 1, y}});
    } else {
      pen->SetColor(enabled ? clRed : clGrayText);
      canvas->Polyline({{x, y}, {x + s + 1, y + s - 1}});
      canvas->Polyline({{x + s, y}, {x - 1, y + s - 1}});
    }
  }
}

}  // namespace

void TBitBtn::Publish(TPublisher& p) { p.Enum("Kind", &TBitBtn::Kind, &TBitBtn::SetKind, "TBitBtnKind"); }

// OK and Cancel also set caption, modal result and the default or cancel flag; any other kind
// changes only how the face is painted.
void TBitBtn::SetKind(TBitBtnKind value) {
  if (value == kind_) return;
  kind_ = value;
  if (value == bkOK) {
    SetCaption("OK");
    SetModalResult(mrOk);
    SetDefault(true);
  } else if (value == bkCancel) {
    SetCaption("Cancel");
    SetModalResult(mrCancel);
    SetCancel(true);
  }
  Invalidate();
}

void TBitBtn::PaintContent(const TRect& face) {
  if (kind_ == bkCustom) {
    TButton::PaintContent(face);
    return;
  }
  TCanvas* canvas = Canvas();
  canvas->SetFont(Font());
  if (!Enabled()) canvas->Font()->SetColor(clGrayText);
  // Glyph and caption are centred together.
  const TPoint text = CaptionExtent(canvas, Caption());
  // With a face 71 pixels wide at Left 2 and a 20-pixel caption: total 35, left 2+(71-35)/2=20,
  // and the caption starts at 35.
  const int total = kGlyphSize + kGlyphSpacing + text.X;
  const int left = face.Left + (face.Width() - total) / 2;
  DrawKindGlyph(canvas, kind_, {left, face.Top + (face.Height() - kGlyphSize) / 2}, Enabled());
  TRect caption = face;
  caption.Left = left + kGlyphSize + kGlyphSpacing;
  DrawCaption(canvas, caption, Caption(), DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}
