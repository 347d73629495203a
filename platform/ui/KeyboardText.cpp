#include "platform/ui/KeyboardText.h"

#include <iconv.h>

#include <cerrno>
#include <map>

namespace {

// The code page behind a font character-set number.
const char* EncodingOf(uint8_t charset) {
  switch (charset) {
    case 128: return "CP932";
    case 129: return "CP949";
    case 130: return "JOHAB";
    case 134: return "GBK";
    case 136: return "BIG5";
    case 161: return "CP1253";
    case 162: return "CP1254";
    case 163: return "CP1258";
    case 177: return "CP1255";
    case 178: return "CP1256";
    case 186: return "CP1257";
    case 204: return "CP1251";
    case 222: return "CP874";
    case 238: return "CP1250";
    case 255: return "CP437";
    default: return "CP1252";
  }
}

// One converter per character set, kept for the program's life (the UI
// thread is the only user).
iconv_t ConverterFor(uint8_t charset) {
  static auto* converters = new std::map<uint8_t, iconv_t>;
  auto it = converters->find(charset);
  if (it != converters->end()) return it->second;
  iconv_t cd = iconv_open(EncodingOf(charset), "UTF-8");
  if (cd == iconv_t(-1)) cd = iconv_open("CP1252", "UTF-8");
  (*converters)[charset] = cd;
  return cd;
}

// The length of the UTF-8 sequence that starts with this byte (1 for a stray
// byte).
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string TextToCharset(const std::string& utf8, uint8_t charset) {
  iconv_t cd = ConverterFor(charset);
  if (cd == iconv_t(-1)) return utf8;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string out;
  size_t pos = 0;
  while (pos < utf8.size()) {
    // One character at a time, so one that does not convert becomes '?'.
    const size_t length = std::min(SequenceLength(static_cast<unsigned char>(utf8[pos])), utf8.size() - pos);
    char buffer[16];
    char* in = const_cast<char*>(utf8.data() + pos);
    size_t inLeft = length;
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == size_t(-1)) {
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      out += '?';
    } else {
      out.append(buffer, size_t(outPtr - buffer));
    }
    pos += length;
  }
  return out;
}
