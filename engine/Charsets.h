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
