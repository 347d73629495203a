/*
 * A single-line text box that paints itself. The text, caret, selection and undo live in buffer_;
 * after each edit the control copies the text into its inherited text value and sends
 * CM_TEXTCHANGED, which fires OnChange. Keys arrive through DefaultHandler into EditKey and
 * EditChar, and mouse positions become byte offsets through PosAtX. Each caret change goes through
 * RestartBlink, which scrolls the caret into view, repaints and restarts the blink timer. Widths
 * come from a measuring DC that the constructor creates and the destructor deletes.
 */
#include "platform/ui/Edit.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gfx/Charsets.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/TextCase.h"

namespace {

// Only this timer id is handled here; WMTimer passes any other id on.
constexpr uintptr_t kCaretTimer = 1;
constexpr UINT kCaretBlinkMs = 530;
constexpr int kMargin = 1;  // between the border and the text

// A single line only: what comes after a line break stays out.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

}  // namespace

// The buffer takes its charset from the font, so lead bytes and case rules follow the font.
TEdit::TEdit(TComponent* owner) : TCustomControl(owner), measure_(CreateCompatibleDC(nullptr)) {
  SetControlStyle(csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks | csOpaque);
  SetBounds(0, 0, 121, 21);
  SetTabStop(true);
  SetCursor(crIBeam);
  buffer_.SetCharset(Font()->Charset());
}

TEdit::~TEdit() { DeleteDC(measure_); }

