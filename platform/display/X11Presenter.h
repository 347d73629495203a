// The presenter for an X11 desktop: one window on the monitor the program
// uses, showing that monitor's part of the virtual screen, scaled to the
// window with its aspect kept. Full screen after the program switched the
// monitor's mode, an ordinary window otherwise. The monitors come from
// XRandR; pictures go out through MIT-SHM where the server offers it.
#pragma once

#include <memory>
#include <string>

#include "platform/display/DisplayTypes.h"

// nullptr (with the reason in error) when no X server can be reached.
std::unique_ptr<TPresenter> CreateX11Presenter(std::string& error);

// The window system's key code for an X keysym, 0 for keys it has none for.
uint16_t VirtualKeyFromKeysym(unsigned long keysym);
