// Window messages, their parameters, and the numbers that go with them:
// hit-test codes, key codes, mouse-key flags, window styles.
//
// The window system sends these to window procedures; the control library
// adds its own notifications (CM_*) that it passes between controls.
#pragma once

#include "platform/display/WinTypes.h"
#include "platform/gfx/Gdi.h"

// ---- Window messages ------------------------------------------------------
enum : UINT {
  WM_NULL = 0x0000,
  WM_CREATE = 0x0001,         // lParam: CREATESTRUCTA*
  WM_DESTROY = 0x0002,
  WM_MOVE = 0x0003,           // lParam: client origin (in the parent's client area)
  WM_SIZE = 0x0005,           // wParam: SIZE_*, lParam: client width, height
  WM_ACTIVATE = 0x0006,       // wParam: WA_*, lParam: the other window
  WM_SETFOCUS = 0x0007,       // wParam: the window that lost the focus
  WM_KILLFOCUS = 0x0008,      // wParam: the window that gets the focus
  WM_ENABLE = 0x000A,         // wParam: enabled
  WM_SETTEXT = 0x000C,        // lParam: const char*
  WM_GETTEXT = 0x000D,        // wParam: buffer size, lParam: char* buffer; result: length
  WM_GETTEXTLENGTH = 0x000E,
  WM_PAINT = 0x000F,          // wParam: a device context to paint into, or 0
  WM_CLOSE = 0x0010,
  WM_ERASEBKGND = 0x0014,     // wParam: device context; result non-zero: erased
  WM_SYSCOLORCHANGE = 0x0015, // to every top-level window when the system colours changed
  WM_SHOWWINDOW = 0x0018,     // wParam: shown
  WM_CANCELMODE = 0x001F,
  WM_SETCURSOR = 0x0020,      // wParam: window under the mouse, lParam: hit test, mouse message
  WM_MOUSEACTIVATE = 0x0021,
  WM_WINDOWPOSCHANGED = 0x0047,
  WM_COPYDATA = 0x004A,       // wParam: sending window, lParam: COPYDATASTRUCT*
  WM_NCHITTEST = 0x0084,      // lParam: screen point; result HT*
  WM_NCPAINT = 0x0085,
  WM_NCACTIVATE = 0x0086,
  WM_GETDLGCODE = 0x0087,     // result DLGC_*
  WM_NCMOUSEMOVE = 0x00A0,
  WM_NCLBUTTONDOWN = 0x00A1,  // wParam: hit test, lParam: screen point
  WM_NCLBUTTONUP = 0x00A2,
  WM_KEYDOWN = 0x0100,        // wParam: virtual key
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,           // wParam: character byte in the input's character set
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_TIMER = 0x0113,          // wParam: timer id
  WM_MOUSEMOVE = 0x0200,      // wParam: MK_*, lParam: client point
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_RBUTTONDBLCLK = 0x0206,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MBUTTONDBLCLK = 0x0209,
  WM_MOUSEWHEEL = 0x020A,     // HIWORD(wParam): signed delta, lParam: screen point
  WM_CAPTURECHANGED = 0x0215, // lParam: the window that gets the capture
  WM_MOUSELEAVE = 0x02A3,
  WM_USER = 0x0400,
  WM_APP = 0x8000,
};

constexpr bool IsMouseMessage(UINT msg) { return msg >= WM_MOUSEMOVE && msg <= WM_MOUSEWHEEL; }
constexpr bool IsKeyMessage(UINT msg) { return msg >= WM_KEYDOWN && msg <= WM_SYSKEYUP; }

// ---- The control library's notifications ---------------------------------
// Sent between controls with TControl::Perform; they never go through a
// window procedure.
enum : UINT {
  CM_BASE = 0xB000,
  CM_ENABLEDCHANGED = CM_BASE + 1,
  CM_COLORCHANGED,
  CM_FONTCHANGED,
  CM_TEXTCHANGED,
  CM_VISIBLECHANGED,
  CM_PARENTFONTCHANGED,
  CM_PARENTCOLORCHANGED,
  CM_SHOWHINTCHANGED,
  CM_PARENTSHOWHINTCHANGED,
  CM_MOUSEENTER,       // lParam: the control the mouse entered (0 from the window layer)
  CM_MOUSELEAVE,
  CM_FOCUSCHANGED,     // lParam: the control that has the focus now (TWinControl*)
  CM_SHOWINGCHANGED,
  CM_DIALOGKEY,        // wParam: virtual key; result non-zero: handled
  CM_DIALOGCHAR,       // wParam: character; result non-zero: handled
  CM_CHILDKEY,         // wParam: virtual key, lParam: the control; result non-zero: handled
  CM_ENTER,
  CM_EXIT,
  CM_CANCELMODE,       // lParam: the control that keeps its mode
  CM_RELEASE,          // a form frees itself
  CM_CONTROLCHANGE,    // wParam: the child control, lParam: inserted
  CM_CURSORCHANGED,
  CM_HINTSHOW,
  CM_HITTEST,          // lParam: the point; result non-zero: the point is on the control
  CM_BUTTONPRESSED,    // wParam: group index, lParam: the button that went down (TControl*)
  CM_SYSCOLORCHANGE,   // the system colours changed; pictures made from them are stale
};

