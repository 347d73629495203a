// The window system: windows with handles, window procedures and messages,
// painting, the mouse and the keyboard.
//
// Windows form a tree. Top-level windows (no parent) lie on the desktop in
// z-order, each cut to its window region; child windows lie inside their
// parent's client area, cut to theirs. A window's procedure handles its
// messages; a window can be subclassed by putting another procedure in
// front of it (SetWindowLongA with GWL_WNDPROC) that passes messages on
// with CallWindowProcA.
//
// Painting follows the usual rules: invalidated areas collect in a window's
// update region, and a later turn of the message loop sends WM_PAINT to
// every window that has one, parents before children; BeginPaint hands out a
// device context clipped to what is to be painted (erasing first when asked)
// and validates it. What windows paint reaches the screen at the end of that
// turn, or at once for UpdateWindow and drawing through GetDC.
//
// Everything here runs on the UI thread, except PostMessageA and
// SendMessageA, which any thread may call (a send from another thread waits
// until the UI thread has handled the message).
#pragma once

#include <functional>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/display/WinTypes.h"
#include "platform/gfx/Gdi.h"
#include "platform/ui/Messages.h"

// Raised when the window system has no more of something (object-instance
// window procedures).
class EOutOfResources : public Exception {
 public:
  using Exception::Exception;
};

struct GdiCursor;
using HCURSOR = const GdiCursor*;

// ---- creating and destroying -----------------------------------------------

// A window of the class (a name that tests and scripts find it by), with the
// procedure that handles its messages. A child (WS_CHILD, parent given) lies
// at (x, y) of its parent's client area; a top-level window at (x, y) on
// the desktop, with a frame and caption when its style asks for them
// (WS_CAPTION; WS_BORDER alone gives a thin border). WM_CREATE is sent before
// it returns; a window procedure that answers -1 refuses the window (0 is
// returned). Hidden unless WS_VISIBLE.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                     int x, int y, int width, int height, HWND parent, WNDPROC proc,
                     void* param = nullptr);
// Sends WM_DESTROY to the window, then to each of its children, and frees
// them; their handles die with them.
bool DestroyWindow(HWND hwnd);
bool IsWindow(HWND hwnd);

// ---- messages --------------------------------------------------------------

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Queues the message behind what was posted before; false for a dead window.
bool PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// What a window does with a message nobody handles.
LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// GWL_WNDPROC, GWL_STYLE, GWL_EXSTYLE, GWL_USERDATA, GWL_ID; setting
// returns the previous value. 0 for a dead window.
LONG_PTR GetWindowLongA(HWND hwnd, int index);
LONG_PTR SetWindowLongA(HWND hwnd, int index, LONG_PTR value);
// Named values kept with a window (the control library finds its control
// this way).
bool SetPropA(HWND hwnd, const char* name, void* value);
void* GetPropA(HWND hwnd, const char* name);
void* RemovePropA(HWND hwnd, const char* name);

// A window procedure that calls a function object: for handlers that are
// members of an object. A program holds a few dozen at most; running out
// raises EOutOfResources.
using TWndMethod = std::function<void(TMessage& message)>;
WNDPROC MakeObjectInstance(TWndMethod method);
void FreeObjectInstance(WNDPROC instance);
// A hidden window whose messages go to method (a component's private window).
HWND AllocateHWnd(TWndMethod method);
void DeallocateHWnd(HWND hwnd);

// ---- text, class, tree -------------------------------------------------------

bool SetWindowTextA(HWND hwnd, const char* text);
int GetWindowTextA(HWND hwnd, char* buffer, int size);
std::string GetWindowTextString(HWND hwnd);
int GetClassNameA(HWND hwnd, char* buffer, int size);
// A visible top-level window with the class name and the caption (either may
// be nullptr to match any), the topmost first; 0 when none.
HWND FindWindowA(const char* className, const char* windowName);
HWND GetParent(HWND hwnd);
// Moves the window under another parent (0: to the desktop); returns the old.
HWND SetParent(HWND hwnd, HWND parent);
bool IsChild(HWND parent, HWND hwnd);
// The top-level window the window belongs to (itself for a top-level one).
HWND GetAncestorTop(HWND hwnd);

// ---- place, size, visibility -------------------------------------------------

bool ShowWindow(HWND hwnd, int command);  // returns whether it was visible
bool IsWindowVisible(HWND hwnd);          // it and its ancestors
bool EnableWindow(HWND hwnd, bool enable); // returns whether it was disabled
bool IsWindowEnabled(HWND hwnd);
bool SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint);
bool BringWindowToTop(HWND hwnd);
// The window rectangle in desktop coordinates; the client rectangle from (0, 0).
bool GetWindowRect(HWND hwnd, TRect* rect);
bool GetClientRect(HWND hwnd, TRect* rect);
bool ClientToScreen(HWND hwnd, TPoint* point);
bool ScreenToClient(HWND hwnd, TPoint* point);
// The window rectangle a client rectangle needs for the style's frame.
bool AdjustWindowRectEx(TRect* rect, DWORD style, bool menu, DWORD exStyle);
// The visible window at a desktop point, as the mouse would find it.
HWND WindowFromPoint(TPoint point);

