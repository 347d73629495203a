// X keysyms to the window system's key codes (virtual keys).
#pragma once

#include <cstdint>

// The window system's key code for an X keysym, 0 for keys it has none for.
// Letters give their capital's code whatever the case, keypad keys that move
// the cursor give the code of the cursor key they stand for.
uint16_t VirtualKeyFromKeysym(unsigned long keysym);
