// Tagged blocks: their byte layout, the header rules and how readers meet
// bad headers, short payloads, lengths of another size and, when asked, the
// tag of the other kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/catalogue/BlockStream.h"
#include "tests/engine/SongEntries.h"

using song_test::StreamOf;

namespace {

std::string BytesOf(TMemoryStream& stream) {
  return std::string(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

std::string Header(const std::string& tag, const std::string& length) {
  return "@" + std::string(7 - tag.size(), ' ') + tag + "[" + std::string(20 - length.size(), ' ') + length + "]";
}

}  // namespace

TEST(BlockStream, ByteLayouts) {
  TMemoryStream text, number, empty;
  EXPECT_TRUE(WriteStringBlock(text, "1.0"));
  EXPECT_EQ(BytesOf(text), "@    STR[" + std::string(19, ' ') + "3]1.0");
  EXPECT_TRUE(WriteValueBlock(number, int32_t{7}));
  EXPECT_EQ(BytesOf(number), "@    BIN[" + std::string(19, ' ') + "4]" + std::string("\x07\0\0\0", 4));
  WriteStringBlock(empty, "");
  EXPECT_EQ(BytesOf(empty), "@    STR[" + std::string(19, ' ') + "0]");
  EXPECT_EQ(FormatBlockHeader("TOOLONGTAG", 123456), "@TOOLONG[" + std::string(14, ' ') + "123456]");
  for (int64_t length : {int64_t{0}, int64_t{9}, int64_t{10}, int64_t{-1}, INT64_MAX, INT64_MIN}) {
    char printed[64];
    std::snprintf(printed, sizeof printed, "@%7s[%20lld]", "AB", static_cast<long long>(length));
    EXPECT_EQ(FormatBlockHeader("AB", length), printed);
  }

  empty.SetPosition(0);
  std::string read = "old";
  EXPECT_TRUE(ReadStringBlock(empty, read));
  EXPECT_EQ(read, "");
}

TEST(BlockStream, HeaderFields) {
  struct Case {
    const char* name;
    std::string header;
    bool ok;
    std::string tag;
    int64_t length;
  } cases[] = {
      {"a plain header", Header("STR", "12"), true, "STR", 12},
      {"a signed length", Header("BIN", "+12"), true, "BIN", 12},
      {"digits up to the first other character", "@    BIN[   12 34" + std::string(12, ' ') + "]", true, "BIN", 12},
      {"no digits", Header("BIN", "x"), true, "BIN", 0},
      {"a tag ended by a zero, blanks trimmed", std::string("@ AB\0XY\t[", 9) + std::string(19, ' ') + "1]", true, "AB", 1},
      {"a negative length", Header("STR", "-1"), false, "", 0},
      {"no '@'", "#" + Header("STR", "1").substr(1), false, "", 0},
      {"no '['", Header("STR", "1").replace(8, 1, " "), false, "", 0},
      {"no ']'", Header("STR", "1").replace(29, 1, " "), false, "", 0},
      {"too short", Header("STR", "1").substr(0, 29), false, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TMemoryStream stream = StreamOf(c.header + "payload");
    std::string tag = "before";
    int64_t length = -7;
    EXPECT_EQ(ReadBlockHeader(stream, tag, length), c.ok);
    EXPECT_EQ(tag, c.tag);
    EXPECT_EQ(length, c.length);
    EXPECT_EQ(stream.Position(), c.ok ? 30 : 0);
  }
}

TEST(BlockStream, ReadersOnBadAndShortBlocks) {
  // A bad header leaves the stream where the block began and the text as it was.
  TMemoryStream bad = StreamOf(Header("STR", "1").replace(8, 1, "(") + "x");
  std::string text = "kept";
  EXPECT_FALSE(ReadStringBlock(bad, text));
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(bad.Position(), 0);

  // A length beyond the end of the stream (even one that fills 20 digits) is
  // short: false, nothing set aside, the stream at its end.
  for (const char* length : {"10", "99999999999999999999"}) {
    SCOPED_TRACE(length);
    TMemoryStream cut = StreamOf(Header("STR", length) + "abc");
    EXPECT_FALSE(ReadStringBlock(cut, text));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(cut.Position(), cut.Size());
    cut.SetPosition(0);
    EXPECT_TRUE(SkipBlock(cut));
    EXPECT_EQ(cut.Position(), cut.Size());
    cut.SetPosition(0);
    TMemoryStream copy;
    EXPECT_THROW(CopyBlockToStream(cut, copy), EReadError);
  }
}

TEST(BlockStream, BinaryBlocksOfAnotherSizeAreSkipped) {
  TMemoryStream stream;
  const char sixteen[16] = "0123456789abcde";
  WriteBinaryBlock(stream, sixteen, 16);
  WriteValueBlock(stream, int32_t{-2});
  stream.SetPosition(0);
  int32_t value = 42;
  EXPECT_FALSE(ReadValueBlock(stream, value));
  EXPECT_EQ(value, 42);
  EXPECT_EQ(stream.Position(), 30 + 16);
  EXPECT_TRUE(ReadValueBlock(stream, value));
  EXPECT_EQ(value, -2);

  // No reader looks at the tag: a binary block reads as text.
  stream.SetPosition(0);
  std::string text;
  EXPECT_TRUE(ReadStringBlock(stream, text));
  EXPECT_EQ(text, std::string(sixteen, 16));
}

TEST(BlockStream, AReaderGivenTheOtherKindsTagRefusesIt) {
  // A text where a number is read, and a number where a text is read: each
  // refused, the stream back at the block's start and the value untouched.
  TMemoryStream text = StreamOf(Header("STR", "4") + "abcd");
  int32_t value = 42;
  EXPECT_FALSE(ReadValueBlock(text, value, "STR"));
  EXPECT_EQ(value, 42);
  EXPECT_EQ(text.Position(), 0);
  TMemoryStream number = StreamOf(Header("BIN", "4") + "abcd");
  std::string read = "kept";
  EXPECT_FALSE(ReadStringBlock(number, read, "BIN"));
  EXPECT_EQ(read, "kept");
  EXPECT_EQ(number.Position(), 0);
  // Of its own kind or with a damaged tag, the block reads.
  EXPECT_TRUE(ReadStringBlock(text, read, "BIN"));
  EXPECT_EQ(read, "abcd");
  TMemoryStream damaged = StreamOf(Header("BIX", "4") + std::string("\x07\0\0\0", 4));
  EXPECT_TRUE(ReadValueBlock(damaged, value, "STR"));
  EXPECT_EQ(value, 7);
}

TEST(BlockStream, SkipAndCopy) {
  TMemoryStream stream;
  WriteStringBlock(stream, "first");
  WriteStringBlock(stream, "");
  WriteStringBlock(stream, "third");
  stream.SetPosition(0);
  EXPECT_TRUE(SkipBlock(stream));
  TMemoryStream copy;
  EXPECT_TRUE(CopyBlockToStream(stream, copy));
  EXPECT_EQ(copy.Size(), 0);
  EXPECT_TRUE(CopyBlockToStream(stream, copy));
  EXPECT_EQ(BytesOf(copy), "third");
  EXPECT_FALSE(SkipBlock(stream));
  EXPECT_FALSE(CopyBlockToStream(stream, copy));
}
