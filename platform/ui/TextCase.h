// Upper- and lower-casing 8-bit text in a font's character set: the letters
// of ASCII everywhere, the accented letters of the Western code page in the
// one-byte Western sets; two-byte characters are left as they are.
#pragma once

#include <cstdint>
#include <string>

std::string UpperCaseIn(const std::string& text, uint8_t charset);
std::string LowerCaseIn(const std::string& text, uint8_t charset);
