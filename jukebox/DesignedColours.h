// The colours the jukebox's screens are designed with, where a skin gives
// none or until it does. A TColor is 0x00BBGGRR: the low byte is red.
#pragma once

#include "platform/gfx/Color.h"

// The filter boxes: a colour at rest, and a light green while the typed text
// settles, before the list is filtered by it.
constexpr TColor kMainFilterRestColour = 0x925D49;    // slate blue, under white text
constexpr TColor kImportFilterRestColour = 0x67B1D3;  // sand
constexpr TColor kFilterSettlingColour = 0x6BF19D;    // light green
