// Inside the window system: the record behind each window handle and the
// state the window functions share (the tree, focus, capture, the pending
// paint and composition). Only platform/ui includes this.
//
// Coordinates: a top-level window's rectangle is in desktop coordinates, a
// child's in its parent's client coordinates. Each top-level window paints
// into a bitmap of its own size (its backing store, "top coordinates" below);
// its children paint into the same bitmap, clipped to what of them is seen.
// The compositor copies the backing stores into the desktop bitmap in
// z-order, each clipped by its window region.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/DisplayTypes.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/GdiObjects.h"
#include "platform/ui/Window.h"

namespace winsys {

struct TWindow : TMessageTarget {
  HWND handle = 0;
  std::string className;
  std::string text;
  DWORD style = 0;
  DWORD exStyle = 0;
  WNDPROC proc = nullptr;
  LONG_PTR userData = 0;
  LONG_PTR id = 0;
  std::map<std::string, void*> props;
  HCURSOR cursor = nullptr;
  std::optional<COLORREF> background;  // what DefWindowProc erases with

  TWindow* parent = nullptr;
  std::vector<TWindow*> children;  // bottom first
  TRect rect;                      // the window rectangle (see above)
  TRect frame;                     // widths of the non-client border: left, top, right, bottom

  HRGN region = nullptr;           // window coordinates; owned once set
  PixRegion update;                // client coordinates
  bool erase = false;
  bool frameDirty = false;

  HBITMAP backing = nullptr;       // top-level windows only
  bool painted = false;            // top-level: its tree has been through a paint pass
  std::map<uintptr_t, TTimerId> timers;
  bool destroying = false;

  // Calls the window procedure.
  void Dispatch(TMessage& message) override;

  bool IsTop() const { return parent == nullptr; }
  TWindow* Top() {
    TWindow* w = this;
    while (w->parent != nullptr) w = w->parent;
    return w;
  }
  bool Visible() const { return (style & WS_VISIBLE) != 0; }
  bool Enabled() const { return (style & WS_DISABLED) == 0; }
  // It and every ancestor visible.
  bool Showing() const;
  TRect ClientSize() const { return {0, 0, rect.Width() - frame.Left - frame.Right, rect.Height() - frame.Top - frame.Bottom}; }
};

using TWindowPtr = std::shared_ptr<TWindow>;

struct TState {
  std::unordered_map<HWND, TWindowPtr> windows;
  std::vector<TWindow*> tops;  // top-level windows, bottom first, topmost ones last
  HWND focus = 0;
  HWND active = 0;
  HWND lastActive = 0;     // active before the presenter lost the keyboard
  HWND capture = 0;
  HWND grab = 0;           // holds the mouse while a button is down
  bool inputFocus = true;  // the presenter's window has the keyboard
  TPoint cursorPos;
  HWND pointerTop = 0;     // the top-level window whose own X window has the pointer
  unsigned buttons = 0;    // MK_LBUTTON, MK_RBUTTON, MK_MBUTTON
  uint8_t keys[256] = {};  // key states: bit 0x80 down
  HCURSOR currentCursor = nullptr;
  // Moving a window by its caption.
  HWND moving = 0;
  TPoint moveGrab;
  // Double clicks.
  HWND lastClickWindow = 0;
  UINT lastClickMessage = 0;
  uint32_t lastClickTime = 0;
  TPoint lastClickPos;
  bool lastWasDouble = false;
  // Painting and composition.
  bool paintPosted = false;
  bool flushPosted = false;
  int paintDepth = 0;          // inside the paint pass
  PixRegion composeDirty;      // desktop coordinates
  std::map<HDC, HWND> windowDCs;
  std::vector<TTopWindow> publishedTops;  // what the presenter was told last
  bool started = false;
};

TState& State();
// The record of a live window, or nullptr.
TWindow* Find(HWND handle);
TWindowPtr Hold(HWND handle);
// Starts the display and the input script on first use.
void EnsureStarted();

// ---- geometry (top coordinates)
TPoint ClientOriginInTop(const TWindow* w);
TRect WindowRectInTop(const TWindow* w);
// The desktop position of the top-level window's backing store.
TPoint TopOrigin(TWindow* w);
// The window's shape in its own window coordinates (its rectangle cut by its
// region).
PixRegion WindowShape(const TWindow* w);
// What of the window's client area is seen, in top coordinates (children
// and windows above it cut out).
PixRegion VisibleClient(TWindow* w);
// The same with the window's children left in (drawn over).
PixRegion VisibleClientOverChildren(TWindow* w);
// The window as a whole (frame included) as far as it is seen.
PixRegion VisibleWindow(TWindow* w);
bool ContainsPoint(const TWindow* w, TPoint parentPoint);

// ---- painting
void SchedulePaint();
// Adds desktop pixels to compose and asks for a composition.
void MarkDesktopDirty(const PixRegion& region);
void MarkTopDirty(TWindow* top, const PixRegion& topRegion);
// Composes what is dirty and shows it now.
void Flush();
void RequestFlush();
// Tells the presenter the visible top-level windows when they changed.
void PublishTopWindows();
// Invalidates every window of the top's tree that shows part of area
// (top coordinates), the frame included.
void InvalidateTreeArea(TWindow* top, const PixRegion& area);
void EnsureBacking(TWindow* top);
// Paints the frame and caption of a window that has them.
void PaintFrame(TWindow* w);
// The caption's text, centred vertically in the bar.
void DrawCaptionText(HDC dc, const TRect& bar, const std::string& text, bool active);

// ---- input
void ForgetWindow(TWindow* w);  // focus, capture, activation leave a dying window
void ActivateNext(TWindow* leaving);
void UpdateCursor();
void BringToTop(TWindow* top);
void InsertTop(TWindow* top);

LRESULT Send(TWindow* w, UINT msg, WPARAM wParam, LPARAM lParam);

// Frame widths for a style.
TRect FrameFor(DWORD style);

}  // namespace winsys
