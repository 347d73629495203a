// The window system's basic types: window handles, message parameters and
// window procedures, with the helpers that pack and unpack their values.
// They sit below the window system (platform/ui) because the display's
// device and mode records use them as well.
//
// A window handle is a message-target handle of the UI loop (MessageLoop.h):
// a device that posts notifications to a window (the wave input) posts them
// to the window's handle through the loop, from any thread.
#pragma once

#include <cstdint>

#include "platform/core/MessageLoop.h"
#include "platform/gfx/Geometry.h"

using UINT = uint32_t;
using DWORD = uint32_t;
using WORD = uint16_t;
using BYTE = uint8_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using LONG_PTR = intptr_t;
using ULONG_PTR = uintptr_t;

using HWND = TTargetHandle;
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// Special places in the z-order (SetWindowPos).
inline const HWND HWND_TOP = 0;
inline const HWND HWND_BOTTOM = 1;
inline const HWND HWND_TOPMOST = HWND(-1);
inline const HWND HWND_NOTOPMOST = HWND(-2);

constexpr WORD LOWORD(uintptr_t v) { return WORD(v & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t v) { return WORD((v >> 16) & 0xFFFF); }
constexpr LPARAM MAKELPARAM(int lo, int hi) {
  return LPARAM(uint32_t(WORD(lo)) | uint32_t(WORD(hi)) << 16);
}
// The signed coordinates packed in a mouse message's lParam.
constexpr int GET_X_LPARAM(LPARAM l) { return int(int16_t(LOWORD(uintptr_t(l)))); }
constexpr int GET_Y_LPARAM(LPARAM l) { return int(int16_t(HIWORD(uintptr_t(l)))); }
inline TPoint PointFromLParam(LPARAM l) { return {GET_X_LPARAM(l), GET_Y_LPARAM(l)}; }
inline LPARAM PointToLParam(TPoint p) { return MAKELPARAM(p.X, p.Y); }
