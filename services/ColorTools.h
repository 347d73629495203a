// Colours written in skin files: six hexadecimal digits, red first.
#pragma once

#include <string_view>

#include "platform/gfx/Color.h"

// red | green << 8 | blue << 16 from "RRGGBB". Each pair is read as far as
// it has hexadecimal digits (0 when none); characters after the sixth are
// ignored. A text shorter than six characters gives 0 (black).
TColor HexToColor(std::string_view text);
