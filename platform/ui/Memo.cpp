/*
 * Relayout measures the whole text in one call to DrawText in calc mode, at the text area's width,
 * and derives from it the number of shown lines; then it clamps the top line and updates the
 * scroll bar. Relayout runs on every change to the lines, the wrap, the bar style, the border, the
 * size and the font. Paint draws the same text with the same format, shifted up by topLine_ rows
 * and clipped to the text area. Keys and ScrollBy all go through SetTopLine, which keeps the top
 * line between 0 and the last full page.
 */
#include "platform/ui/Memo.h"

#include <algorithm>

#include "platform/ui/ControlBorder.h"
#include "platform/ui/MeasureCanvas.h"

namespace {

// The gap between the box's edge and its text.
constexpr int kTextMargin = 2;

}  // namespace

TMemo::TMemo(TComponent* owner) : TScrollingControl(owner), lines_(std::make_unique<TStringList>()) {
  SetControlStyle((ControlStyle() & ~csClickEvents) | csOpaque | csCaptureMouse);
  SetBounds(0, 0, 185, 89);
  SetTabStop(true);
  SetColor(clWindow);
  // Any change to the lines is measured again at once.
  lines_->OnChange = [this](TObject*) { Relayout(); };
  scrollBar_.OnScroll = [this](int top) { SetTopLine(top); };
  Relayout();
}

// The callback captures this, so it is cut before lines_ is destroyed with the memo.
TMemo::~TMemo() { lines_->OnChange = nullptr; }

