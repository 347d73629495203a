#include "singing/LyricViewer.h"

#include <algorithm>

#include "engine/song/Charsets.h"
#include "engine/song/LyricManager.h"
#include "engine/song/MidiFile.h"
#include "platform/core/Clock.h"
#include "platform/gfx/Charsets.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/Window.h"

namespace {

constexpr int kRowsTop = 10;
constexpr int kRowHeight = 50;
// Widths of erased texts are measured with this after them, as a margin
// for the last character's overhang.
constexpr const char* kEraseMargin = "2";
// No character is drawn narrower than a pixel, so a row shows at most as
// many characters as it is wide.
constexpr int kMinCharWidth = 1;
// The most bytes that follow a UTF-8 character's first byte.
constexpr int kUtf8MaxTrailBytes = 3;

bool IsUtf8TrailByte(char byte) { return (static_cast<uint8_t>(byte) & 0xC0) == 0x80; }

}  // namespace

TLyricViewer::TLyricViewer(TPaintBox* paintBox, const TLyricManager* lyrics)
    : paintBox_(paintBox), lyrics_(lyrics) {
  // The rows fit the box as it is now; the screen lays them out again when
  // it resizes.
  Layout();
  Reset();
}

void TLyricViewer::Reset() {
  nextUnsung_ = 0;
  sungBytes_ = 0;
  lastAdvance_ = 0;
  currentTime_ = 0;
  current_ = -1;
  currentDirty_ = true;
  sungDirty_ = false;
  // The whole box repaints: nothing drawn before stays.
  currentDrawnWidth_ = 0;
  nextDrawnWidth_ = 0;
  if (paintBox_ != nullptr) paintBox_->Invalidate();
}

void TLyricViewer::Layout() {
  const int width = paintBox_ != nullptr ? paintBox_->ClientWidth() : 0;
  currentRow_ = Rect(0, kRowsTop, width, kRowsTop + kRowHeight);
  nextRow_ = Rect(0, kRowsTop + kRowHeight, width, kRowsTop + 2 * kRowHeight);
}

std::string_view TLyricViewer::Showable(std::string_view text) const {
  if (paintBox_ == nullptr) return text;  // nothing is shown: nothing to cut
  const int most = std::max(currentRow_.Width(), 0) / kMinCharWidth;
  const uint8_t charset = lyrics_ != nullptr ? lyrics_->Charset() : 0;
  size_t end = 0;
  for (int chars = 0; end < text.size() && chars < most; ++chars)
    end += IsLeadByte(charset, static_cast<uint8_t>(text[end])) && end + 1 < text.size() ? 2 : 1;
  // Counted byte by byte, a text the default set shows as UTF-8 could be cut
  // inside a character, and the beginning would no longer read as UTF-8 at
  // all: the cut takes the rest of the character, past what the row shows.
  if (paintBox_->Font()->Charset() == DEFAULT_CHARSET)
    for (int trail = 0; trail < kUtf8MaxTrailBytes && end < text.size() && IsUtf8TrailByte(text[end]); ++trail) ++end;
  return text.substr(0, end);
}

std::string TLyricViewer::SentenceText(int index) const {
  if (lyrics_ == nullptr || index < 0 || index >= static_cast<int>(lyrics_->sentences.size())) return {};
  return std::string(Showable(lyrics_->sentences[static_cast<size_t>(index)].text));
}

std::string TLyricViewer::SungText() const {
  const std::string shown = SentenceText(current_);
  return shown.substr(0, std::min(sungBytes_, shown.size()));
}

void TLyricViewer::OnEvent(const TORMidiEvent& event) {
  currentTime_ = event.Time;
  const bool stepped = Advance(event);
  const bool sang = SingDueFragments();
  // The sung colour is drawn over the unsung text at once and blurs its
  // edges: the parent repaints the sung part clean.
  if (sang && !stepped && paintBox_ != nullptr) {
    PrepareCanvas();
    InvalidateRow(currentRow_, SungWidth(SentenceText(current_), sungBytes_));
  }
  currentDirty_ = currentDirty_ || stepped;
  sungDirty_ = sungDirty_ || sang;
  Paint(false);
}

bool TLyricViewer::Advance(const TORMidiEvent& event) {
  const uint32_t now = GetTickCount();
  // Unsigned, so a tick count that wraps changes nothing.
  if (event.IsChannel && now - lastAdvance_ < kAdvanceGapMs) return false;
  lastAdvance_ = now;
  if (lyrics_ == nullptr) return false;
  const int count = static_cast<int>(lyrics_->sentences.size());
  bool moved = false;
  while (current_ + 1 < count && lyrics_->sentences[static_cast<size_t>(current_ + 1)].start <= currentTime_) {
    ++current_;
    moved = true;
  }
  if (moved) {
    nextUnsung_ = lyrics_->sentences[static_cast<size_t>(current_)].first;
    sungBytes_ = 0;
  }
  return moved;
}

bool TLyricViewer::SingDueFragments() {
  if (lyrics_ == nullptr || current_ < 0 || current_ >= static_cast<int>(lyrics_->sentences.size())) return false;
  const int last = lyrics_->sentences[static_cast<size_t>(current_)].last;
  const size_t before = sungBytes_;
  // Each fragment is taken once: a sentence costs its fragments in all,
  // however many events come meanwhile.
  for (; nextUnsung_ <= last && lyrics_->fragments[static_cast<size_t>(nextUnsung_)].time <= currentTime_;
       ++nextUnsung_)
    sungBytes_ += lyrics_->fragments[static_cast<size_t>(nextUnsung_)].text.size();
  return sungBytes_ != before;
}

