/*
 * Maps Windows charset names to their byte values, comparing names without regard to case, and
 * reads the Charset key from an ini file's Defaults section. Any name the table lacks yields 1,
 * the value of DEFAULT_CHARSET.
 */
#include "engine/Charsets.h"

#include "platform/core/IniFiles.h"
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

}  // namespace

// Scans the table linearly and returns the first match. Empty or unknown names fall through to 1.
uint8_t CharsetFromName(std::string_view name) {
  for (const NamedCharset& c : kCharsets)
    if (SameText(name, c.name)) return c.value;
  return 1;
}

uint8_t ReadCharsetSetting(TCustomIniFile& ini) {
  // When the key is missing, the default text maps to 1.
  return CharsetFromName(ini.ReadString("Defaults", "Charset", "DEFAULT_CHARSET"));
}
