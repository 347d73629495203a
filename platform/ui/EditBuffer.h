// The text of a one-line edit with its caret, selection and one step of undo,
// kept apart from drawing and input so that editing can be checked on its
// own.
//
// The text is 8-bit, in a font's character set. Positions are byte offsets
// and always fall between characters: the caret, the selection, deletions
// and the length limit never split a two-byte character (Big5, GBK,
// Shift-JIS, ...).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

class TEditBuffer {
 public:
  explicit TEditBuffer(uint8_t charset = 1) : charset_(charset) {}

  const std::string& Text() const { return text_; }
  // Replaces the whole text, as a program does: the caret goes to the start
  // and there is nothing left to undo. The length limit does not cut it.
  void SetText(const std::string& text);

  uint8_t Charset() const { return charset_; }
  void SetCharset(uint8_t charset);

  // The most bytes the user can make the text hold; 0 for no limit.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int bytes) { maxLength_ = bytes < 0 ? 0 : bytes; }

  // ---- caret and selection: the selection runs from the anchor to the caret
  int Caret() const { return caret_; }
  int Anchor() const { return anchor_; }
  int SelStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
  int SelLength() const { return caret_ < anchor_ ? anchor_ - caret_ : caret_ - anchor_; }
  bool HasSelection() const { return caret_ != anchor_; }
  std::string SelText() const { return text_.substr(size_t(SelStart()), size_t(SelLength())); }
  // Selects length bytes from start (both kept inside the text and on
  // character starts); the caret ends at the far end.
  void Select(int start, int length);
  void SelectAll() { Select(0, int(text_.size())); }
  // Moves the caret; with extend the anchor stays, so the selection grows or
  // shrinks, without it the selection collapses onto the caret.
  void MoveTo(int pos, bool extend);

  // ---- where characters and words are
  int Snap(int pos) const;  // the character start at or before pos
  int NextChar(int pos) const;
  int PrevChar(int pos) const;
  // The start of the next word, or the end of the text.
  int NextWord(int pos) const;
  // The start of the word before pos (or the one pos is inside).
  int PrevWord(int pos) const;
  // The run of word characters (or of spaces) that holds pos, [first, second).
  std::pair<int, int> WordAt(int pos) const;

  // ---- changes; each returns whether the text changed
  // Typed characters replace the selection; a run of typing without caret
  // moves in between is one step to undo.
  bool Type(const std::string& chars);
  // Replaces the selection (pasting, a program's SelText); one step to undo.
  bool Replace(const std::string& text);
  // The selection, or else the character before (DeleteBack) or after the
  // caret.
  bool DeleteBack();
  bool DeleteForward();
  // Goes back to the text before the last change; a second undo redoes it.
  // False when there is nothing to undo.
  bool Undo();

 private:
  struct TState {
    std::string text;
    int caret = 0, anchor = 0;
  };
  enum class TLastChange { None, Typing, Other };

  bool ReplaceRange(int from, int to, const std::string& inserted, TLastChange kind);
  // The longest start of s that is whole characters and at most room bytes.
  std::string WholeChars(const std::string& s, size_t room) const;
  int CharLength(const std::string& s, size_t at) const;
  bool IsSpaceAt(int pos) const;

  std::string text_;
  uint8_t charset_;
  int maxLength_ = 0;
  int caret_ = 0, anchor_ = 0;
  bool canUndo_ = false;
  TState undo_;
  TLastChange last_ = TLastChange::None;
};
