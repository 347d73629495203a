#include "engine/Charsets.h"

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

constexpr uint8_t kShiftJis = 128;
constexpr uint8_t kHangeul = 129;
constexpr uint8_t kJohab = 130;
constexpr uint8_t kGb2312 = 134;
constexpr uint8_t kBig5 = 136;

}  // namespace

uint8_t CharsetFromName(std::string_view name) {
  for (const NamedCharset& c : kCharsets)
    if (SameText(name, c.name)) return c.value;
  return 1;
}

bool IsLeadByte(uint8_t charset, uint8_t byte) {
  switch (charset) {
    case kShiftJis:
      return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case kGb2312:
    case kBig5:
    case kHangeul:
      return byte >= 0x81 && byte <= 0xFE;
    case kJohab:
      return (byte >= 0x84 && byte <= 0xD3) || (byte >= 0xD8 && byte <= 0xDE) || (byte >= 0xE0 && byte <= 0xF9);
    default:
      return false;
  }
}
