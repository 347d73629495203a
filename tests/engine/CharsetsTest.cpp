#include <gtest/gtest.h>

#include "engine/song/Charsets.h"
#include "platform/gfx/GraphicsObjects.h"

TEST(Charsets, NamesIgnoreCaseAndUnknownOnesAreTheDefault) {
  struct Case { const char* name; int value; };
  for (const Case& c : {Case{"chinesebig5_charset", 136}, Case{"ANSI_CHARSET", 0}, Case{"Gb2312_Charset", 134},
                        Case{"OEM_CHARSET", 255}, Case{"SHIFTJIS_CHARSET", 128}, Case{"BIG5", 1}, Case{"", 1}})
    EXPECT_EQ(CharsetFromName(c.name), c.value) << c.name;
}

TEST(Charsets, LeadBytesFollowTheCharset) {
  struct Case { int charset; uint8_t byte; bool lead; };
  const Case cases[] = {
      {136, 0xA4, true},  {136, 0x5C, false}, {136, 0x80, false}, {134, 0xFE, true},  {134, 0xFF, false},
      {128, 0x9F, true},  {128, 0xA0, false}, {128, 0xE0, true},  {129, 0xB0, true},  {130, 0xD5, false},
      {0, 0xA4, false},   {1, 0xA4, false},   {204, 0xE0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsLeadByte(c.charset, c.byte), c.lead) << c.charset << " " << int(c.byte);
}

// Song texts side by side: "Frère" in Latin-1, curly quotes that only CP1252
// has, and the same words in UTF-8. Under the Western default only a text
// that is UTF-8 through and through, with a byte of 0x80 or above, shows as
// UTF-8; under any other character set every text shows as that set says.
TEST(Charsets, SongTextsShowAsUtf8OnlyWhenTheyAreUtf8UnderTheWesternDefault) {
  struct Case {
    const char* text;
    uint8_t charset;
    std::string shown;  // the text as the user reads it, in UTF-8
  };
  const Case cases[] = {
      {"Fr\xE8re Jacques", DEFAULT_CHARSET, "Frère Jacques"},                    // Latin-1
      {"\x93" "Fr\xE8re\x94 \x80 5", DEFAULT_CHARSET, "“Frère” € 5"},          // CP1252
      {"Fr\xC3\xA8re Jacques", DEFAULT_CHARSET, "Frère Jacques"},                // UTF-8
      {"\xE2\x80\x9C" "Fr\xC3\xA8re\xE2\x80\x9D \xE2\x82\xAC 5", DEFAULT_CHARSET, "“Frère” € 5"},
      {"\xF0\x9F\x8E\xA4 Karaoke", DEFAULT_CHARSET, "🎤 Karaoke"},              // four bytes
      {"Plain words", DEFAULT_CHARSET, "Plain words"},
      {"\xC3\xA9t\xE9", DEFAULT_CHARSET, "Ã©té"},                                // half and half: not UTF-8
      {"caf\xC3", DEFAULT_CHARSET, "cafÃ"},                                       // cut off
      {"\xC0\xAFx", DEFAULT_CHARSET, "À¯x"},                                      // overlong '/'
      {"\xED\xA0\x80", DEFAULT_CHARSET, "í\xC2\xA0€"},                            // a surrogate
      {"Fr\xC3\xA8re", ANSI_CHARSET, "FrÃ¨re"},                                  // as the set says
      {"\xD0\x9F\xD0\xB5", RUSSIAN_CHARSET, "РџРµ"},
      {"\xC3\xA9", EASTEUROPE_CHARSET, "Ă©"},
  };
  for (const Case& c : cases) {
    const uint8_t shownIn = ShownCharset(c.text, c.charset);
    EXPECT_EQ(CharsetToUtf8(c.text, shownIn), c.shown) << c.text << " in " << int(c.charset);
  }
}
