#include "platform/gfx/Utf8ToCharset.h"

#include <iconv.h>

#include <cerrno>
#include <map>

#include "platform/gfx/Charsets.h"

namespace {

// One converter per character set, kept for the program's life (the UI
// thread is the only user).
iconv_t ConverterFor(uint8_t charset) {
  static auto* converters = new std::map<uint8_t, iconv_t>;
  auto it = converters->find(charset);
  if (it != converters->end()) return it->second;
  iconv_t cd = iconv_open(CharsetEncoding(charset), "UTF-8");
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