void TMemo::Publish(TPublisher& p) {
  p.Object("Lines", &TMemo::Lines, &TMemo::SetLines)
      .Bool("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap)
      .Bool("ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly)
      .Enum("ScrollBars", &TMemo::ScrollBars, &TMemo::SetScrollBars, "TScrollStyle")
      .Enum("BorderStyle", &TMemo::BorderStyle, &TMemo::SetBorderStyle, "TBorderStyle")
      .Event("OnClick", &TControl::OnClick, &TControl::OnClick)
      .Event("OnDblClick", &TControl::OnDblClick, &TControl::OnDblClick);
}

void TMemo::SetWordWrap(bool value) {
  if (value == wordWrap_) return;
  wordWrap_ = value;
  Relayout();
}

void TMemo::SetScrollBars(TScrollStyle value) {
  if (value == scrollBars_) return;
  scrollBars_ = value;
  Relayout();
}

void TMemo::SetBorderStyle(TBorderStyle value) {
  if (value == borderStyle_) return;
  borderStyle_ = value;
  Relayout();
}

void TMemo::SetTopLine(int value) {
  // Example: with 30 shown lines and 10 per page, the top line is kept within 0..20. Past-the-end
  // requests such as End land on 20.
  value = std::clamp(value, 0, std::max(0, lineCount_ - LinesPerPage()));
  if (value == topLine_) return;
  topLine_ = value;
  scrollBar_.SetRange(lineCount_, LinesPerPage(), topLine_);
  Invalidate();
}

// ---- layout ---------------------------------------------------------------------

TRect TMemo::ViewArea() const { return InsideBorder(ClientRect(), borderStyle_); }

TRect TMemo::TextArea() const {
  const TRect r = scrollBar_.ContentRect(ViewArea(), ScrollBarShown());
  // The right edge never falls left of the margin, so a very narrow box gives an empty text area
  // rather than an inverted one.
  return Rect(r.Left + kTextMargin, r.Top, std::max(r.Left + kTextMargin, r.Right - kTextMargin), r.Bottom);
}

// At least 1, so that paging and clamping still move in a box shorter than a line.
int TMemo::LinesPerPage() const { return std::max(1, TextArea().Height() / lineHeight_); }

std::string TMemo::ShownText() const {
  // Joined without a line end after the last line, which would show as an
  // empty line of its own.
  std::string text;
  for (int i = 0; i < lines_->Count(); ++i) {
    if (i > 0) text += '\n';
    text += lines_->Strings(i);
  }
  return text;
}

unsigned TMemo::TextFormat() const {
  unsigned format = DT_NOPREFIX | DT_EXPANDTABS;
  if (wordWrap_) format |= DT_WORDBREAK;
  return format;
}

void TMemo::Relayout() {
  TMeasureCanvas measure(Font());
  lineHeight_ = std::max(1, FontLineHeight(Font()));
  const std::string text = ShownText();
  TRect r = TextArea();
  // A zero-height rectangle at the text width. DT_CALCRECT then grows it downward and returns the
  // height the text needs at that width.
  r.Bottom = r.Top;
  const int height = DrawTextA(measure.Handle(), text.c_str(), int(text.size()), &r, TextFormat() | DT_CALCRECT);
  // Example: lines wrapping to 112 px at a line height of 16 give 7 shown lines. An empty list
  // counts as 0 lines, not as the one empty line DrawText would measure.
  lineCount_ = lines_->Count() == 0 ? 0 : height / lineHeight_;
  scrollBar_.SetBounds(ViewArea());
  // The first line stays in view as text is added below it.
  topLine_ = std::clamp(topLine_, 0, std::max(0, lineCount_ - LinesPerPage()));
  scrollBar_.SetRange(lineCount_, LinesPerPage(), topLine_);
  Invalidate();
}

// ---- painting ---------------------------------------------------------------------

void TMemo::Paint() {
  TCanvas& canvas = *Canvas();
  canvas.Brush()->SetStyle(bsSolid);
  canvas.Brush()->SetColor(Color());
  canvas.FillRect(ViewArea());
  canvas.SetFont(Font());
  // A clear brush lets the text draw over the fill just made without its own background.
  canvas.Brush()->SetStyle(bsClear);
  const TRect area = TextArea();
  const std::string text = ShownText();
  HDC dc = canvas.Handle();
  // The clip is set on a saved state and restored afterwards, so the scroll bar and border drawn
  // later are not cut off by it.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, area.Left, area.Top, area.Right, area.Bottom);
  // The text starts topLine_ rows above the area. For example, with topLine_ 5 and rows of 16 px
  // it starts 80 px higher, and the clip hides what is above.
  TRect r = Rect(area.Left, area.Top - topLine_ * lineHeight_, area.Right, area.Bottom);
  // DT_NOCLIP is used because the clip region set above does the clipping.
  DrawTextA(dc, text.c_str(), int(text.size()), &r, TextFormat() | DT_NOCLIP);
  RestoreDC(dc, saved);
  if (ScrollBarShown()) scrollBar_.Paint(canvas);
  PaintBorder(canvas, ClientRect(), borderStyle_);
}

// ---- input ------------------------------------------------------------------------

void TMemo::WMGetDlgCode(TMessage& m) { m.Result = DLGC_WANTARROWS; }

void TMemo::KeyDown(WORD& key, TShiftState shift) {
  TScrollingControl::KeyDown(key, shift);
  const int page = LinesPerPage();
  switch (key) {
    case VK_UP: SetTopLine(topLine_ - 1); break;
    case VK_DOWN: SetTopLine(topLine_ + 1); break;
    case VK_PRIOR: SetTopLine(topLine_ - page); break;
    case VK_NEXT: SetTopLine(topLine_ + page); break;
    case VK_HOME: SetTopLine(0); break;
    // The line count is past the last page; SetTopLine clamps it to the last full page.
    case VK_END: SetTopLine(lineCount_); break;
    default: return;
  }
  // The key is cleared only when one of the cases above handled it.
  key = 0;
}

void TMemo::WMSize(TMessage& m) {
  TScrollingControl::WMSize(m);
  Relayout();
}

void TMemo::CMFontChanged(TMessage& m) {
  TScrollingControl::CMFontChanged(m);
  Relayout();
}
