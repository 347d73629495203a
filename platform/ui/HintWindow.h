// The small window that shows a control's hint: a line of text on the hint
// colour, above every other window, taking no clicks and no activation.
#pragma once

#include <string>

#include "platform/ui/Window.h"

// Shows the hint with its top-left corner at a desktop point (moved inside
// the screen when needed); destroy the window to hide it.
HWND ShowHintWindow(const std::string& text, TPoint at);
