// Character sets by the names skin and settings files use, and the byte
// rules of the double-byte ones, which the lyric texts follow.
#pragma once

#include <cstdint>
#include <string_view>

// The character set numbered as fonts take it; an unknown name gives 1
// (the default character set). Case is ignored.
uint8_t CharsetFromName(std::string_view name);

// True when byte starts a two-byte character in charset (Shift-JIS,
// GBK/GB2312, Big5, the Korean sets); no byte does in a one-byte set.
bool IsLeadByte(uint8_t charset, uint8_t byte);
