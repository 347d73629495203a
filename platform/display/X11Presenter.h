// The presenter for an X11 desktop. After the program switched a monitor's
// mode: one full-screen window on that monitor, showing its part of the
// virtual screen scaled with its aspect kept (X11FullScreenWindow.h, its
// picture through MIT-SHM where the server offers it: X11Image.h). Otherwise
// each visible top-level window of the program is an X window of its own at
// its place (X11DesktopWindows.h). The monitors come from XRandR
// (X11Monitors.h); keys and pointer shapes: X11Keyboard.h, X11Cursors.h.
#pragma once

#include <memory>
#include <string>

#include "platform/display/DisplayTypes.h"

// nullptr (with the reason in error) when no X server can be reached. A
// server that takes the connection but does not answer it within 30 s ends
// the process with exit code 1 and a message naming the display: nothing
// could be shown, and the start must not hang on it (X11Connection.h).
std::unique_ptr<TPresenter> CreateX11Presenter(std::string& error);
