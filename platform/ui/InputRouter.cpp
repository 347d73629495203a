/*
 * Turns presenter input into window messages and keeps the shared focus, activation, capture and
 * grab state in State(). Pointer events go to the capture window, else to the grab window set by a
 * client-area press, else to the window HitWindow finds. An uncaptured press first activates the
 * clicked top-level window through WM_MOUSEACTIVATE, and a left press on a caption starts a window
 * move that pointer moves carry on and the left release ends. Keys go to the focus window, or the
 * active window when nothing has focus, as key messages followed by one WM_CHAR per character.
 * Hooks set through SetMouseHooks can swallow events before routing, and DefWindowProcA gives the
 * default answers for hit testing, cursors, activation and moving.
 */
#include "platform/ui/InputRouter.h"

#include <cstdlib>

#include "platform/core/Clock.h"
#include "platform/display/Display.h"
#include "platform/gfx/Utf8ToCharset.h"
#include "platform/ui/WindowSystem.h"

namespace winsys {

namespace {

// Allocated once and never deleted, so the hooks stay valid until the program ends, even while
// other statics are destroyed.
TMouseHooks& Hooks() {
  static TMouseHooks* hooks = new TMouseHooks;
  return *hooks;
}

// Allocated once and never deleted; an empty function means no resolver, and KeyEvent then falls
// back to charset 1.
std::function<uint8_t(HWND)>& CharsetResolver() {
  static std::function<uint8_t(HWND)>* resolver = new std::function<uint8_t(HWND)>;
  return *resolver;
}

// Set only around the SetActiveWindow call in ActivateForClick; SetActiveWindow reads it to send
// WA_CLICKACTIVE instead of WA_ACTIVE.
bool clickActivation = false;  // the activation in progress comes from a click

// The wParam flags of mouse messages: s.buttons already holds MK_ bits, set by PointerButton, and
// Shift and Control are added from the high bit of their tracked key state.
WPARAM MouseKeys() {
  TState& s = State();
  WPARAM keys = s.buttons;
  if (s.keys[VK_SHIFT] & 0x80) keys |= MK_SHIFT;
  if (s.keys[VK_CONTROL] & 0x80) keys |= MK_CONTROL;
  return keys;
}

// Converts a desktop point to the window's client coordinates, packed as a mouse-message lParam.
LPARAM ClientPoint(TWindow* w, TPoint desktop) {
  TPoint p = desktop;
  ScreenToClient(w->handle, &p);
  return PointToLParam(p);
}

struct TButtonMessages {
  UINT down, up, dbl;
  WPARAM bit;
  int vk;
};

// Any button other than Right and Middle maps to the left-button messages.
TButtonMessages MessagesFor(TPointerButton button) {
  switch (button) {
    case TPointerButton::Right: return {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, MK_RBUTTON, VK_RBUTTON};
    case TPointerButton::Middle: return {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, MK_MBUTTON, VK_MBUTTON};
    default: return {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, MK_LBUTTON, VK_LBUTTON};
  }
}

// A second press of the same button on the same window, soon and near
// enough, is a double click (a third starts over).
UINT DoubleClickOrDown(TWindow* w, const TButtonMessages& m, TPoint p) {
  TState& s = State();
  const uint32_t now = GetTickCount();
  // For example, with the 500 ms double-click time, presses at 1000 and 1300 ms within the system
  // distance make the second a double click. A third press at 1450 ms is a plain down, because
  // lastWasDouble is set, and it starts a new pair.
  const bool isDouble = !s.lastWasDouble && s.lastClickWindow == w->handle &&
                        s.lastClickMessage == m.down && now - s.lastClickTime <= GetDoubleClickTime() &&
                        std::abs(p.X - s.lastClickPos.X) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
                        std::abs(p.Y - s.lastClickPos.Y) <= GetSystemMetrics(SM_CYDOUBLECLK);
  // The click memory is updated on every press, double or not, so the next press is always
  // compared with this one.
  s.lastWasDouble = isDouble;
  s.lastClickWindow = w->handle;
  s.lastClickMessage = m.down;
  s.lastClickTime = now;
  s.lastClickPos = p;
  return isDouble ? m.dbl : m.down;
}

void SetCursorFor(TWindow* w, LRESULT hitTest, UINT mouseMessage) {
  if (w == nullptr) {
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    return;
  }
  // A zero answer means no window set a cursor, so the arrow is shown.
  if (Send(w, WM_SETCURSOR, w->handle, MAKELPARAM(int(hitTest), int(mouseMessage))) == 0)
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}

// Activates the top-level window of a click, unless it does not want that.
bool ActivateForClick(TWindow* w, LRESULT hitTest, UINT msg) {
  TWindow* top = w->Top();
  TState& s = State();
  // An already active or non-activating top-level window needs no activation, and the click goes
  // ahead.
  if (s.active == top->handle || (top->exStyle & WS_EX_NOACTIVATE)) return true;
  // The handle is kept before sending, because a WM_MOUSEACTIVATE handler may destroy w and only
  // the handle can then be tested.
  const HWND handle = w->handle;
  const LRESULT answer =
      Send(w, WM_MOUSEACTIVATE, top->handle, MAKELPARAM(int(hitTest), int(msg)));
  // MA_NOACTIVATE still lets the click through. The result only tells the caller whether the
  // clicked window survived.
  if (answer == MA_NOACTIVATE || !IsWindow(top->handle)) return IsWindow(handle);
  // The window is raised before activation, and clickActivation is set only for the duration of
  // SetActiveWindow.
  BringToTop(top);
  clickActivation = true;
  SetActiveWindow(top->handle);
  clickActivation = false;
  SchedulePaint();
  return IsWindow(handle);
}

}  // namespace

TInputRouter& InputRouter() {
  static TInputRouter* router = new TInputRouter;
  return *router;
}

HWND HitWindow(TPoint p, LRESULT* hitTest, HWND* blocked) {
  TState& s = State();
  if (blocked != nullptr) *blocked = 0;
  const TWindow* only = Find(s.pointerTop);
  // pointerTop restricts the search to the top-level window the presenter reported the pointer in,
  // but only while it is still a visible top-level window.
  if (only != nullptr && !(only->IsTop() && only->Visible())) only = nullptr;
  // Top-level windows are searched from the last entry back, so later entries win over earlier
  // ones where they overlap.
  for (auto it = s.tops.rbegin(); it != s.tops.rend(); ++it) {
    TWindow* top = *it;
    if (!top->Visible() || !ContainsPoint(top, p) || (only != nullptr && top != only)) continue;
    // A disabled top-level window ends the search instead of letting the click fall through to a
    // window behind it. *blocked names it for the caller.
    if (!top->Enabled()) {
      if (blocked != nullptr) *blocked = top->handle;
      return 0;
    }
    TWindow* w = top;
    // Each pass descends into the last listed visible, enabled child that contains the point, in
    // the current window's client coordinates, until no child contains it. Disabled children are
    // skipped, so the point lands on their parent.
    for (bool deeper = true; deeper;) {
      deeper = false;
      TPoint local = p;
      ScreenToClient(w->handle, &local);
      for (auto c = w->children.rbegin(); c != w->children.rend(); ++c) {
        if ((*c)->Visible() && (*c)->Enabled() && ContainsPoint(*c, local)) {
          w = *c;
          deeper = true;
          break;
        }
      }
    }
    LRESULT ht = Send(w, WM_NCHITTEST, 0, PointToLParam(p));
    // A transparent answer hands the hit to the parent chain. If even the top-level window answers
    // transparent or nowhere, the next top-level window is tried.
    while (ht == HTTRANSPARENT && w->parent != nullptr) {
      w = w->parent;
      ht = Send(w, WM_NCHITTEST, 0, PointToLParam(p));
    }
    if (ht == HTTRANSPARENT || ht == HTNOWHERE) continue;
    if (hitTest != nullptr) *hitTest = ht;
    return w->handle;
  }
  return 0;
}

// Only recorded; HitWindow checks on each use that the window is still a visible top-level window.
void TInputRouter::PointerInWindow(uintptr_t window) { State().pointerTop = HWND(window); }

void TInputRouter::PointerMoved(TPoint p) {
  TState& s = State();
  s.cursorPos = p;
  TMouseHooks& hooks = Hooks();
  // A hook that returns true takes the move entirely, and not even a window being dragged moves.
  if (hooks.Intercept && hooks.Intercept(WM_MOUSEMOVE, p)) return;
  if (s.moving != 0) {
    if (TWindow* top = Find(s.moving)) {
      // moveGrab is the pointer's offset inside the window at the caption press: grabbed at 30,10,
      // a pointer at 500,300 puts the window at 470,290. If the window is gone, the move ends and
      // normal routing resumes.
      SetWindowPos(s.moving, 0, p.X - s.moveGrab.X, p.Y - s.moveGrab.Y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      (void)top;
      return;
    }
    s.moving = 0;
  }
  LRESULT ht = HTCLIENT;
  // Capture takes precedence over grab, and both skip hit testing, so ht stays HTCLIENT and these
  // windows always get client WM_MOUSEMOVE.
  HWND target = s.capture != 0 ? s.capture : s.grab != 0 ? s.grab : HitWindow(p, &ht);
  if (hooks.Moved) hooks.Moved(p);
  TWindowPtr w = Hold(target);
  // The cursor is reshaped only for uncaptured moves; a null window gets the arrow.
  if (s.capture == 0 && s.grab == 0) SetCursorFor(w.get(), ht, WM_MOUSEMOVE);
  if (!w) return;
  if (ht == HTCLIENT) {
    Send(w.get(), WM_MOUSEMOVE, MouseKeys(), ClientPoint(w.get(), p));
  } else {
    Send(w.get(), WM_NCMOUSEMOVE, WPARAM(ht), PointToLParam(p));
  }
}

void TInputRouter::PointerLeft() {
  TState& s = State();
  // Leaving changes nothing while the pointer is captured, grabbed or dragging a window.
  if (s.capture != 0 || s.grab != 0 || s.moving != 0) return;
  // Nothing lies under a pointer that is not on the screen at all.
  TMouseHooks& hooks = Hooks();
  if (hooks.Moved) hooks.Moved({INT32_MIN / 2, INT32_MIN / 2});
}

void TInputRouter::PointerButton(TPointerButton button, bool down, TPoint p) {
  TState& s = State();
  s.cursorPos = p;
  const TButtonMessages m = MessagesFor(button);
  // Button and key state are updated before the hooks run, so even intercepted presses show in
  // GetKeyState and MouseKeys.
  if (down) {
    s.buttons |= unsigned(m.bit);
    s.keys[m.vk] = 0x80;
  } else {
    s.buttons &= ~unsigned(m.bit);
    s.keys[m.vk] = 0;
  }
  TMouseHooks& hooks = Hooks();
  if (hooks.Intercept && hooks.Intercept(down ? m.down : m.up, p)) return;
  // Releasing the left button ends a caption move without delivering any button-up message. The
  // grab is dropped only once no button is left down.
  if (!down && s.moving != 0 && button == TPointerButton::Left) {
    s.moving = 0;
    if (s.buttons == 0) s.grab = 0;
    return;
  }
  LRESULT ht = HTCLIENT;
  HWND blocked = 0;
  HWND target;
  // Capture takes presses and releases, while grab takes only releases, so the window that got a
  // press also gets its release after the pointer leaves it.
  if (s.capture != 0) {
    target = s.capture;
  } else if (!down && s.grab != 0) {
    target = s.grab;
  } else {
    target = HitWindow(p, &ht, &blocked);
  }
  TWindowPtr w = Hold(target);
  if (!w) {
    // A press on a disabled top-level window brings the active window forward instead.
    if (down && blocked != 0 && s.active != 0) SetForegroundWindow(s.active);
    if (!down && s.buttons == 0) s.grab = 0;
    return;
  }
  // Activation happens only for uncaptured presses, and the press is dropped if activation
  // destroyed the window. A client-area press starts the grab that routes later moves and the
  // release here.
  if (down && s.capture == 0) {
    if (!ActivateForClick(w.get(), ht, m.down)) return;
    if (s.grab == 0 && ht == HTCLIENT) s.grab = target;
  }
  if (ht == HTCLIENT) {
    const UINT msg = down ? DoubleClickOrDown(w.get(), m, p) : m.up;
    Send(w.get(), msg, MouseKeys(), ClientPoint(w.get(), p));
  } else if (button == TPointerButton::Left) {
    Send(w.get(), down ? WM_NCLBUTTONDOWN : WM_NCLBUTTONUP, WPARAM(ht), PointToLParam(p));
  }
  if (!down && s.buttons == 0) s.grab = 0;
  if (hooks.Moved) hooks.Moved(p);
}

void TInputRouter::PointerWheel(int delta, TPoint p) {
  TState& s = State();
  s.cursorPos = p;
  // The wheel ignores grab and falls back to the focus window when nothing is under the pointer.
  // The delta goes into the high word as a signed 16-bit value, so -120 becomes 0xFF88.
  HWND target = s.capture != 0 ? s.capture : HitWindow(p, nullptr);
  if (target == 0) target = s.focus;
  if (TWindowPtr w = Hold(target)) {
    Send(w.get(), WM_MOUSEWHEEL, WPARAM(MouseKeys()) | (WPARAM(WORD(int16_t(delta))) << 16),
         PointToLParam(p));
  }
}

void TInputRouter::KeyEvent(uint16_t vk, bool down, const std::string& text) {
  TState& s = State();
  // Only the low byte of vk indexes the key table. vk 0 means text-only input and leaves key state
  // and key hooks alone.
  if (vk != 0) s.keys[vk & 0xFF] = down ? 0x80 : 0;
  TMouseHooks& hooks = Hooks();
  if (vk != 0 && hooks.InterceptKey && hooks.InterceptKey(down ? WM_KEYDOWN : WM_KEYUP, vk)) return;
  TWindowPtr w = Hold(s.focus != 0 ? s.focus : s.active);
  // A disabled top-level window takes no keys at all.
  if (!w || !w->Top()->Enabled()) return;
  if (!down) {
    // The lParam carries a repeat count of 1 with the previous-state and transition bits set, as
    // for a Win32 key release.
    if (vk != 0) Send(w.get(), WM_KEYUP, vk, LPARAM(0xC0000001));
    return;
  }
  // A key-down that the window answers with non-zero is taken: it types
  // nothing.
  if (vk != 0 && Send(w.get(), WM_KEYDOWN, vk, 1) != 0) return;
  // Control without Alt turns letters into control characters, ignoring any text: Ctrl+C, vk 'C',
  // types char 3.
  const bool control = (s.keys[VK_CONTROL] & 0x80) && !(s.keys[VK_MENU] & 0x80);
  std::string chars;
  if (control && vk >= 'A' && vk <= 'Z') {
    chars = std::string(1, char(vk - 'A' + 1));
  } else if (!text.empty()) {
    const std::function<uint8_t(HWND)>& resolve = CharsetResolver();
    const uint8_t charset = resolve ? resolve(w->handle) : 1;
    chars = TextToCharset(text, charset);
  } else {
    // Without text, only Return, Escape, Backspace and Tab type a control character; other keys
    // type nothing.
    switch (vk) {
      case VK_RETURN: chars = "\r"; break;
      case VK_ESCAPE: chars = "\x1b"; break;
      case VK_BACK: chars = "\b"; break;
      case VK_TAB: chars = "\t"; break;
      default: break;
    }
  }
  for (char c : chars) {
    // The target is looked up again for every character, because a WM_CHAR handler may move the
    // focus or destroy the window. Later characters follow the new focus.
    TWindowPtr to = Hold(s.focus != 0 ? s.focus : s.active);
    if (!to) return;
    Send(to.get(), WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 1);
  }
}

void TInputRouter::InputFocusChanged(bool focused) {
  TState& s = State();
  if (s.inputFocus == focused) return;
  s.inputFocus = focused;
  if (TWindowPtr w = Hold(s.active)) {
    // s.active is unchanged; the active window only repaints its frame and hears of the change
    // through WM_NCACTIVATE and WM_ACTIVATE.
    w->frameDirty = true;
    Send(w.get(), WM_NCACTIVATE, focused ? 1 : 0, 0);
    Send(w.get(), WM_ACTIVATE, focused ? WA_ACTIVE : WA_INACTIVE, 0);
    SchedulePaint();
  }
}

void TInputRouter::CloseRequested(uintptr_t window) {
  TState& s = State();
  if (window != 0) {
    // A window of its own on the desktop: a disabled one (a box is over
    // it) refuses, as its close box would.
    TWindow* w = Find(HWND(window));
    if (w != nullptr && w->IsTop() && w->Visible() && w->Enabled()) PostMessageA(w->handle, WM_CLOSE, 0, 0);
    return;
  }
  // Without a window id, the active window is closed, or else the last listed visible top-level
  // window.
  HWND target = s.active;
  if (target == 0) {
    for (auto it = s.tops.rbegin(); it != s.tops.rend() && target == 0; ++it)
      if ((*it)->Visible()) target = (*it)->handle;
  }
  if (target != 0) PostMessageA(target, WM_CLOSE, 0, 0);
}

// ---- focus, activation, capture -----------------------------------------------

void ForgetWindow(TWindow* w) {
  TState& s = State();
  // inside matches the window and any descendant, so forgetting a parent also clears state held by
  // its children.
  auto inside = [&](HWND h) { return h != 0 && (h == w->handle || IsChild(w->handle, h)); };
  if (inside(s.focus)) s.focus = 0;
  if (inside(s.capture)) s.capture = 0;
  if (inside(s.grab)) s.grab = 0;
  if (inside(s.moving)) s.moving = 0;
  if (inside(s.lastClickWindow)) s.lastClickWindow = 0;
  if (inside(s.lastActive)) s.lastActive = 0;
  // Activation moves elsewhere only when the forgotten window was the active top-level window.
  if (w->IsTop() && s.active == w->handle) ActivateNext(w);
}

void ActivateNext(TWindow* leaving) {
  TState& s = State();
  // Picks the last listed top-level window that is visible, enabled, activatable and not the one
  // leaving. If there is none, nothing becomes active, which also clears the focus.
  for (auto it = s.tops.rbegin(); it != s.tops.rend(); ++it) {
    TWindow* top = *it;
    if (top == leaving || !top->Visible() || !top->Enabled() || (top->exStyle & WS_EX_NOACTIVATE))
      continue;
    SetActiveWindow(top->handle);
    return;
  }
  SetActiveWindow(0);
}

void UpdateCursor() {
  TState& s = State();
  // Capture and grab leave the cursor unchanged, as in PointerMoved.
  if (s.capture != 0 || s.grab != 0) return;
  LRESULT ht = HTCLIENT;
  TWindowPtr w = Hold(HitWindow(s.cursorPos, &ht));
  SetCursorFor(w.get(), ht, WM_MOUSEMOVE);
}

void SetMouseHooksImpl(TMouseHooks hooks) { Hooks() = std::move(hooks); }
void SetCharsetResolverImpl(std::function<uint8_t(HWND)> resolver) {
  CharsetResolver() = std::move(resolver);
}

}  // namespace winsys

using namespace winsys;

void SetMouseHooks(TMouseHooks hooks) { SetMouseHooksImpl(std::move(hooks)); }

void SetInputCharsetResolver(std::function<uint8_t(HWND)> resolver) {
  SetCharsetResolverImpl(std::move(resolver));
}

HWND SetActiveWindow(HWND hwnd) {
  TState& s = State();
  TWindow* w = Find(hwnd);
  TWindow* top = w != nullptr ? w->Top() : nullptr;
  // Any window activates its top-level window. An unknown handle, or a hidden or disabled
  // top-level window, is refused with 0, while hwnd 0 deactivates.
  if (hwnd != 0 && (top == nullptr || !top->Visible() || !top->Enabled())) return 0;
  const HWND old = s.active;
  const HWND next = top != nullptr ? top->handle : 0;
  if (next == old) return old;
  const bool byClick = clickActivation;
  // s.active changes before any message is sent, so handlers see the new state. The new window is
  // told only if a deactivation handler did not change s.active in the meantime.
  s.active = next;
  if (TWindowPtr previous = Hold(old)) {
    previous->frameDirty = true;
    Send(previous.get(), WM_NCACTIVATE, 0, 0);
    Send(previous.get(), WM_ACTIVATE, WA_INACTIVE, next);
  }
  if (next == 0) {
    // With nothing active, the focus is cleared too.
    SetFocus(0);
  } else if (TWindowPtr now = Hold(next); now && s.active == next) {
    now->frameDirty = true;
    Send(now.get(), WM_NCACTIVATE, 1, 0);
    Send(now.get(), WM_ACTIVATE, byClick ? WA_CLICKACTIVE : WA_ACTIVE, old);
  }
  SchedulePaint();
  return old;
}

HWND GetActiveWindow() { return State().active; }

HWND SetFocus(HWND hwnd) {
  TState& s = State();
  const HWND old = s.focus;
  if (hwnd == 0) {
    s.focus = 0;
    if (TWindowPtr w = Hold(old)) Send(w.get(), WM_KILLFOCUS, 0, 0);
    return old;
  }
  TWindowPtr w = Hold(hwnd);
  if (!w) return 0;
  // Focus is refused if the window or any ancestor is disabled.
  for (TWindow* p = w.get(); p != nullptr; p = p->parent)
    if (!p->Enabled()) return 0;
  TWindow* top = w->Top();
  // Activating the top-level window may itself move the focus through WM_ACTIVATE, so the previous
  // focus is read only afterwards.
  if (s.active != top->handle) SetActiveWindow(top->handle);
  const HWND before = s.focus;
  if (before == hwnd) return old;
  s.focus = hwnd;
  if (TWindowPtr previous = Hold(before)) Send(previous.get(), WM_KILLFOCUS, hwnd, 0);
  // WM_SETFOCUS goes out only if the WM_KILLFOCUS handler left the focus here and the window still
  // exists.
  if (s.focus == hwnd && IsWindow(hwnd)) Send(w.get(), WM_SETFOCUS, before, 0);
  return old;
}

HWND GetFocus() { return State().focus; }

bool HasInputFocus() { return State().inputFocus; }

HWND SetCapture(HWND hwnd) {
  TState& s = State();
  if (hwnd != 0 && !IsWindow(hwnd)) return 0;
  const HWND old = s.capture;
  s.capture = hwnd;
  // Only a window losing capture to another handle is told; setting the same window again sends
  // nothing.
  if (old != 0 && old != hwnd)
    if (TWindowPtr w = Hold(old)) Send(w.get(), WM_CAPTURECHANGED, 0, LPARAM(hwnd));
  return old;
}

bool ReleaseCapture() {
  TState& s = State();
  const HWND old = s.capture;
  s.capture = 0;
  // Releasing the capture also ends the grab, so the next release is hit-tested.
  s.grab = 0;
  if (TWindowPtr w = Hold(old)) Send(w.get(), WM_CAPTURECHANGED, 0, 0);
  return true;
}

HWND GetCapture() { return State().capture; }

bool GetCursorPos(TPoint* point) {
  if (point == nullptr) return false;
  *point = State().cursorPos;
  return true;
}

int16_t GetKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  // Only the down state is reported, as 0x8000; out-of-range keys read as up.
  return (State().keys[vk] & 0x80) ? int16_t(0x8000) : 0;
}

