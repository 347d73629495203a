/*
 * Implements the edit buffer. Every change goes through ReplaceRange, which cuts the inserted text
 * to the length limit in whole characters, saves the previous state for undo unless a typing run
 * continues, and leaves caret and anchor together after the insert. Positions are put on character
 * starts by Snap, which walks from the start of the text, so NextChar, PrevChar and the word
 * finders each scan the text up to the position. Caret and selection setters end the typing run,
 * so a move between keystrokes starts a new undo step.
 */
#include "platform/ui/EditBuffer.h"

#include <algorithm>

#include "platform/gfx/Charsets.h"

void TEditBuffer::SetText(const std::string& text) {
  text_ = text;
  caret_ = anchor_ = 0;
  canUndo_ = false;
  undo_ = {};
  last_ = TLastChange::None;
}

void TEditBuffer::SetCharset(uint8_t charset) {
  charset_ = charset;
  // A new character set can change which bytes are lead bytes, so a position that was between
  // characters may now sit inside one; Snap moves it back to a start.
  caret_ = Snap(caret_);
  anchor_ = Snap(anchor_);
}

// ---- caret and selection ----------------------------------------------------------

void TEditBuffer::Select(int start, int length) {
  start = std::clamp(start, 0, int(text_.size()));
  // The end is clamped between start and the end of the text: on "abcdef", Select(3, -2) gives an
  // empty selection at 3 and Select(4, 10) selects 4 to 6.
  const int end = std::clamp(start + std::max(length, 0), start, int(text_.size()));
  anchor_ = Snap(start);
  caret_ = Snap(end);
  last_ = TLastChange::None;
}

void TEditBuffer::MoveTo(int pos, bool extend) {
  caret_ = Snap(pos);
  if (!extend) anchor_ = caret_;
  last_ = TLastChange::None;
}

// ---- characters and words -------------------------------------------------------------

int TEditBuffer::CharLength(const std::string& s, size_t at) const {
  // A lead byte that is the last byte of s counts as one byte, so nothing is read past the end.
  return IsLeadByte(charset_, static_cast<uint8_t>(s[at])) && at + 1 < s.size() ? 2 : 1;
}

int TEditBuffer::Snap(int pos) const {
  pos = std::clamp(pos, 0, int(text_.size()));
  // Trail bytes of the double-byte sets look like lead bytes, so character
  // starts can only be found by walking from the beginning.
  int at = 0;
  while (at < pos) {
    const int next = at + CharLength(text_, size_t(at));
    // pos inside a two-byte character: with one at 4..5, pos 5 gives next 6, which is past 5, so 4
    // is returned.
    if (next > pos) return at;
    at = next;
  }
  return at;
}

int TEditBuffer::NextChar(int pos) const {
  const int at = Snap(pos);
  return at >= int(text_.size()) ? at : at + CharLength(text_, size_t(at));
}

int TEditBuffer::PrevChar(int pos) const {
  const int at = Snap(pos);
  // Snap(at - 1) finds the start of the character that ends at at, one or two bytes back.
  return at == 0 ? 0 : Snap(at - 1);
}

bool TEditBuffer::IsSpaceAt(int pos) const {
  // Callers keep pos below the text's size. Only space and tab separate words, so punctuation is
  // part of a word.
  const char c = text_[size_t(pos)];
  return c == ' ' || c == '\t';
}

int TEditBuffer::NextWord(int pos) const {
  const int end = int(text_.size());
  int at = Snap(pos);
  while (at < end && !IsSpaceAt(at)) at = NextChar(at);
  while (at < end && IsSpaceAt(at)) at = NextChar(at);
  // In "ab  cd" from 0: the first loop skips "ab" to 2, the second skips the spaces to 4, the
  // start of "cd".
  return at;
}

int TEditBuffer::PrevWord(int pos) const {
  int at = Snap(pos);
  while (at > 0 && IsSpaceAt(PrevChar(at))) at = PrevChar(at);
  while (at > 0 && !IsSpaceAt(PrevChar(at))) at = PrevChar(at);
  // In "ab  cd" from 4: the first loop skips the spaces back to 2, the second skips "ab" back to
  // 0.
  return at;
}

std::pair<int, int> TEditBuffer::WordAt(int pos) const {
  if (text_.empty()) return {0, 0};
  int at = Snap(pos);
  // At the end of the text the last character is used, so a position past it still picks the last
  // run.
  if (at == int(text_.size())) at = PrevChar(at);
  const bool space = IsSpaceAt(at);
  int first = at;
  while (first > 0 && IsSpaceAt(PrevChar(first)) == space) first = PrevChar(first);
  int last = at;
  while (last < int(text_.size()) && IsSpaceAt(last) == space) last = NextChar(last);
  return {first, last};
}

// ---- changes ----------------------------------------------------------------------------

bool TEditBuffer::Type(const std::string& chars) {
  return ReplaceRange(SelStart(), SelStart() + SelLength(), chars, TLastChange::Typing);
}

bool TEditBuffer::Replace(const std::string& text) {
  return ReplaceRange(SelStart(), SelStart() + SelLength(), text, TLastChange::Other);
}

bool TEditBuffer::DeleteBack() {
  if (HasSelection()) return Replace("");
  return ReplaceRange(PrevChar(caret_), caret_, "", TLastChange::Other);
}

bool TEditBuffer::DeleteForward() {
  if (HasSelection()) return Replace("");
  return ReplaceRange(caret_, NextChar(caret_), "", TLastChange::Other);
}

bool TEditBuffer::Undo() {
  if (!canUndo_) return false;
  TState current{text_, caret_, anchor_};
  text_ = std::move(undo_.text);
  caret_ = undo_.caret;
  anchor_ = undo_.anchor;
  undo_ = std::move(current);
  last_ = TLastChange::None;
  return true;
}

std::string TEditBuffer::WholeChars(const std::string& s, size_t room) const {
  size_t at = 0;
  while (at < s.size()) {
    const size_t length = size_t(CharLength(s, at));
    // A lead byte with nothing after it would swallow the next byte of the
    // text into a character it never belonged to.
    if (length == 1 && IsLeadByte(charset_, static_cast<uint8_t>(s[at]))) break;
    if (at + length > room) break;
    at += length;
  }
  return s.substr(0, at);
}

bool TEditBuffer::ReplaceRange(int from, int to, const std::string& inserted, TLastChange kind) {
  size_t room = std::string::npos;
  if (maxLength_ > 0) {
    const int kept = int(text_.size()) - (to - from);
    // room is what the limit leaves once the replaced range is gone: limit 10, text 8 bytes,
    // replacing 2 keeps 6 and leaves 4. A text already over the limit gives 0.
    room = size_t(std::max(maxLength_ - kept, 0));
  }
  const std::string fitted = WholeChars(inserted, room);
  // Nothing fits and nothing would be removed: no change, and no undo state is taken, so the
  // earlier undo step survives.
  if (fitted.empty() && from == to) return false;
  // A run continues only when the last change was typing, nothing is selected and the insert is at
  // the caret; the saved state then stays the one from before the run began.
  const bool continuesTyping = kind == TLastChange::Typing && last_ == TLastChange::Typing &&
                               from == to && from == caret_;
  if (!continuesTyping) {
    undo_ = TState{text_, caret_, anchor_};
    canUndo_ = true;
  }
  text_.replace(size_t(from), size_t(to - from), fitted);
  caret_ = anchor_ = from + int(fitted.size());
  last_ = kind;
  return true;
}