void TLyricViewer::PrepareCanvas() {
  TCanvas* canvas = paintBox_->Canvas();
  canvas->SetFont(paintBox_->Font());
  canvas->Font()->SetStyle(canvas->Font()->Style() << fsBold);
  canvas->Brush()->SetStyle(bsClear);
}

void TLyricViewer::ShowIn(const std::string& text) {
  paintBox_->Canvas()->Font()->SetCharset(ShownCharset(text, paintBox_->Font()->Charset()));
}

int TLyricViewer::SungWidth(const std::string& current, size_t sungBytes) {
  // Measured in the character set the whole line shows in.
  ShowIn(current);
  return paintBox_->Canvas()->TextWidth(current.substr(0, std::min(sungBytes, current.size())));
}

int TLyricViewer::DrawnWidth(const std::string& text) {
  if (text.empty()) return 0;
  ShowIn(text);
  // The unsung part is clipped one pixel past the row's right edge.
  return std::min(paintBox_->Canvas()->TextWidth(text + kEraseMargin), currentRow_.Width() + 1);
}

void TLyricViewer::InvalidateRow(const TRect& row, int width) {
  if (paintBox_ == nullptr || paintBox_->Parent() == nullptr || width <= 0) return;
  TRect r = Rect(row.Left, row.Top, row.Left + width, row.Bottom);
  r = Rect(r.Left + paintBox_->Left(), r.Top + paintBox_->Top(), r.Right + paintBox_->Left(),
           r.Bottom + paintBox_->Top());
  InvalidateRect(paintBox_->Parent()->Handle(), &r, erase_);
}

void TLyricViewer::EraseRow(const TRect& row, int& drawnWidth) {
  InvalidateRow(row, drawnWidth);
  // The repaint draws the row anew from here on.
  drawnWidth = 0;
}

void TLyricViewer::Paint(bool full) {
  if (paintBox_ == nullptr) return;
  std::string current = SentenceText(current_);
  std::string next = SentenceText(current_ + 1);
  size_t sung = std::min(sungBytes_, current.size());
  const int count = lyrics_ != nullptr ? static_cast<int>(lyrics_->sentences.size()) : 0;
  if (current_ + 1 < count && lyrics_->sentences[static_cast<size_t>(current_ + 1)].start >= currentTime_ + kLookAheadMs)
    next.clear();
  if (current_ >= 0 && current_ < count && currentTime_ >= lyrics_->sentences[static_cast<size_t>(current_)].end + kHoldMs) {
    current.clear();
    sung = 0;
  }
  const bool nextChanged = next != drawnNext_;
  const bool currentChanged = current != drawnCurrent_;
  // Text drawn over other text leaves both: a row whose text changed, or
  // whose sung part went back (a line that repeats the one before), is
  // erased as far as it was drawn and drawn anew.
  if (nextChanged) EraseRow(nextRow_, nextDrawnWidth_);
  if (currentChanged || sung < drawnSungBytes_) EraseRow(currentRow_, currentDrawnWidth_);
  drawnNext_ = next;
  drawnCurrent_ = current;
  drawnSungBytes_ = sung;

  PrepareCanvas();
  if (full || currentDirty_ || nextChanged) DrawNext(next);
  const bool sungPart = full || sungDirty_ || currentChanged;
  const bool unsungPart = full || currentDirty_ || currentChanged;
  if (!current.empty() && (sungPart || unsungPart)) DrawCurrent(current, sung, sungPart, unsungPart);
  currentDirty_ = false;
  sungDirty_ = false;
}

void TLyricViewer::DrawNext(const std::string& next) {
  if (next.empty()) return;
  TCanvas* canvas = paintBox_->Canvas();
  canvas->Font()->SetColor(unsungColor_);
  ShowIn(next);
  canvas->TextRect(nextRow_, nextRow_.Left, nextRow_.Top, next);
  nextDrawnWidth_ = std::max(nextDrawnWidth_, DrawnWidth(next));
}

// Both parts draw the whole text, each clipped to its side of the end of
// the sung part, so every character stands where the whole line puts it.
void TLyricViewer::DrawCurrent(const std::string& current, size_t sungBytes, bool sungPart, bool unsungPart) {
  TCanvas* canvas = paintBox_->Canvas();
  const int sungRight = currentRow_.Left + SungWidth(current, sungBytes);
  if (sungPart && sungRight > currentRow_.Left) {
    canvas->Font()->SetColor(sungColor_);
    canvas->TextRect(Rect(currentRow_.Left, currentRow_.Top, sungRight, currentRow_.Bottom), currentRow_.Left,
                     currentRow_.Top, current);
  }
  if (unsungPart) {
    canvas->Font()->SetColor(unsungColor_);
    canvas->TextRect(Rect(sungRight, currentRow_.Top, currentRow_.Right + 1, currentRow_.Bottom), currentRow_.Left,
                     currentRow_.Top, current);
  }
  currentDrawnWidth_ = std::max(currentDrawnWidth_, DrawnWidth(current));
}

bool TLyricViewer::IsInSentence() const {
  if (lyrics_ == nullptr || current_ < 0 || current_ >= static_cast<int>(lyrics_->sentences.size())) return false;
  const TLyricSentence& s = lyrics_->sentences[static_cast<size_t>(current_)];
  return s.start <= currentTime_ && currentTime_ <= s.end + kHoldMs;
}