void TEdit::Publish(TPublisher& p) {
  p.String("Text", &TEdit::Text, &TEdit::SetText)
      .Object("Font", &TEdit::Font, &TEdit::SetFont)
      .Integer("Color", &TEdit::Color, &TEdit::SetColor, "TColor")
      .Bool("ParentColor", &TEdit::ParentColor, &TEdit::SetParentColor)
      .Bool("ParentFont", &TEdit::ParentFont, &TEdit::SetParentFont)
      .Integer("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength)
      .Enum("CharCase", &TEdit::CharCase, &TEdit::SetCharCase, "TEditCharCase")
      .Bool("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly)
      .Bool("AutoSelect", &TEdit::AutoSelect, &TEdit::SetAutoSelect)
      .Bool("HideSelection", &TEdit::HideSelection, &TEdit::SetHideSelection)
      .Enum("BorderStyle", &TEdit::BorderStyle, &TEdit::SetBorderStyle, "TBorderStyle")
      .Bool("Visible", &TEdit::Visible, &TEdit::SetVisible)
      .Bool("Enabled", &TEdit::Enabled, &TEdit::SetEnabled)
      .Event("OnChange", &TEdit::OnChange, &TEdit::OnChange)
      .Event("OnClick", &TEdit::OnClick, &TEdit::OnClick)
      .Event("OnDblClick", &TEdit::OnDblClick, &TEdit::OnDblClick);
}

// ---- properties ---------------------------------------------------------------------

void TEdit::SetTextValue(const std::string& value) {
  // Case is applied before storing, so with ecUpperCase the value "abc" is stored as "ABC"; a
  // half-typed character is dropped and the view returns to the start.
  buffer_.SetText(InCharCase(value));
  pendingLead_.clear();
  scrollX_ = 0;
  TCustomControl::SetTextValue(buffer_.Text());
  Invalidate();
}

void TEdit::SetCharCase(TEditCharCase value) {
  if (value == charCase_) return;
  charCase_ = value;
  // The current text is rewritten in the new case; going back to normal case keeps the letters as
  // they are.
  SetText(InCharCase(buffer_.Text()));
}

void TEdit::SetHideSelection(bool value) {
  if (value == hideSelection_) return;
  hideSelection_ = value;
  Invalidate();
}

void TEdit::SetBorderStyle(TBorderStyle value) {
  if (value == borderStyle_) return;
  borderStyle_ = value;
  // The border changes the width of the text area, so the scroll position is recomputed.
  ScrollToCaret();
  Invalidate();
}

std::string TEdit::InCharCase(const std::string& text) const {
  switch (charCase_) {
    case ecUpperCase: return UpperCaseIn(text, buffer_.Charset());
    case ecLowerCase: return LowerCaseIn(text, buffer_.Charset());
    default: return text;
  }
}

// ---- selection and editing --------------------------------------------------------------

void TEdit::SetSelStart(int value) {
  // Collapses the selection to a caret at the given offset.
  buffer_.Select(value, 0);
  RestartBlink();
}

void TEdit::SetSelLength(int value) {
  // Keeps the current start and changes only the length.
  buffer_.Select(buffer_.SelStart(), value);
  RestartBlink();
}

void TEdit::SetSelText(const std::string& value) {
  // TextEdited runs only when the buffer reports that the text changed.
  if (buffer_.Replace(InCharCase(value))) TextEdited();
}

void TEdit::SelectAll() {
  buffer_.SelectAll();
  RestartBlink();
}

void TEdit::CopyToClipboard() {
  // An empty selection leaves the clipboard untouched.
  if (buffer_.HasSelection()) Clipboard()->SetAsText(buffer_.SelText(), buffer_.Charset());
}

void TEdit::CutToClipboard() {
  if (readOnly_ || !buffer_.HasSelection()) return;
  // The copy comes first, so the removed text is not lost.
  CopyToClipboard();
  if (buffer_.Replace("")) TextEdited();
}

void TEdit::PasteFromClipboard() {
  if (readOnly_) return;
  // Only the first line is pasted: "ab\r\ncd" pastes "ab".
  const std::string text = FirstLine(Clipboard()->AsText(buffer_.Charset()));
  if (buffer_.Replace(InCharCase(text))) TextEdited();
}

void TEdit::Undo() {
  if (!readOnly_ && buffer_.Undo()) TextEdited();
}

void TEdit::Move(int pos, bool extend) {
  buffer_.MoveTo(pos, extend);
  RestartBlink();
}

// The control's text follows the buffer; CM_TEXTCHANGED then reaches CMTextChanged and so
// OnChange.
void TEdit::TextEdited() {
  TCustomControl::SetTextValue(buffer_.Text());
  RestartBlink();
  Perform(CM_TEXTCHANGED, 0, 0);
}

void TEdit::Change() {
  if (OnChange) OnChange(this);
}

void TEdit::CMTextChanged(TMessage&) { Change(); }

void TEdit::CMFontChanged(TMessage& m) {
  TCustomControl::CMFontChanged(m);
  // A new font may bring a new charset; a pending lead byte from the old one is dropped.
  buffer_.SetCharset(Font()->Charset());
  pendingLead_.clear();
  ScrollToCaret();
}

// ---- keyboard -----------------------------------------------------------------------------

void TEdit::DefaultHandler(TMessage& m) {
  if (m.Msg == WM_KEYDOWN && EditKey(WORD(m.WParam), KeyboardStateToShiftState())) {
    m.Result = 1;  // taken: the key types nothing
    return;
  }
  if (m.Msg == WM_CHAR) {
    // Every WM_CHAR stops here, whether or not EditChar uses it.
    EditChar(char(m.WParam));
    return;
  }
  TCustomControl::DefaultHandler(m);
}

// Asks dialog navigation to leave arrow keys and characters to the control.
void TEdit::WMGetDlgCode(TMessage& m) { m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

bool TEdit::EditKey(WORD key, TShiftState shift) {
  const bool extend = shift & ssShift;
  const bool ctrl = shift & ssCtrl;
  const int caret = buffer_.Caret();
  switch (key) {
    case VK_LEFT:
    // With one line, Up acts as Left and Down acts as Right.
    case VK_UP:
      // Without Shift a selection collapses onto its start, as the eye expects.
      if (!extend && !ctrl && buffer_.HasSelection()) Move(buffer_.SelStart(), false);
      else Move(ctrl ? buffer_.PrevWord(caret) : buffer_.PrevChar(caret), extend);
      return true;
    case VK_RIGHT:
    case VK_DOWN:
      // Collapsing onto the end of the selection: start 2 with length 3 puts the caret at 5.
      if (!extend && !ctrl && buffer_.HasSelection()) Move(buffer_.SelStart() + buffer_.SelLength(), false);
      else Move(ctrl ? buffer_.NextWord(caret) : buffer_.NextChar(caret), extend);
      return true;
    case VK_HOME: Move(0, extend); return true;
    // Offsets are bytes, so End goes to the byte length of the text.
    case VK_END: Move(int(buffer_.Text().size()), extend); return true;
    case VK_DELETE:
      // Shift+Delete cuts; plain Delete removes the next character when the text may be edited.
      if (extend) CutToClipboard();
      else if (!readOnly_ && buffer_.DeleteForward()) TextEdited();
      return true;
    case VK_INSERT:
      if (ctrl) CopyToClipboard();
      else if (extend) PasteFromClipboard();
      // Insert is taken only with Ctrl (copy) or Shift (paste); a plain Insert is passed on.
      return ctrl || extend;
    default: break;
  }
  // Letter shortcuts need Ctrl without Alt; any other combination is left for the form.
  if (!ctrl || (shift & ssAlt)) return false;
  switch (key) {
    case 'A': SelectAll(); return true;
    case 'C': CopyToClipboard(); return true;
    case 'X': CutToClipboard(); return true;
    case 'V': PasteFromClipboard(); return true;
    case 'Z': Undo(); return true;
    default: return false;
  }
}

void TEdit::EditChar(char c) {
  // Unsigned, so bytes above 0x7F compare as large values in the checks below.
  const auto byte = static_cast<unsigned char>(c);
  // Backspace also drops the first half of a two-byte character being typed.
  if (byte == '\b') {
    pendingLead_.clear();
    if (!readOnly_ && buffer_.DeleteBack()) TextEdited();
    return;
  }
  // Enter, Escape, Tab and control characters are for the form; Alt with a
  // key is an accelerator, not typing.
  if (byte < 0x20 || byte == 0x7F || GetKeyState(VK_MENU) < 0 || readOnly_) return;
  // A two-byte character arrives as two characters, lead byte first.
  if (pendingLead_.empty() && IsLeadByte(buffer_.Charset(), byte)) {
    // The lead byte waits for the next character; while it waits, the next byte is always taken as
    // the trail, even if it could itself be a lead.
    pendingLead_ = std::string(1, c);
    return;
  }
  const std::string typed = pendingLead_ + c;
  pendingLead_.clear();
  // Case is applied to the whole character, never to half of one.
  if (buffer_.Type(InCharCase(typed))) TextEdited();
}

// ---- focus and caret ------------------------------------------------------------------------

void TEdit::WMSetFocus(TMessage& m) {
  TCustomControl::WMSetFocus(m);
  RestartBlink();
}

void TEdit::WMKillFocus(TMessage& m) {
  TCustomControl::WMKillFocus(m);
  // Without a handle there is no timer to kill.
  if (HandleAllocated()) KillTimer(Handle(), kCaretTimer);
  caretOn_ = false;
  pendingLead_.clear();
  Invalidate();
}

void TEdit::CMEnter(TMessage& m) {
  // A click places the caret itself; keeping the selection then would make
  // the click select everything.
  if (autoSelect_ && !clicking_) SelectAll();
  TCustomControl::CMEnter(m);
}

void TEdit::WMTimer(TMessage& m) {
  if (m.WParam != kCaretTimer) {
    TCustomControl::WMTimer(m);
    return;
  }
  // Toggles the caret, but once focus is gone it always stays off.
  caretOn_ = !caretOn_ && Focused();
  Invalidate();
}

// The caret is shown at once and the timer restarted, so it stays lit for a full period after each
// move or edit.
void TEdit::RestartBlink() {
  ScrollToCaret();
  Invalidate();
  if (!Focused()) return;
  caretOn_ = true;
  SetTimer(Handle(), kCaretTimer, kCaretBlinkMs, nullptr);
}

// ---- mouse --------------------------------------------------------------------------------------

void TEdit::WMLButtonDown(TMessage& m) {
  // Marks the focus change as a click so CMEnter skips AutoSelect.
  clicking_ = true;
  TControlWatch alive(this);
  if (!Focused() && CanFocus()) SetFocus();
  // SetFocus may run handlers that destroy the control; then no member may be touched.
  if (!alive) return;
  clicking_ = false;
  TCustomControl::WMLButtonDown(m);
}

void TEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // A double-click selects the word at the click and does not start a drag selection.
  if (button == mbLeft && (shift & ssDouble)) {
    const auto [first, last] = buffer_.WordAt(PosAtX(x));
    buffer_.Select(first, last - first);
    RestartBlink();
    selectingByMouse_ = false;
  } else if (button == mbLeft) {
    // With Shift, the click extends the selection instead of placing the caret.
    Move(PosAtX(x), shift & ssShift);
    selectingByMouse_ = true;
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TEdit::MouseMove(TShiftState shift, int x, int y) {
  // Only a drag that began with a single left click extends the selection.
  if (selectingByMouse_ && (shift & ssLeft)) Move(PosAtX(x), true);
  TCustomControl::MouseMove(shift, x, y);
}

void TEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) selectingByMouse_ = false;
  TCustomControl::MouseUp(button, shift, x, y);
}

// ---- measuring ------------------------------------------------------------------------------------

TRect TEdit::TextArea() const {
  TRect r = ClientRect();
  // A single border uses 2 pixels, plus the margin, for an inset of 3 on each side; without a
  // border the inset is 1.
  const int inset = (borderStyle_ == bsSingle ? 2 : 0) + kMargin;
  InflateRect(r, -inset, -inset);
  return r;
}

int TEdit::TextX(int pos) const {
  // The font is selected on each call because it may have changed since the last one; Font() is
  // non-const, hence the cast.
  SelectObject(measure_, const_cast<TEdit*>(this)->Font()->Handle());
  SIZE size;
  // Width of the first pos bytes of the text.
  GetTextExtentPoint32A(measure_, buffer_.Text().data(), pos, &size);
  return size.cx;
}

int TEdit::LineHeight() const {
  SelectObject(measure_, const_cast<TEdit*>(this)->Font()->Handle());
  TEXTMETRIC tm;
  GetTextMetricsA(measure_, &tm);
  return tm.tmHeight;
}

// Finds the character boundary nearest the click in scrolled text coordinates: with target 12 and
// boundaries at 0, 7 and 14, the distances are 12, 5 and 2, so 14 wins. Ties keep the earlier
// offset, and the loop stops at the end or when NextChar stops advancing.
int TEdit::PosAtX(int x) const {
  const int target = x - TextArea().Left + scrollX_;
  const int end = int(buffer_.Text().size());
  int best = 0, bestDistance = std::abs(target);
  for (int pos = buffer_.NextChar(0), last = 0; pos > last; last = pos, pos = buffer_.NextChar(pos)) {
    const int distance = std::abs(TextX(pos) - target);
    if (distance < bestDistance) {
      best = pos;
      bestDistance = distance;
    }
    if (pos == end) break;
  }
  return best;
}

void TEdit::ScrollToCaret() {
  // At least 1, so a collapsed control still gives a usable width.
  const int width = std::max(TextArea().Width(), 1);
  const int caretX = TextX(buffer_.Caret());
  // A caret that leaves the view brings a quarter of the width of context
  // with it; no blank room is left on the right once the text ends.
  if (caretX < scrollX_) scrollX_ = caretX - width / 4;
  else if (caretX >= scrollX_ + width) scrollX_ = caretX - width + 1 + width / 4;
  const int textWidth = TextX(int(buffer_.Text().size()));
  // Keeps the scroll position at or above zero and stops it once the end of the text is in view.
  scrollX_ = std::clamp(scrollX_, 0, std::max(textWidth - width + 1, 0));
}

// ---- painting -------------------------------------------------------------------------------------

bool TEdit::ShowsSelection() const { return buffer_.HasSelection() && (Focused() || !hideSelection_); }

void TEdit::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  // The whole client area is filled first, because the control paints every pixel itself.
  canvas->FillRect(r);
  HDC dc = canvas->Handle();
  if (borderStyle_ == bsSingle) DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
  const TRect area = TextArea();
  DrawRuns(dc, area);
  if (caretOn_ && Focused()) {
    const int x = area.Left + TextX(buffer_.Caret()) - scrollX_;
    // The caret is a one-pixel column of inverted pixels, no taller than the text area.
    PatBlt(dc, x, area.Top, 1, std::min(LineHeight(), area.Height()), DSTINVERT);
  }
}

void TEdit::DrawRuns(HDC dc, const TRect& area) {
  const std::string& text = buffer_.Text();
  SelectObject(dc, Font()->Handle());
  SetBkMode(dc, OPAQUE);
  const int x = area.Left - scrollX_;
  // With no selection shown, from and to are both at the end, so the first run holds all the text
  // and the other two are empty.
  int from = int(text.size()), to = from;  // no selection: all in the first run
  if (ShowsSelection()) {
    from = buffer_.SelStart();
    to = from + buffer_.SelLength();
  }
  auto run = [&](int first, int last, TColor ink, TColor paper) {
    if (first >= last) return;
    SetTextColor(dc, ColorToRGB(ink));
    SetBkColor(dc, ColorToRGB(paper));
    // Each run starts at the width of the text before it and is clipped to the text area; the
    // opaque mode fills behind the glyphs with the paper colour.
    ExtTextOutA(dc, x + TextX(first), area.Top, ETO_CLIPPED, &area, text.data() + first, last - first);
  };
  // Disabled text is drawn in gray, while a shown selection keeps the highlight colours.
  const TColor ink = Enabled() ? Font()->Color() : clGrayText;
  run(0, from, ink, Color());
  run(from, to, clHighlightText, clHighlight);
  run(to, int(text.size()), ink, Color());
}
