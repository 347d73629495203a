/*
 * Maps the character set names that settings files use to the numbers fonts take, and reads the
 * configured one from [Defaults] Charset. It also picks the set a song text shows in: under
 * DEFAULT_CHARSET, a text holding a byte of 0x80 or above that passes the UTF-8 check switches to
 * UTF8_CHARSET. The name lookup is a linear scan of a fixed table with case-insensitive
 * comparison.
 */
#include "engine/song/Charsets.h"

#include "platform/core/IniFiles.h"
#include "platform/gfx/GraphicsObjects.h"
#include "platform/core/SysUtils.h"

namespace {

struct NamedCharset {
  const char* name;
  uint8_t value;
};

constexpr NamedCharset kCharsets[] = {
    {"ANSI_CHARSET", 0},         {"DEFAULT_CHARSET", 1},     {"SYMBOL_CHARSET", 2},
    {"MAC_CHARSET", 77},         {"SHIFTJIS_CHARSET", 128},  {"HANGEUL_CHARSET", 129},
    {"JOHAB_CHARSET", 130},      {"GB2312_CHARSET", 134},    {"CHINESEBIG5_CHARSET", 136},
    {"GREEK_CHARSET", 161},      {"TURKISH_CHARSET", 162},   {"VIETNAMESE_CHARSET", 163},
    {"HEBREW_CHARSET", 177},     {"ARABIC_CHARSET", 178},    {"BALTIC_CHARSET", 186},
    {"RUSSIAN_CHARSET", 204},    {"THAI_CHARSET", 222},      {"EASTEUROPE_CHARSET", 238},
    {"OEM_CHARSET", 255},
};

// Well-formed UTF-8 as its standard defines it: no overlong forms, no
// surrogates, nothing above U+10FFFF, no cut-off sequence.
bool IsWellFormedUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto byte = [&](size_t at) { return static_cast<uint8_t>(text[at]); };
    const uint8_t lead = byte(i);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    size_t length = 0;
    // Only the second byte gets a range that depends on the lead byte; bytes three and four always
    // take 0x80-0xBF. For example, lead 0xE0 followed by 0x80 fails, because low becomes 0xA0.
    uint8_t low = 0x80, high = 0xBF;  // the second byte's range
    // Leads 0x80-0xC1 and 0xF5-0xFF fall to the else branch and reject the whole text, and so does
    // a stray continuation byte met in lead position.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // This is checked before any continuation byte is read, so a sequence cut off at the end
    // returns false without reading past the view.
    if (i + length > text.size()) return false;
    if (byte(i + 1) < low || byte(i + 1) > high) return false;
    for (size_t k = 2; k < length; ++k)
      if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return false;
    i += length;
  }
  return true;
}

bool HoldsHighBytes(std::string_view text) {
  for (char c : text)
    if (static_cast<uint8_t>(c) >= 0x80) return true;
  return false;
}

}  // namespace

uint8_t ShownCharset(std::string_view text, uint8_t charset) {
  // The cheap high-byte scan runs first; pure ASCII keeps the given set, since it reads the same
  // either way.
  if (charset == DEFAULT_CHARSET && HoldsHighBytes(text) && IsWellFormedUtf8(text)) return UTF8_CHARSET;
  return charset;
}

uint8_t CharsetFromName(std::string_view name) {
  for (const NamedCharset& c : kCharsets)
    if (SameText(name, c.name)) return c.value;
  return 1;
}

uint8_t ReadCharsetSetting(TCustomIniFile& ini) {
  return CharsetFromName(ini.ReadString("Defaults", "Charset", "DEFAULT_CHARSET"));
}