uint32_t GetDoubleClickTime() { return 500; }

void RefreshCursor() { UpdateCursor(); }

HWND WindowFromPoint(TPoint point) { return HitWindow(point, nullptr); }

// ---- the default window procedure ------------------------------------------

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TWindowPtr w = Hold(hwnd);
  if (!w) return 0;
  TState& s = State();
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      // Only windows with a background colour erase, and 1 tells the caller the background was
      // erased.
      if (w->background) {
        const TRect client = w->ClientSize();
        HBRUSH brush = CreateSolidBrush(*w->background);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        DeleteObject(brush);
        return 1;
      }
      return 0;
    case WM_NCPAINT:
      PaintFrame(w.get());
      return 0;
    case WM_NCACTIVATE:
      return 1;
    case WM_NCHITTEST: {
      TPoint p = PointFromLParam(lParam);
      TRect r;
      GetWindowRect(hwnd, &r);
      // The point is in desktop coordinates. local is relative to the outer rectangle, and the
      // client area begins at the frame's left and top insets.
      if (!PtInRect(r, p)) return HTNOWHERE;
      const TPoint local{p.X - r.Left, p.Y - r.Top};
      const TRect client = Bounds(w->frame.Left, w->frame.Top, w->ClientSize().Width(), w->ClientSize().Height());
      if (PtInRect(client, local)) return HTCLIENT;
      if ((w->style & WS_CAPTION) == WS_CAPTION && local.Y >= w->frame.Left && local.Y < w->frame.Top)
        return HTCAPTION;
      return HTBORDER;
    }
    case WM_NCLBUTTONDOWN:
      // A caption press starts a move of the top-level window, storing the pointer's offset from
      // its corner for PointerMoved.
      if (wParam == HTCAPTION) {
        TWindow* top = w->Top();
        s.moving = top->handle;
        s.moveGrab = {s.cursorPos.X - top->rect.Left, s.cursorPos.Y - top->rect.Top};
      }
      return 0;
    case WM_SETCURSOR:
      // Ancestors get the first say, and a non-zero answer from any of them wins. Otherwise the
      // client area shows the window's cursor and the rest shows the arrow.
      if (w->parent != nullptr && Send(w->parent, WM_SETCURSOR, wParam, lParam) != 0) return 1;
      SetCursor(LOWORD(uintptr_t(lParam)) == HTCLIENT ? w->cursor : LoadCursorA(nullptr, IDC_ARROW));
      return 1;
    case WM_MOUSEACTIVATE:
      if (w->parent != nullptr) {
        // The nearest ancestor that answers non-zero decides; without one, the window activates.
        const LRESULT r = Send(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (r != 0) return r;
      }
      return MA_ACTIVATE;
    case WM_ACTIVATE:
      // On activation, the focus goes to the window itself unless it is already there or in a
      // descendant.
      if (LOWORD(wParam) != WA_INACTIVE && s.focus != hwnd && !IsChild(hwnd, s.focus)) SetFocus(hwnd);
      return 0;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SETTEXT:
      w->text = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
      if ((w->style & WS_CAPTION) == WS_CAPTION) {
        w->frameDirty = true;
        SchedulePaint();
      }
      return 1;
    case WM_GETTEXT: {
      char* buffer = reinterpret_cast<char*>(lParam);
      if (buffer == nullptr || wParam == 0) return 0;
      // At most wParam - 1 characters are copied and the buffer is always terminated: "Hello" with
      // wParam 4 gives "Hel" and returns 3.
      const size_t n = std::min(w->text.size(), size_t(wParam) - 1);
      w->text.copy(buffer, n);
      buffer[n] = '\0';
      return LRESULT(n);
    }
    case WM_GETTEXTLENGTH:
      return LRESULT(w->text.size());
    case WM_WINDOWPOSCHANGED: {
      const WINDOWPOS* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (pos == nullptr) return 0;
      if (!(pos->flags & SWP_NOMOVE)) {
        // Top-level windows report their client origin on the desktop, outer corner plus frame;
        // child windows report their own rectangle's origin.
        TPoint origin{w->rect.Left + w->frame.Left, w->rect.Top + w->frame.Top};
        if (w->parent != nullptr) origin = {w->rect.Left, w->rect.Top};
        Send(w.get(), WM_MOVE, 0, PointToLParam(origin));
      }
      // Checked again because a WM_MOVE handler may have destroyed the window.
      if (!(pos->flags & SWP_NOSIZE) && IsWindow(hwnd)) {
        const TRect client = w->ClientSize();
        Send(w.get(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
      }
      return 0;
    }
    case WM_MOUSEWHEEL:
      return w->parent != nullptr ? Send(w->parent, msg, wParam, lParam) : 0;
    default:
      return 0;
  }
}
