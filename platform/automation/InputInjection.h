// Input as if the user gave it: tests and the input script drive the program
// through the same path as the presenter's mouse and keyboard. Points are
// desktop coordinates.
#pragma once

#include <string>

#include "platform/display/DisplayTypes.h"
#include "platform/display/WinTypes.h"

void InjectMouseMove(TPoint desktop);
// The pointer leaves the program's window.
void InjectMouseLeave();
void InjectMouseButton(TPointerButton button, bool down, TPoint desktop);
// A move to the point, then a press and a release there.
void InjectClick(TPoint desktop, TPointerButton button = TPointerButton::Left);
void InjectDoubleClick(TPoint desktop);
// From one point to another with the left button held, in steps.
void InjectDrag(TPoint from, TPoint to, int steps = 8);
void InjectWheel(int delta, TPoint desktop);
// text: what the key types (UTF-8), empty for keys that type nothing.
void InjectKey(WORD virtualKey, bool down, const std::string& text = "");
// Down and up.
void InjectKeyPress(WORD virtualKey, const std::string& text = "");
// Each character as a key press (letters and digits with their key codes).
void InjectText(const std::string& utf8);
// Whether the program's window has the keyboard (the presenter's focus).
void InjectInputFocus(bool focused);

// A point of a window's client area in desktop coordinates.
TPoint ClientPointOnDesktop(HWND hwnd, TPoint client);
