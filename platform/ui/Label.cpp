/*
 * Implements TLabel. Each property setter stores its value, then either repaints or goes through
 * Changed, which re-measures with AdjustBounds and then repaints. DrawCaption is the one path for
 * text: Paint calls it once with DT_CALCRECT to measure for Layout and once to draw, and
 * AdjustBounds calls it on a memory DC to size an auto-sized label. WndProc catches CM_DIALOGCHAR
 * and moves the focus to FocusControl when the character is the caption's accelerator.
 * FocusControl is tracked through FreeNotification, so a control that goes away clears the
 * pointer.
 */
#include "platform/ui/Label.h"

#include "platform/ui/Accelerators.h"

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
  SetControlStyle(ControlStyle() | csOpaque | csReplicatable);
  SetParentColor(true);
  // This is only the starting size; with AutoSize on, AdjustBounds replaces it after loading and
  // whenever the text or font changes.
  SetBounds(0, 0, 65, 17);
}

void TLabel::Publish(TPublisher& p) {
  p.String("Caption", &TLabel::Caption, &TLabel::SetCaption)
      .Object("Font", &TLabel::Font, &TLabel::SetFont)
      .Integer("Color", &TLabel::Color, &TLabel::SetColor, "TColor")
      .Bool("ParentColor", &TLabel::ParentColor, &TLabel::SetParentColor)
      .Bool("ParentFont", &TLabel::ParentFont, &TLabel::SetParentFont)
      .Enum("Alignment", &TLabel::Alignment, &TLabel::SetAlignment, "TAlignment")
      .Enum("Layout", &TLabel::Layout, &TLabel::SetLayout, "TTextLayout")
      .Bool("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap)
      .Bool("Transparent", &TLabel::Transparent, &TLabel::SetTransparent)
      .Bool("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize)
      .Bool("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar)
      .Object("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl)
      .Bool("Visible", &TLabel::Visible, &TLabel::SetVisible)
      .Bool("Enabled", &TLabel::Enabled, &TLabel::SetEnabled)
      .Event("OnClick", &TLabel::OnClick, &TLabel::OnClick)
      .Event("OnDblClick", &TLabel::OnDblClick, &TLabel::OnDblClick)
      .Event("OnMouseDown", &TLabel::OnMouseDown, &TLabel::OnMouseDown, "TMouseEvent")
      .Event("OnMouseMove", &TLabel::OnMouseMove, &TLabel::OnMouseMove, "TMouseMoveEvent")
      .Event("OnMouseUp", &TLabel::OnMouseUp, &TLabel::OnMouseUp, "TMouseEvent");
}

// ---- properties -------------------------------------------------------------------

void TLabel::SetAlignment(TAlignment value) {
  if (value == alignment_) return;
  alignment_ = value;
  Invalidate();
}

void TLabel::SetLayout(TTextLayout value) {
  if (value == layout_) return;
  layout_ = value;
  Invalidate();
}

void TLabel::SetWordWrap(bool value) {
  if (value == wordWrap_) return;
  wordWrap_ = value;
  // Wrapping changes the measured height, so Changed resizes before repainting; Alignment and
  // Layout only move the text inside the same bounds.
  Changed();
}

void TLabel::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  // csOpaque is cleared exactly when Paint skips filling the background, so the style matches what
  // Paint covers.
  SetControlStyle(value ? ControlStyle() & ~csOpaque : ControlStyle() | csOpaque);
  Invalidate();
}

void TLabel::SetAutoSize(bool value) {
  if (value == autoSize_) return;
  autoSize_ = value;
  // Turning AutoSize on sizes the label to its text at once; turning it off keeps the current
  // bounds, because AdjustBounds then returns without doing anything.
  AdjustBounds();
}

void TLabel::SetShowAccelChar(bool value) {
  if (value == showAccelChar_) return;
  showAccelChar_ = value;
  // With the prefix off, DT_NOPREFIX draws '&' as a character, so the text's extent can change.
  Changed();
}

void TLabel::SetFocusControl(TWinControl* value) {
  if (value == focusControl_) return;
  focusControl_ = value;
  // FreeNotification makes the control report its removal to Notification, which then clears
  // focusControl_ so it cannot point at a freed control.
  if (value != nullptr) value->FreeNotification(this);
}

void TLabel::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  if (operation == opRemove && component == focusControl_) focusControl_ = nullptr;
}

void TLabel::Loaded() {
  TGraphicControl::Loaded();
  // AdjustBounds does nothing while csLoading is set, so sizing happens once, after every property
  // has been read.
  AdjustBounds();
}

// ---- messages ---------------------------------------------------------------------

void TLabel::WndProc(TMessage& m) {
  if (m.Msg != CM_DIALOGCHAR) {
    TGraphicControl::WndProc(m);
    return;
  }
  // The character is consumed (Result 1) only when it is the caption's accelerator and the target
  // can take the focus; otherwise Result is left as it was.
  if (focusControl_ != nullptr && Enabled() && showAccelChar_ && IsAccel(char(m.WParam), Caption()) &&
      focusControl_->CanFocus()) {
    focusControl_->SetFocus();
    m.Result = 1;
  }
}

void TLabel::CMTextChanged(TMessage&) { Changed(); }

void TLabel::CMFontChanged(TMessage& m) {
  TGraphicControl::CMFontChanged(m);
  AdjustBounds();
}

void TLabel::Changed() {
  AdjustBounds();
  Invalidate();
}

// ---- drawing ----------------------------------------------------------------------

unsigned TLabel::TextFormat() const {
  static constexpr unsigned kAlign[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  // kAlign is indexed by the TAlignment value, so its order has to match the enumeration's order.
  unsigned format = DT_EXPANDTABS | kAlign[alignment_];
  if (wordWrap_) format |= DT_WORDBREAK;
  if (!showAccelChar_) format |= DT_NOPREFIX;
  return format;
}

void TLabel::DrawCaption(HDC dc, TRect& r, unsigned format) {
  std::string text = Caption();
  // An empty caption (or a lone '&') still measures one line, so that an
  // auto-sized label keeps the height of its font.
  if ((format & DT_CALCRECT) && (text.empty() || (showAccelChar_ && text == "&"))) text += ' ';
  SelectObject(dc, Font()->Handle());
  SetBkMode(dc, TRANSPARENT);
  // Measuring ignores Enabled, because the engraved drawing does not change the size.
  if (Enabled() || (format & DT_CALCRECT)) {
    SetTextColor(dc, ColorToRGB(Font()->Color()));
    DrawTextA(dc, text.c_str(), int(text.size()), &r, format);
    return;
  }
  // Disabled text is engraved: a light copy one pixel down and right, the
  // shadow colour on top.
  TRect lower = r;
  OffsetRect(lower, 1, 1);
  SetTextColor(dc, ColorToRGB(clBtnHighlight));
  DrawTextA(dc, text.c_str(), int(text.size()), &lower, format);
  SetTextColor(dc, ColorToRGB(clBtnShadow));
  DrawTextA(dc, text.c_str(), int(text.size()), &r, format);
}

void TLabel::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  if (!transparent_) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(r);
  }
  HDC dc = canvas->Handle();
  const unsigned format = TextFormat();
  // Example: a label 40 pixels high with 14 pixels of text has 26 spare, so the text starts 26
  // pixels down for tlBottom or 13 pixels down otherwise.
  if (layout_ != tlTop) {
    TRect text = r;
    DrawCaption(dc, text, format | DT_CALCRECT);
    const int spare = r.Height() - text.Height();
    r.Top += layout_ == tlBottom ? spare : spare / 2;
  }
  DrawCaption(dc, r, format);
}

void TLabel::AdjustBounds() {
  // r starts as the client rect, so DT_CALCRECT keeps its width when wrapping; the measuring DC is
  // a memory DC and needs no canvas.
  if (!autoSize_ || (ComponentState() & csLoading)) return;
  HDC measure = CreateCompatibleDC(nullptr);
  TRect r = ClientRect();
  DrawCaption(measure, r, TextFormat() | DT_CALCRECT);
  DeleteDC(measure);
  // A right-aligned label grows to the left: its right edge is where the
  // text ends up lined up with others.
  const int left = alignment_ == taRightJustify ? Left() + Width() - r.Right : Left();
  // Example: a right-aligned label at Left 100 and 65 wide, whose text measures 40, moves to Left
  // 125, so its right edge stays at 165.
  SetBounds(left, Top(), r.Right, r.Bottom);
}
