#include "singing/LyricViewer.h"

#include <algorithm>

#include "engine/Charsets.h"
#include "engine/LyricManager.h"
#include "engine/MidiFile.h"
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

TLyricViewer::TLyricViewer(TPaintBox* paintBox, const TLyricManager* lyrics, const TMidiFile* file)
    : paintBox_(paintBox), lyrics_(lyrics), file_(file) {
  // The rows fit the box as it is now; the screen lays them out again when
  // it resizes.
  Layout();
  Reset();
}

void TLyricViewer::Reset() {
  sung_.clear();
  sungWidth_ = 0;
  lastAdvance_ = 0;
  currentTime_ = 0;
  current_ = -1;
  currentDirty_ = true;
  sungDirty_ = false;
  if (paintBox_ != nullptr) paintBox_->Invalidate();
}

void TLyricViewer::Layout() {
  const int width = paintBox_ != nullptr ? paintBox_->ClientWidth() : 0;
  previousRow_ = Rect(0, kRowsTop, width, kRowsTop);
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

void TLyricViewer::OnEvent(const TORMidiEvent& event) {
  currentTime_ = event.Time;
  const int old = current_;
  const bool stepped = Advance(event);
  std::string text;
  // Once the sung text is wider than the row, more of it could not be seen.
  const bool appended = LyricText(event, text) && !text.empty() && sungWidth_ <= currentRow_.Width();
  if (appended) {
    text = std::string(Showable(text));
    sung_ += text;
    sungWidth_ += TextWidth(text);
  }

  if (stepped) {
    InvalidateSteppedRows(old);
  } else if (appended) {
    InvalidateRow(currentRow_, sungWidth_);
  }
  currentDirty_ = currentDirty_ || stepped;
  sungDirty_ = sungDirty_ || appended;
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
    sung_.clear();
    sungWidth_ = 0;
    moved = true;
  }
  return moved;
}

bool TLyricViewer::LyricText(const TORMidiEvent& event, std::string& text) const {
  if (file_ == nullptr || lyrics_ == nullptr || event.Track != file_->LyricTrack) return false;
  const uint8_t wanted = file_->LyricKind == 1 ? kMetaLyric : kMetaText;
  if (!event.IsMetaOfType(wanted)) return false;
  std::string raw;
  event.Meta->GetText(raw);
  // The lyric model leaves these out of its sentences; skipped here too, the
  // sung text stays the beginning of the sentence text.
  if (!raw.empty() && raw[0] == '%') return false;
  text = CleanLyricText(raw, lyrics_->Charset());
  if (lyrics_->mode == TLyricManager::lmWord) text = AppendWordSpace(text, lyrics_->Charset());
  return true;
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

int TLyricViewer::TextWidth(const std::string& text) {
  if (paintBox_ == nullptr) return 0;
  PrepareCanvas();
  ShowIn(text);
  return paintBox_->Canvas()->TextWidth(text);
}

void TLyricViewer::InvalidateRow(const TRect& row, int width) {
  if (paintBox_ == nullptr || paintBox_->Parent() == nullptr) return;
  TRect r = Rect(row.Left, row.Top, row.Left + width, row.Bottom);
  r = Rect(r.Left + paintBox_->Left(), r.Top + paintBox_->Top(), r.Right + paintBox_->Left(),
           r.Bottom + paintBox_->Top());
  InvalidateRect(paintBox_->Parent()->Handle(), &r, erase_);
}

void TLyricViewer::InvalidateSteppedRows(int old) {
  // The texts the rows may still show: the sentence before the old one, the
  // old one and the one after it.
  InvalidateRow(previousRow_, TextWidth(SentenceText(old - 1) + kEraseMargin));
  InvalidateRow(currentRow_, TextWidth(SentenceText(old) + kEraseMargin));
  InvalidateRow(nextRow_, TextWidth(SentenceText(old + 1) + kEraseMargin));
}

void TLyricViewer::Paint(bool full) {
  if (paintBox_ == nullptr) return;
  std::string current = SentenceText(current_);
  std::string next = SentenceText(current_ + 1);
  std::string sung = sung_;
  const int count = lyrics_ != nullptr ? static_cast<int>(lyrics_->sentences.size()) : 0;
  if (current_ + 1 < count && lyrics_->sentences[static_cast<size_t>(current_ + 1)].start >= currentTime_ + kLookAheadMs)
    next.clear();
  if (current_ >= 0 && current_ < count && currentTime_ >= lyrics_->sentences[static_cast<size_t>(current_)].end + kHoldMs) {
    current.clear();
    sung.clear();
  }
  const bool nextChanged = next != drawnNext_;
  const bool currentChanged = current != drawnCurrent_;
  drawnNext_ = next;
  drawnCurrent_ = current;

  PrepareCanvas();
  TCanvas* canvas = paintBox_->Canvas();
  if (full || currentDirty_ || nextChanged) {
    canvas->Font()->SetColor(unsungColor_);
    ShowIn(next);
    canvas->TextRect(nextRow_, nextRow_.Left, nextRow_.Top, next);
  }
  if (currentChanged && current.empty()) {
    // Nothing to draw: the parent repaints the row empty.
    InvalidateRow(currentRow_, currentRow_.Width());
  } else {
    ShowIn(sung);
    const int sungRight = currentRow_.Left + canvas->TextWidth(sung);
    if (full || sungDirty_ || currentChanged) {
      canvas->Font()->SetColor(sungColor_);
      canvas->TextRect(Rect(currentRow_.Left, currentRow_.Top, sungRight, currentRow_.Bottom), currentRow_.Left,
                       currentRow_.Top, sung);
    }
    if (full || currentDirty_ || currentChanged) {
      canvas->Font()->SetColor(unsungColor_);
      ShowIn(current);
      canvas->TextRect(Rect(sungRight, currentRow_.Top, currentRow_.Right + 1, currentRow_.Bottom), currentRow_.Left,
                       currentRow_.Top, current);
    }
  }
  currentDirty_ = false;
  sungDirty_ = false;
}

bool TLyricViewer::IsInSentence() const {
  if (lyrics_ == nullptr || current_ < 0 || current_ >= static_cast<int>(lyrics_->sentences.size())) return false;
  const TLyricSentence& s = lyrics_->sentences[static_cast<size_t>(current_)];
  return s.start <= currentTime_ && currentTime_ <= s.end + kHoldMs;
}
