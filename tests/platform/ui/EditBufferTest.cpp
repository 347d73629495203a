// The edit buffer on its own: typing, deleting, moving by characters and
// words, the length limit and undo, in one-byte and two-byte texts.
#include "platform/ui/EditBuffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/gfx/GraphicsObjects.h"

namespace {

// Big5: two characters whose second byte is an ASCII letter or a backslash,
// the bytes a careless walk would take for characters of their own.
const std::string kZhong = "\xA4\xA4";  // 中
const std::string kXu = "\xB3\x5C";     // 許
const std::string kGong = "\xA5\x5C";   // 功

// A step of the caret: where it lands from a position.
struct Move {
  int from;
  int (TEditBuffer::*move)(int) const;
  int to;
};

struct Case {
  const char* name;
  uint8_t charset;
  std::string text;
  int anchor, caret;
  int maxLength;
  std::function<bool(TEditBuffer&)> edit;
  bool changed;
  std::string expected;
  int expectedAnchor, expectedCaret;
};

TEST(EditBufferTest, EditsAsATable) {
  const uint8_t ansi = ANSI_CHARSET, big5 = CHINESEBIG5_CHARSET;
  const Case cases[] = {
      {"type at the caret", ansi, "held", 2, 2, 0, [](auto& b) { return b.Type("x"); }, true, "hexld", 3, 3},
      {"type over a selection", ansi, "hello", 1, 4, 0, [](auto& b) { return b.Type("a"); }, true, "hao", 2, 2},
      {"backspace", ansi, "caf\xE9", 4, 4, 0, [](auto& b) { return b.DeleteBack(); }, true, "caf", 3, 3},
      {"backspace at the start", ansi, "abc", 0, 0, 0, [](auto& b) { return b.DeleteBack(); }, false, "abc", 0, 0},
      {"delete at the end", ansi, "abc", 3, 3, 0, [](auto& b) { return b.DeleteForward(); }, false, "abc", 3, 3},
      {"delete a backward selection", ansi, "abcdef", 5, 1, 0, [](auto& b) { return b.DeleteForward(); }, true, "af", 1, 1},
      {"paste cut to the limit", ansi, "ab", 2, 2, 5, [](auto& b) { return b.Replace("cdefg"); }, true, "abcde", 5, 5},
      {"type at the limit", ansi, "abcde", 5, 5, 5, [](auto& b) { return b.Type("f"); }, false, "abcde", 5, 5},
      {"type over a selection at the limit", ansi, "abcde", 1, 3, 5, [](auto& b) { return b.Type("xyz"); }, true, "axyde", 3, 3},
      {"a text set longer than the limit only shrinks", ansi, "abcdefg", 7, 7, 5, [](auto& b) { return b.DeleteBack(); }, true, "abcdef", 6, 6},
      {"big5 backspace takes both bytes", big5, "a" + kXu, 3, 3, 0, [](auto& b) { return b.DeleteBack(); }, true, "a", 1, 1},
      {"big5 delete takes both bytes", big5, kGong + "b", 0, 0, 0, [](auto& b) { return b.DeleteForward(); }, true, "b", 0, 0},
      {"big5 two-byte character at the limit stays out", big5, "abc", 3, 3, 4, [](auto& b) { return b.Type(kZhong); }, false, "abc", 3, 3},
      {"big5 two-byte character just fits", big5, "ab", 2, 2, 4, [](auto& b) { return b.Type(kZhong); }, true, "ab" + kZhong, 4, 4},
      {"big5 paste cut between characters", big5, "", 0, 0, 5, [](auto& b) { return b.Replace(kZhong + kXu + kGong); }, true, kZhong + kXu, 4, 4},
      {"big5 lone lead byte is dropped", big5, "b", 0, 0, 0, [](auto& b) { return b.Type("a\xA4"); }, true, "ab", 1, 1},
      {"cp1252 high letters are single bytes at the limit", ansi, "abc", 3, 3, 4, [](auto& b) { return b.Type("\xE9\xE8"); }, true, "abc\xE9", 4, 4},
  };
  for (const Case& c : cases) {
    TEditBuffer b(c.charset);
    b.SetText(c.text);
    b.SetMaxLength(c.maxLength);
    b.Select(c.anchor, 0);
    b.MoveTo(c.caret, true);
    EXPECT_EQ(c.edit(b), c.changed) << c.name;
    EXPECT_EQ(b.Text(), c.expected) << c.name;
    EXPECT_EQ(b.Anchor(), c.expectedAnchor) << c.name;
    EXPECT_EQ(b.Caret(), c.expectedCaret) << c.name;
  }
}

TEST(EditBufferTest, PositionsFallBetweenCharacters) {
  TEditBuffer b(CHINESEBIG5_CHARSET);
  b.SetText("a" + kXu + kGong + "z");  // a 許 功 z: starts at 0, 1, 3, 5, end 6
  const Move moves[] = {
      {0, &TEditBuffer::NextChar, 1}, {1, &TEditBuffer::NextChar, 3}, {2, &TEditBuffer::NextChar, 3},
      {4, &TEditBuffer::NextChar, 5}, {6, &TEditBuffer::NextChar, 6}, {5, &TEditBuffer::PrevChar, 3},
      {3, &TEditBuffer::PrevChar, 1}, {0, &TEditBuffer::PrevChar, 0}, {2, &TEditBuffer::Snap, 1},
      {4, &TEditBuffer::Snap, 3},     {99, &TEditBuffer::Snap, 6},    {-3, &TEditBuffer::Snap, 0},
  };
  for (const Move& m : moves) EXPECT_EQ((b.*m.move)(m.from), m.to) << "from " << m.from;
  b.Select(2, 2);  // both ends inside characters
  EXPECT_EQ(b.SelStart(), 1);
  EXPECT_EQ(b.SelText(), kXu);
  // A font of a one-byte set reads the same bytes as single characters.
  b.SetCharset(ANSI_CHARSET);
  b.Select(2, 1);
  EXPECT_EQ(b.SelStart(), 2);
}

TEST(EditBufferTest, WordsAreRunsBetweenSpaces) {
  TEditBuffer b;
  b.SetText("one  two-three four");
  const Move moves[] = {
      {0, &TEditBuffer::NextWord, 5},  {1, &TEditBuffer::NextWord, 5},   {5, &TEditBuffer::NextWord, 15},
      {15, &TEditBuffer::NextWord, 19}, {19, &TEditBuffer::PrevWord, 15}, {15, &TEditBuffer::PrevWord, 5},
      {4, &TEditBuffer::PrevWord, 0},  {0, &TEditBuffer::PrevWord, 0},
  };
  for (const Move& m : moves) EXPECT_EQ((b.*m.move)(m.from), m.to) << "from " << m.from;
  EXPECT_EQ(b.WordAt(7), (std::pair<int, int>{5, 14}));
  EXPECT_EQ(b.WordAt(3), (std::pair<int, int>{3, 5}));  // the spaces between
  EXPECT_EQ(b.WordAt(19), (std::pair<int, int>{15, 19}));
  TEditBuffer empty;
  EXPECT_EQ(empty.WordAt(0), (std::pair<int, int>{0, 0}));
}

TEST(EditBufferTest, UndoTakesBackARunOfTypingAndRedoesOnTheSecondTime) {
  TEditBuffer b;
  b.SetText("ab");
  EXPECT_FALSE(b.Undo());
  b.MoveTo(2, false);
  b.Type("c");
  b.Type("d");
  EXPECT_EQ(b.Text(), "abcd");
  EXPECT_TRUE(b.Undo());
  EXPECT_EQ(b.Text(), "ab");
  EXPECT_EQ(b.Caret(), 2);
  EXPECT_TRUE(b.Undo());
  EXPECT_EQ(b.Text(), "abcd");

  // A caret move ends the run: only what followed it goes back.
  b.MoveTo(0, false);
  b.Type("x");
  b.Type("y");
  b.MoveTo(4, false);
  b.Type("z");
  ASSERT_EQ(b.Text(), "xyabzcd");
  b.Undo();
  EXPECT_EQ(b.Text(), "xyabcd");

  // A deletion is a step of its own, and so is a paste.
  b.DeleteBack();
  b.Replace("QQ");
  b.Undo();
  EXPECT_EQ(b.Text(), "xyacd");
  // Setting the text forgets the step.
  b.SetText("new");
  EXPECT_FALSE(b.Undo());
  EXPECT_EQ(b.Text(), "new");
}

}  // namespace
