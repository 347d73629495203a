/*
 * Tests the string and number helpers. It covers trimming and case handling limited to ASCII,
 * CompareText against CompareStr, and integer parsing in decimal and hex with exact 32-bit bounds.
 * It also covers float parsing and printing with a decimal point in any locale, printf-style
 * Format of any length, and the StringReplace flags. Each parsing case goes through both the Try
 * form and the default-returning form so the two cannot disagree.
 */
#include "platform/core/SysUtils.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "platform/core/Exceptions.h"

TEST(SysUtils, TrimRemovesBlanksAndControlCharactersOnly) {
  // Every byte at or below space is trimmed, control bytes \x01 and \x1f included.
  EXPECT_EQ(Trim(" \t\r\n abc \x01\x1f "), "abc");
  EXPECT_EQ(Trim(" a b "), "a b");
  EXPECT_EQ(TrimLeft("  a  "), "a  ");
  EXPECT_EQ(TrimRight("  a  "), "  a");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim("\xa0x\xa0"), "\xa0x\xa0") << "bytes above 127 are text, not blanks";
}

TEST(SysUtils, CaseFoldingAndComparisonAreAsciiOnly) {
  // Only ASCII letters change case; \xe9 and \xc9 pass through as they are.
  EXPECT_EQ(UpperCase("abc\xe9z"), "ABC\xe9Z");
  EXPECT_EQ(LowerCase("ABC\xc9Z"), "abc\xc9z");
  EXPECT_TRUE(SameText("Skin.INI", "skin.ini"));
  EXPECT_FALSE(SameText("\xe9", "\xc9"));
  EXPECT_FALSE(SameText("ab", "abc"));

  struct Case { const char* a; const char* b; int text; int str; };
  // text is the expected CompareText sign and str the CompareStr sign, each also checked with its
  // arguments swapped and the sign flipped; "\xff" beats "a" in both, so bytes compare unsigned.
  const Case cases[] = {
      {"abc", "ABC", 0, 1},   {"a", "b", -1, -1},   {"B", "a", 1, -1},
      {"ab", "abc", -1, -1},  {"", "", 0, 0},       {"\xff", "a", 1, 1},
      {"_", "a", 1, -1},  // ignoring case compares upper-cased: '_' comes after the letters
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareText(c.a, c.b), c.text) << c.a << " vs " << c.b;
    EXPECT_EQ(CompareText(c.b, c.a), -c.text) << c.b << " vs " << c.a;
    EXPECT_EQ(CompareStr(c.a, c.b), c.str) << c.a << " vs " << c.b;
  }
}

TEST(SysUtils, IntegerTextsInAllAcceptedAndRefusedForms) {
  struct Case { const char* text; bool ok; int value; };
  // Decimal text is bounded to the int range, so 2147483648 fails. Hex fills all 32 bits, so
  // $FFFFFFFF is -1, while $100000000 needs 33 and is refused. Blanks, trailing letters and empty
  // digits all fail.
  const Case cases[] = {
      {"0", true, 0},
      {"42", true, 42},
      {"+42", true, 42},
      {"-42", true, -42},
      {"007", true, 7},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, std::numeric_limits<int>::min()},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"99999999999999999999", false, 0},
      {"$1F", true, 31},
      {"0x1f", true, 31},
      {"0X1F", true, 31},
      {"-$10", true, -16},
      {"$FFFFFFFF", true, -1},
      {"$100000000", false, 0},
      {"$", false, 0},
      {"0x", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {" 1", false, 0},
      {"1 ", false, 0},
      {"1a", false, 0},
      {"1.0", false, 0},
      {"$G", false, 0},
      {"--1", false, 0},
  };
  for (const Case& c : cases) {
    // The sentinel value lets the check run only when parsing succeeds.
    int value = 12345;
    EXPECT_EQ(TryStrToInt(c.text, value), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
    EXPECT_EQ(StrToIntDef(c.text, -7), c.ok ? c.value : -7) << '"' << c.text << '"';
  }
}

TEST(SysUtils, StrToIntRaisesWithTheOffendingText) {
  EXPECT_EQ(StrToInt("-12"), -12);
  try {
    StrToInt("12x");
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    // The message quotes the offending text in single quotes.
    EXPECT_EQ(e.Message(), "'12x' is not a valid integer value");
  }
}