// A shape for the window: the region (window coordinates) belongs to the
// window from then on and is deleted with it; nullptr removes the shape.
int SetWindowRgn(HWND hwnd, HRGN region, bool redraw);
// Copies the window's shape into region; the region type, or RGN_ERROR when
// the window has none.
int GetWindowRgn(HWND hwnd, HRGN region);

// ---- painting ----------------------------------------------------------------

bool InvalidateRect(HWND hwnd, const TRect* rect, bool erase);
bool InvalidateRgn(HWND hwnd, HRGN region, bool erase);
bool ValidateRect(HWND hwnd, const TRect* rect);
// The bounds of the update region; false when it is empty.
bool GetUpdateRect(HWND hwnd, TRect* rect, bool erase);
bool RedrawWindow(HWND hwnd, const TRect* rect, HRGN region, UINT flags);
// Sends WM_PAINT now when the window has something to paint, and shows it.
bool UpdateWindow(HWND hwnd);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
bool EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
// A context over the window's client area (0: the whole screen); what is
// drawn shows when it is released.
HDC GetDC(HWND hwnd);
// The GetDCEx flag that cuts the children out of the context, as GetDC does.
enum : DWORD { DCX_CLIPCHILDREN = 0x8 };
// A context over the window's client area that draws over its windowed
// children unless DCX_CLIPCHILDREN is given: an overlay drawn across a
// parent and its children, such as the inverted line of a splitter. The
// clip region is not used (nullptr).
HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags);
// Over the whole window, frame included.
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);
// Changes system colours (see SetSchemeColors), tells every top-level window
// (WM_SYSCOLORCHANGE) and repaints every window; false, changing nothing,
// for an unknown index.
bool SetSysColors(int count, const int* indexes, const COLORREF* colours);
// Shows now what has been drawn so far through the contexts above that are
// still held (a drag's overlay drawn while the mouse moves).
bool GdiFlush();
// "DISPLAY" gives a context over the screen, in desktop coordinates (free it
// with DeleteDC); other drivers are not known (nullptr).
HDC CreateDCA(const char* driver, const char* device, const char* output, const void* mode);

// ---- focus, activation, capture --------------------------------------------

// Gives the window the keyboard (activating its top-level window first);
// returns the window that had it.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
bool SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();
// The mouse goes to the window until ReleaseCapture, wherever it is.
// Whether the presenter's window has the keyboard (always when headless).
bool HasInputFocus();
HWND SetCapture(HWND hwnd);
bool ReleaseCapture();
HWND GetCapture();

// ---- mouse, keyboard, cursor ---------------------------------------------

bool GetCursorPos(TPoint* point);
// The state of a key (high bit: down) or mouse button (VK_LBUTTON, ...).
int16_t GetKeyState(int virtualKey);
uint32_t GetDoubleClickTime();

enum : intptr_t {
  IDC_ARROW = 32512, IDC_IBEAM = 32513, IDC_WAIT = 32514, IDC_CROSS = 32515,
  IDC_SIZEALL = 32646, IDC_NO = 32648, IDC_HAND = 32649, IDC_APPSTARTING = 32650,
  // The drag cursors of the control library.
  IDC_DRAG = 32700, IDC_NODROP = 32701,
};
// The system's cursors (instance must be nullptr; name is an IDC_ value).
HCURSOR LoadCursorA(void* instance, intptr_t name);
// The pointer shows this cursor; returns the one it showed before.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// Asks the window under the pointer for its cursor again (after the
// program changed what it shows), unless the mouse is held by a window.
void RefreshCursor();

// ---- timers ----------------------------------------------------------------

using TIMERPROC = void (*)(HWND, UINT, uintptr_t, DWORD);
// Every elapse ms the window gets WM_TIMER with the id (or proc is called);
// setting an id again restarts it. With no window a new id is returned.
uintptr_t SetTimer(HWND hwnd, uintptr_t id, UINT elapse, TIMERPROC proc);
bool KillTimer(HWND hwnd, uintptr_t id);

// ---- metrics -------------------------------------------------------------------

enum : int {
  SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CYCAPTION = 4, SM_CXBORDER = 5, SM_CYBORDER = 6,
  SM_CXDLGFRAME = 7, SM_CYDLGFRAME = 8, SM_CXDOUBLECLK = 36, SM_CYDOUBLECLK = 37,
  SM_CXDRAG = 68, SM_CYDRAG = 69, SM_CMONITORS = 80,
};
int GetSystemMetrics(int index);

// ---- the window system as a whole ----------------------------------------

// Tests: destroys every window and forgets focus, capture, timers and the
// mouse and keyboard state.
void ResetWindowSystem();

// How the window system turns typed text into characters: the character set
// (8-bit, a font character set number) of the window that has the keyboard.
// The control library sets this; without it text is taken as CP1252.
void SetInputCharsetResolver(std::function<uint8_t(HWND focus)> resolver);

// Called after the window system routed a mouse event (the control library
// tracks the control under the mouse with it), and asked first whether to
// route it at all (a drag in progress takes the mouse).
struct TMouseHooks {
  std::function<bool(UINT msg, TPoint desktop)> Intercept;  // true: the event is taken
  std::function<void(TPoint desktop)> Moved;
  std::function<bool(UINT msg, WORD key)> InterceptKey;    // true: the key is taken
};
void SetMouseHooks(TMouseHooks hooks);