// ---- Parameters -----------------------------------------------------------
// WM_ACTIVATE
enum : WORD { WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2 };
// WM_MOUSEACTIVATE results
enum : LRESULT { MA_ACTIVATE = 1, MA_NOACTIVATE = 3 };
// WM_SIZE
enum : WPARAM { SIZE_RESTORED = 0 };

// Hit-test results (WM_NCHITTEST).
enum : LRESULT {
  HTERROR = -2,
  HTTRANSPARENT = -1,
  HTNOWHERE = 0,
  HTCLIENT = 1,
  HTCAPTION = 2,
  HTBORDER = 18,
};

// Mouse keys in mouse messages' wParam.
enum : WPARAM { MK_LBUTTON = 0x1, MK_RBUTTON = 0x2, MK_SHIFT = 0x4, MK_CONTROL = 0x8, MK_MBUTTON = 0x10 };

// WM_GETDLGCODE results: what a control wants of the keys dialogs use.
enum : LRESULT {
  DLGC_WANTARROWS = 0x1,
  DLGC_WANTTAB = 0x2,
  DLGC_WANTALLKEYS = 0x4,
  DLGC_WANTCHARS = 0x80,
};

// Virtual keys.
enum : WORD {
  VK_LBUTTON = 0x01, VK_RBUTTON = 0x02, VK_MBUTTON = 0x04,
  VK_BACK = 0x08, VK_TAB = 0x09, VK_CLEAR = 0x0C, VK_RETURN = 0x0D,
  VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14,
  VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23,
  VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
  VK_SNAPSHOT = 0x2C, VK_INSERT = 0x2D, VK_DELETE = 0x2E,
  // '0'..'9' are 0x30..0x39 and 'A'..'Z' 0x41..0x5A.
  VK_LWIN = 0x5B, VK_RWIN = 0x5C, VK_APPS = 0x5D,
  VK_NUMPAD0 = 0x60, VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E,
  VK_DIVIDE = 0x6F,
  VK_F1 = 0x70, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_F11, VK_F12,
  VK_NUMLOCK = 0x90, VK_SCROLL = 0x91,
  VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD,
  VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB, VK_OEM_5 = 0xDC,
  VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE,
};

// ---- Window styles ---------------------------------------------------------
enum : DWORD {
  WS_POPUP = 0x80000000,
  WS_CHILD = 0x40000000,
  WS_VISIBLE = 0x10000000,
  WS_DISABLED = 0x08000000,
  WS_CLIPSIBLINGS = 0x04000000,
  WS_CLIPCHILDREN = 0x02000000,
  WS_CAPTION = 0x00C00000,   // a title bar (and a thin border)
  WS_BORDER = 0x00800000,
  WS_DLGFRAME = 0x00400000,
  WS_TABSTOP = 0x00010000,
};
enum : DWORD {
  WS_EX_TOPMOST = 0x00000008,      // stays above the windows without it
  WS_EX_TOOLWINDOW = 0x00000080,
  WS_EX_NOACTIVATE = 0x08000000,   // clicks do not activate it (hint windows)
};

// GetWindowLongA / SetWindowLongA
enum : int { GWL_WNDPROC = -4, GWL_ID = -12, GWL_STYLE = -16, GWL_EXSTYLE = -20, GWL_USERDATA = -21 };

// ShowWindow
enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWNOACTIVATE = 4, SW_SHOW = 5, SW_SHOWNA = 8 };

// SetWindowPos
enum : UINT {
  SWP_NOSIZE = 0x0001,
  SWP_NOMOVE = 0x0002,
  SWP_NOZORDER = 0x0004,
  SWP_NOREDRAW = 0x0008,
  SWP_NOACTIVATE = 0x0010,
  SWP_SHOWWINDOW = 0x0040,
  SWP_HIDEWINDOW = 0x0080,
};

// RedrawWindow
enum : UINT {
  RDW_INVALIDATE = 0x0001,
  RDW_ERASE = 0x0004,
  RDW_VALIDATE = 0x0008,
  RDW_ALLCHILDREN = 0x0080,
  RDW_UPDATENOW = 0x0100,
  RDW_FRAME = 0x0400,
};

// ---- Records ---------------------------------------------------------------
struct PAINTSTRUCT {
  HDC hdc = nullptr;
  bool fErase = false;  // the background still has to be erased
  TRect rcPaint;        // client coordinates of the area to paint
};

struct CREATESTRUCTA {
  void* lpCreateParams = nullptr;
  HWND hwndParent = 0;
  int cy = 0, cx = 0, y = 0, x = 0;
  DWORD style = 0;
  const char* lpszName = nullptr;
  const char* lpszClass = nullptr;
  DWORD dwExStyle = 0;
};

// WM_WINDOWPOSCHANGED's record: the new place (parent client coordinates)
// and what changed (SWP_NOMOVE and SWP_NOSIZE set for what did not).
struct WINDOWPOS {
  HWND hwnd = 0;
  HWND hwndInsertAfter = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  UINT flags = 0;
};

// WM_COPYDATA's block: a tag and the bytes handed over.
struct COPYDATASTRUCT {
  ULONG_PTR dwData = 0;
  DWORD cbData = 0;
  void* lpData = nullptr;
};
