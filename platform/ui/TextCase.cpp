#include "platform/ui/TextCase.h"

#include "platform/gfx/Charsets.h"

namespace {

// The Western code page (CP1252) is what the ANSI and default sets read.
bool IsWestern(uint8_t charset) { return charset == 0 || charset == 1; }

// CP1252's letters outside ASCII pair up 0x20 apart (À..Þ with à..þ, except
// the multiplication and division signs), apart from Š, Œ, Ž and Ÿ.
unsigned char UpperWestern(unsigned char c) {
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  switch (c) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
    default: return c;
  }
}

unsigned char LowerWestern(unsigned char c) {
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
  }
}

template <class Ascii, class Western>
std::string MapLetters(const std::string& text, uint8_t charset, Ascii ascii, Western western) {
  std::string out = text;
  for (size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (IsLeadByte(charset, c)) {
      ++i;  // the trail byte may look like an ASCII letter
    } else if (c < 0x80) {
      out[i] = char(ascii(c));
    } else if (IsWestern(charset)) {
      out[i] = char(western(c));
    }
  }
  return out;
}

}  // namespace

std::string UpperCaseIn(const std::string& text, uint8_t charset) {
  return MapLetters(text, charset, [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; },
                    UpperWestern);
}

std::string LowerCaseIn(const std::string& text, uint8_t charset) {
  return MapLetters(text, charset, [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; },
                    LowerWestern);
}
