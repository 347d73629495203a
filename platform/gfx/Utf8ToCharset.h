// UTF-8 text (typed, as presenters report it, or pasted) in the 8-bit
// character set of the window that receives it, the way the program's texts
// are kept: the way back of Charsets.h.
#pragma once

#include <cstdint>
#include <string>

// Characters the character set cannot hold become '?'.
std::string TextToCharset(const std::string& utf8, uint8_t charset);