TEST(SysUtils, IntToStrAndIntToHex) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-2147483648LL), "-2147483648");
  EXPECT_EQ(IntToStr(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(IntToHex(255, 4), "00FF");
  // The width is a minimum: digits past it are never cut, so ABCDE prints in full.
  EXPECT_EQ(IntToHex(0xABCDE, 2), "ABCDE");
  // A negative int prints as its 32-bit two's complement; the int64 overload prints 64 bits.
  EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFF");
  EXPECT_EQ(IntToHex(int64_t{-1}, 2), "FFFFFFFFFFFFFFFF");
}

TEST(SysUtils, FloatTextsUseAPointWhateverTheLocale) {
  // A locale with a decimal comma must change nothing (when the machine has one).
  const char* old = std::setlocale(LC_ALL, nullptr);
  std::string saved = old ? old : "C";
  // Tries two decimal-comma locales; if neither exists, the cases still run in the current locale.
  bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");

  struct Case { const char* text; bool ok; double value; };
  const Case cases[] = {
      {"1.5", true, 1.5},   {"-0.25", true, -0.25}, {"+3", true, 3},     {".5", true, 0.5},
      {"5.", true, 5},      {"1e3", true, 1000},    {"2.5E-2", true, 0.025}, {" 7 ", true, 7},
      {"1,5", false, 0},    {"", false, 0},         {"e3", false, 0},    {"1e", false, 0},
      {"inf", false, 0},    {"nan", false, 0},      {"0x10", false, 0},  {"1.2.3", false, 0},
      {"1e999", false, 0},  {".", false, 0},
  };
  for (const Case& c : cases) {
    double value = 0;
    EXPECT_EQ(TryStrToFloat(c.text, value), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_DOUBLE_EQ(value, c.value) << '"' << c.text << '"';
    }
    EXPECT_DOUBLE_EQ(StrToFloatDef(c.text, -9.5), c.ok ? c.value : -9.5) << '"' << c.text << '"';
  }
  EXPECT_EQ(FloatToStr(0.1), "0.1");
  EXPECT_EQ(FloatToStr(42), "42");
  EXPECT_EQ(FloatToStr(-1.25), "-1.25");
  // Very large and very small values switch to exponent form with a capital E and no padded
  // exponent.
  EXPECT_EQ(FloatToStr(1e20), "1E20");
  EXPECT_EQ(FloatToStr(1.5e-7), "1.5E-7");
  // One third prints with 15 significant digits.
  EXPECT_EQ(FloatToStr(1.0 / 3), "0.333333333333333");
  double back = 0;
  ASSERT_TRUE(TryStrToFloat(FloatToStr(123.456), back));
  EXPECT_DOUBLE_EQ(back, 123.456);

  // Restores the saved locale so later tests are unaffected.
  std::setlocale(LC_ALL, saved.c_str());
  if (!comma) GTEST_LOG_(INFO) << "no decimal-comma locale here; checked in the C locale only";
}

TEST(SysUtils, FormatGrowsPastAnyBuffer) {
  EXPECT_EQ(Format("Error #%d : %s", 1002, "bad header"), "Error #1002 : bad header");
  EXPECT_EQ(Format("%05d.tmp", 7), "00007.tmp");
  EXPECT_EQ(Format("%02d:%02d", 3, 5), "03:05");
  std::string long_text(10000, 'x');
  // 10000 characters is longer than a fixed buffer would hold, so Format must size its output to
  // the result.
  std::string formatted = Format("<%s|%d>", long_text.c_str(), 12);
  EXPECT_EQ(formatted, "<" + long_text + "|12>");
}

TEST(SysUtils, StringReplaceFirstOrAllWithOrWithoutCase) {
  EXPECT_EQ(StringReplace("a\\r\\nb\\r\\nc", "\\r\\n", "\r\n", rfReplaceAll), "a\r\nb\r\nc");
  EXPECT_EQ(StringReplace("R&B & soul", "&", "&&", rfReplaceAll), "R&&B && soul");
  EXPECT_EQ(StringReplace("aXa", "a", "b", 0), "bXa");
  EXPECT_EQ(StringReplace("aXA", "a", "b", rfReplaceAll), "bXA");
  EXPECT_EQ(StringReplace("aXA", "a", "b", rfReplaceAll | rfIgnoreCase), "bXb");
  EXPECT_EQ(StringReplace("aaa", "a", "aa", rfReplaceAll), "aaaaaa") << "replacements are not searched again";
  // An empty search pattern leaves the text unchanged.
  EXPECT_EQ(StringReplace("abc", "", "x", rfReplaceAll), "abc");
}
