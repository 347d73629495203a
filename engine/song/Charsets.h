// Character sets by the names skin and settings files use; the byte rules
// of the double-byte ones are the platform's (IsLeadByte).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/gfx/Charsets.h"  // IsLeadByte, which the lyric texts use

class TCustomIniFile;

// The character set numbered as fonts take it; an unknown name gives 1
// (the default character set). Case is ignored.
uint8_t CharsetFromName(std::string_view name);
// The character set of fonts and lyric texts that the program's settings
// name in [Defaults] Charset ("DEFAULT_CHARSET" when the key is missing).
uint8_t ReadCharsetSetting(TCustomIniFile& ini);

// The character set a text from a song file or the catalogue shows in. Many
// karaoke files today are written in UTF-8, which the Western default would
// show as two or three wrong letters per accented one: under
// DEFAULT_CHARSET a text that is valid UTF-8 and holds a byte of 0x80 or above
// shows as UTF-8 (UTF8_CHARSET). Every other text, and every text under any
// other character set, shows as charset says. A Latin-1 or CP1252 text is
// almost never valid UTF-8: an accented letter followed by a plain one is not.
uint8_t ShownCharset(std::string_view text, uint8_t charset);
