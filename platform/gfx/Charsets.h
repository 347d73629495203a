// 8-bit text to Unicode by a font's character set, through iconv: CP1252 for
// the default and ANSI sets, GBK, Big5, Shift-JIS and the other code pages
// the character-set numbers name, and UTF-8 for UTF8_CHARSET.
#pragma once

#include <cstdint>
#include <string>

// The iconv name of the code page behind a character-set number.
const char* CharsetEncoding(uint8_t charset);

// Bytes that do not decode become U+FFFD, one per bad byte.
std::u32string CharsetToUnicode(const std::string& text, uint8_t charset);

// True when byte starts a two-byte character in charset (Shift-JIS,
// GBK/GB2312, Big5, the Korean sets); no byte does in a one-byte set.
bool IsLeadByte(uint8_t charset, uint8_t byte);

// The same text as UTF-8 (what other programs exchange, the clipboard).
std::string CharsetToUtf8(const std::string& text, uint8_t charset);
