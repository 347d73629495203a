/*
 * Maps font character-set numbers to iconv code-page names and two-byte lead-byte rules, and
 * decodes 8-bit text to UTF-32 and UTF-8. CharsetToUnicode keeps one iconv converter per character
 * set in a process-wide map under a mutex, resets its shift state before each call and converts in
 * chunks, replacing each undecodable byte with U+FFFD. CharsetToUtf8 encodes that result into
 * UTF-8 by hand.
 */
#include "platform/gfx/Charsets.h"

#include <iconv.h>

#include <cerrno>
#include <map>
#include <mutex>

const char* CharsetEncoding(uint8_t charset) {
  switch (charset) {
    case 77: return "MACINTOSH";
    case 128: return "CP932";   // Shift-JIS
    case 129: return "CP949";   // Hangeul
    case 130: return "JOHAB";
    case 134: return "CP936";   // GB2312, read as GBK
    case 136: return "CP950";   // Big5
    case 161: return "CP1253";  // Greek
    case 162: return "CP1254";  // Turkish
    case 163: return "CP1258";  // Vietnamese
    case 177: return "CP1255";  // Hebrew
    case 178: return "CP1256";  // Arabic
    case 186: return "CP1257";  // Baltic
    case 204: return "CP1251";  // Cyrillic
    case 222: return "CP874";   // Thai
    case 238: return "CP1250";  // Central European
    case 255: return "CP437";   // OEM
    case 253: return "UTF-8";   // UTF8_CHARSET
    default: return "CP1252";   // ANSI, default and symbol sets
  }
}

bool IsLeadByte(uint8_t charset, uint8_t byte) {
  switch (charset) {
    case 128:  // Shift-JIS
      return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 129:  // Hangeul
    case 134:  // GB2312 / GBK
    case 136:  // Big5
      return byte >= 0x81 && byte <= 0xFE;
    case 130:  // Johab
      return (byte >= 0x84 && byte <= 0xD3) || (byte >= 0xD8 && byte <= 0xDE) || (byte >= 0xE0 && byte <= 0xF9);
    default:
      return false;
  }
}

namespace {

// One open converter per code page, kept for the life of the process.
struct Converters {
  std::mutex lock;
  std::map<uint8_t, iconv_t> open;
};

Converters& TheConverters() {
  // Allocated once and never deleted, so the converters remain usable while static objects are
  // being destroyed.
  static Converters* c = new Converters;
  return *c;
}

}  // namespace

std::u32string CharsetToUnicode(const std::string& text, uint8_t charset) {
  std::u32string out;
  if (text.empty()) return out;
  Converters& c = TheConverters();
  // The lock spans the whole conversion, because an iconv converter keeps state and one is shared
  // by all callers of the same character set.
  std::lock_guard<std::mutex> guard(c.lock);
  iconv_t cd;
  auto it = c.open.find(charset);
  if (it == c.open.end()) {
    cd = iconv_open("UTF-32LE", CharsetEncoding(charset));
    // An encoding the local iconv lacks falls back to CP1252 and is cached under the requested
    // number, so it is opened only once.
    if (cd == iconv_t(-1)) cd = iconv_open("UTF-32LE", "CP1252");
    c.open[charset] = cd;
  } else {
    cd = it->second;
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  // Four output bytes per input byte plus slack covers one-byte code pages; E2BIG makes the loop
  // convert the rest after this chunk is copied out.
  std::string buffer(text.size() * 4 + 16, '\0');
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    std::size_t outLeft = buffer.size();
    const std::size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    const std::size_t produced = (buffer.size() - outLeft) / 4;
    for (std::size_t i = 0; i < produced; ++i) {
      const auto* b = reinterpret_cast<const unsigned char*>(buffer.data() + 4 * i);
      // Assembles the little-endian UTF-32 units byte by byte, independent of host byte order.
      out += char32_t(b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24);
    }
    if (r == std::size_t(-1) && inLeft > 0) {
      if (errno == E2BIG) continue;
      out += U'\uFFFD';  // a byte that does not decode, or a cut-off sequence
      // Skips exactly one byte and resets the shift state, so one bad byte yields one U+FFFD and
      // decoding resumes at the next byte.
      ++in;
      --inLeft;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

std::string CharsetToUtf8(const std::string& text, uint8_t charset) {
  std::string out;
  for (char32_t c : CharsetToUnicode(text, charset)) {
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      // Two-byte form: U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      // Values from U+10000 up take four bytes, with the top three bits of the code point in the
      // lead byte.
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}
