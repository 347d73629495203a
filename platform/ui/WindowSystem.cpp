// The window records, the tree's geometry and the window functions that
// create, destroy, move and describe windows.
#include "platform/ui/WindowSystem.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Exceptions.h"
#include "platform/display/Display.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/ScriptedRun.h"

namespace winsys {

TState& State() {
  // Allocated on first use and never freed, so the state remains usable during static destruction.
  static TState* state = new TState;
  return *state;
}

TWindow* Find(HWND handle) {
  if (handle == 0) return nullptr;
  TState& s = State();
  auto it = s.windows.find(handle);
  return it == s.windows.end() ? nullptr : it->second.get();
}

// Unlike Find, Hold returns shared ownership, so the record stays valid even if a message handler
// destroys the window while the caller still uses it.
TWindowPtr Hold(HWND handle) {
  TState& s = State();
  auto it = s.windows.find(handle);
  return it == s.windows.end() ? nullptr : it->second;
}

void EnsureStarted() {
  TState& s = State();
  // Only the first call does the setup below.
  if (s.started) return;
  s.started = true;
  TDisplay& display = Display();
  display.SetInputSink(&InputRouter());
  // A change to the desktop marks all of it dirty and flushes at once, rather than waiting for a
  // scheduled flush.
  display.SetDesktopListener([] {
    TDisplay& d = Display();
    MarkDesktopDirty(PixRegion(d.DesktopBounds()));
    Flush();
  });
  MarkDesktopDirty(PixRegion(display.DesktopBounds()));
  RequestFlush();
  StartInputScript();
}

void TWindow::Dispatch(TMessage& message) {
  // The procedure may destroy the window; the record lives until it returns.
  TWindowPtr keep = Hold(handle);
  // A window without a procedure falls back to DefWindowProcA.
  if (proc == nullptr) {
    message.Result = DefWindowProcA(handle, message.Msg, message.WParam, message.LParam);
    return;
  }
  message.Result = proc(handle, message.Msg, message.WParam, message.LParam);
}

bool TWindow::Showing() const {
  // Walks up to the top-level window; a single hidden ancestor makes the window not showing.
  for (const TWindow* w = this; w != nullptr; w = w->parent)
    if (!w->Visible()) return false;
  return true;
}

// Dispatches synchronously; a null or already freed window yields 0 and its procedure is not
// called.
LRESULT Send(TWindow* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (w == nullptr) return 0;
  TWindowPtr keep = Hold(w->handle);
  if (!keep) return 0;
  TMessage m{msg, wParam, lParam, 0};
  keep->Dispatch(m);
  return m.Result;
}

// Returns frame insets as left, top, right, bottom; for example, a captioned window gets {3, 21,
// 3, 3} from a dialog frame of 3 and a caption of 18.
TRect FrameFor(DWORD style) {
  if (style & WS_CHILD) return {};
  // All WS_CAPTION bits must be set; a style with only one of them falls through to the border
  // case.
  if ((style & WS_CAPTION) == WS_CAPTION) {
    const int b = GetSystemMetrics(SM_CXDLGFRAME);
    return {b, b + GetSystemMetrics(SM_CYCAPTION), b, b};
  }
  if (style & (WS_BORDER | WS_DLGFRAME)) {
    const int b = (style & WS_DLGFRAME) ? GetSystemMetrics(SM_CXDLGFRAME) : 1;
    return {b, b, b, b};
  }
  return {};
}

// ---- geometry ----------------------------------------------------------------

TPoint ClientOriginInTop(const TWindow* w) {
  // Starts at the window's own frame inset, then adds each level's position inside its parent plus
  // the parent's frame; for example, a frameless child at (10, 5) in a top window with frame {3,
  // 21, ...} gives (13, 26).
  TPoint p{w->frame.Left, w->frame.Top};
  // The top-level window's own rect is not added, so the result is relative to the top window's
  // outer corner.
  for (; w->parent != nullptr; w = w->parent) {
    p.X += w->rect.Left + w->parent->frame.Left;
    p.Y += w->rect.Top + w->parent->frame.Top;
  }
  return p;
}

TRect WindowRectInTop(const TWindow* w) {
  // A top-level window sits at the origin of its own top coordinates.
  if (w->parent == nullptr) return Bounds(0, 0, w->rect.Width(), w->rect.Height());
  const TPoint o = ClientOriginInTop(w->parent);
  TRect r = w->rect;
  OffsetRect(r, o.X, o.Y);
  return r;
}

// The top-level window's rect is in screen coordinates, so this is the offset from top coordinates
// to screen coordinates.
TPoint TopOrigin(TWindow* w) { return w->Top()->rect.TopLeft(); }

PixRegion WindowShape(const TWindow* w) {
  // In window-local coordinates, clipped to the window region when one is set.
  PixRegion shape(Bounds(0, 0, w->rect.Width(), w->rect.Height()));
  if (auto region = gdi::FindRegion(w->region))
    pixman_region32_intersect(shape.get(), shape.get(), &region->rgn);
  return shape;
}

namespace {

// The window's shape in top coordinates.
PixRegion ShapeInTop(const TWindow* w) {
  PixRegion shape = WindowShape(w);
  const TRect r = WindowRectInTop(w);
  pixman_region32_translate(shape.get(), r.Left, r.Top);
  return shape;
}

PixRegion ClientInTop(const TWindow* w) {
  const TPoint o = ClientOriginInTop(w);
  const TRect c = w->ClientSize();
  return PixRegion(Bounds(o.X, o.Y, c.Width(), c.Height()));
}

// Cuts from area what the ancestors do not show and what siblings above
// this window or above its ancestors cover.
void CutByTree(const TWindow* w, PixRegion& area) {
  // Walks up one level at a time, clipping the area to each ancestor in turn.
  for (const TWindow* node = w; node->parent != nullptr; node = node->parent) {
    const TWindow* parent = node->parent;
    PixRegion parentClient = ClientInTop(parent);
    pixman_region32_intersect(area.get(), area.get(), parentClient.get());
    // A top-level parent without a region has a shape equal to its full rectangle, which already
    // contains its client area, so that intersection is skipped.
    if (parent->parent != nullptr || parent->region != nullptr) {
      PixRegion parentShape = ShapeInTop(parent);
      pixman_region32_intersect(area.get(), area.get(), parentShape.get());
    }
    auto it = std::find(parent->children.begin(), parent->children.end(), node);
    // Siblings after this node in the vector are drawn above it; hidden ones cover nothing.
    for (++it; it != parent->children.end(); ++it) {
      if (!(*it)->Visible()) continue;
      PixRegion above = ShapeInTop(*it);
      pixman_region32_subtract(area.get(), area.get(), above.get());
    }
  }
}

void CutChildren(const TWindow* w, PixRegion& area) {
  // Only direct children are subtracted; deeper descendants lie within them.
  for (const TWindow* child : w->children) {
    if (!child->Visible()) continue;
    PixRegion shape = ShapeInTop(child);
    pixman_region32_subtract(area.get(), area.get(), shape.get());
  }
}

}  // namespace

// The client area that the window itself paints, without the area covered by its visible children.
PixRegion VisibleClient(TWindow* w) {
  PixRegion area = VisibleClientOverChildren(w);
  CutChildren(w, area);
  return area;
}

// The same area, but with the children's area left in.
PixRegion VisibleClientOverChildren(TWindow* w) {
  if (!w->Showing()) return PixRegion();
  PixRegion area = ClientInTop(w);
  PixRegion shape = ShapeInTop(w);
  pixman_region32_intersect(area.get(), area.get(), shape.get());
  CutByTree(w, area);
  return area;
}

PixRegion VisibleWindow(TWindow* w) {
  // An empty region for any window that is not showing, so callers must capture the area before
  // hiding it.
  if (!w->Showing()) return PixRegion();
  PixRegion area = ShapeInTop(w);
  CutByTree(w, area);
  return area;
}

bool ContainsPoint(const TWindow* w, TPoint p) {
  // p is in the same coordinates as w->rect, and the region is tested after shifting p into
  // window-local coordinates.
  if (!PtInRect(w->rect, p)) return false;
  if (auto region = gdi::FindRegion(w->region))
    return pixman_region32_contains_point(&region->rgn, p.X - w->rect.Left, p.Y - w->rect.Top,
                                          nullptr);
  return true;
}

// ---- z-order of top-level windows --------------------------------------------

void InsertTop(TWindow* top) {
  TState& s = State();
  // Removed first so that a window already in the list is never present twice.
  s.tops.erase(std::remove(s.tops.begin(), s.tops.end(), top), s.tops.end());
  // Topmost windows form the tail of tops, so a topmost window goes to the very end and a normal
  // one goes just before the first topmost.
  if (top->exStyle & WS_EX_TOPMOST) {
    s.tops.push_back(top);
    return;
  }
  auto firstTopmost = std::find_if(s.tops.begin(), s.tops.end(),
                                   [](TWindow* w) { return (w->exStyle & WS_EX_TOPMOST) != 0; });
  s.tops.insert(firstTopmost, top);
}

void BringToTop(TWindow* top) {
  TState& s = State();
  auto firstTopmost = std::find_if(s.tops.begin(), s.tops.end(),
                                   [](TWindow* w) { return (w->exStyle & WS_EX_TOPMOST) != 0; });
  // For example, with tops [A, B, T] and T topmost, BringToTop(B) finds B just below T and does
  // nothing.
  const bool alreadyTop =
      (top->exStyle & WS_EX_TOPMOST) ? s.tops.back() == top
                                     : (firstTopmost != s.tops.begin() && *(firstTopmost - 1) == top);
  if (alreadyTop) return;
  InsertTop(top);
  // Only a visible window needs composing after the move.
  if (top->Visible()) MarkTopDirty(top, WindowShape(top));
}

}  // namespace winsys

using namespace winsys;

// ---- creating and destroying ---------------------------------------------------

HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                     int x, int y, int width, int height, HWND parentHandle, WNDPROC proc,
                     void* param) {
  EnsureStarted();
  TWindow* parent = nullptr;
  // Only children are put into a tree; for a top-level window, parentHandle is just passed on in
  // CREATESTRUCTA.
  if (style & WS_CHILD) {
    parent = Find(parentHandle);
    if (parent == nullptr) return 0;
  }
  auto w = std::make_shared<TWindow>();
  w->className = className != nullptr ? className : "";
  w->text = windowName != nullptr ? windowName : "";
  // Shown below, once it exists, the way ShowWindow shows windows.
  w->style = style & ~WS_VISIBLE;
  w->exStyle = exStyle;
  w->proc = proc;
  w->frame = FrameFor(style);
  // Negative sizes are clamped to 0, while CREATESTRUCTA still gets the values as passed.
  w->rect = Bounds(x, y, std::max(width, 0), std::max(height, 0));
  w->cursor = LoadCursorA(nullptr, IDC_ARROW);
  w->handle = MainLoop().AllocateHandle(w.get());
  TState& s = State();
  // Registered before WM_CREATE, so the handler can already use the handle with Find, Hold and the
  // other window functions.
  s.windows[w->handle] = w;
  w->parent = parent;
  if (parent != nullptr) {
    parent->children.push_back(w.get());
  } else {
    InsertTop(w.get());
  }
  const HWND handle = w->handle;
  CREATESTRUCTA create;
  create.lpCreateParams = param;
  create.hwndParent = parentHandle;
  create.x = x;
  create.y = y;
  create.cx = width;
  create.cy = height;
  create.style = style;
  create.lpszName = windowName;
  create.lpszClass = className;
  create.dwExStyle = exStyle;
  // A WM_CREATE result of -1 cancels the creation.
  if (Send(w.get(), WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(handle);
    return 0;
  }
  // The WM_CREATE handler may have destroyed the window itself.
  if (!IsWindow(handle)) return 0;
  // The new window starts fully invalid, including erase and frame.
  w->update = PixRegion(w->ClientSize());
  w->erase = true;
  w->frameDirty = true;
  if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
  // WM_SHOWWINDOW handlers may also destroy the window, so its existence is checked once more.
  return IsWindow(handle) ? handle : 0;
}

namespace {

void DestroyTree(TWindow* w) {
  // Marks the window so that a DestroyWindow called from its WM_DESTROY handler returns false
  // instead of destroying it again.
  w->destroying = true;
  // The parent gets WM_DESTROY before its children.
  Send(w, WM_DESTROY, 0, 0);
  // Copied because handlers may change the child list while it is walked.
  std::vector<TWindow*> children = w->children;
  for (TWindow* child : children) {
    // Skips children that have already been freed, or whose handle now maps to another record.
    if (Find(child->handle) == child) DestroyTree(child);
  }
}

void FreeRecord(TWindow* w) {
  TState& s = State();
  for (auto& [id, timer] : w->timers) MainLoop().KillTimer(timer);
  w->timers.clear();
  // Children are freed first, each detaching itself from w's list, so a copy of that list is
  // walked.
  for (TWindow* child : std::vector<TWindow*>(w->children)) FreeRecord(child);
  if (w->parent != nullptr) {
    auto& siblings = w->parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
    w->parent = nullptr;
  } else {
    s.tops.erase(std::remove(s.tops.begin(), s.tops.end(), w), s.tops.end());
  }
  if (w->region != nullptr) DeleteObject(w->region);
  w->region = nullptr;
  if (w->backing != nullptr) DeleteObject(w->backing);
  w->backing = nullptr;
  MainLoop().ReleaseHandle(w->handle);
  // This drops the map's owning pointer; the record dies once the last holder lets go.
  s.windows.erase(w->handle);
}

}  // namespace

bool DestroyWindow(HWND hwnd) {
  TWindowPtr w = Hold(hwnd);
  // A window already being destroyed is refused, which also stops destruction from re-entering.
  if (!w || w->destroying) return false;
  TState& s = State();
  // What it covered shows again.
  if (w->Showing()) {
    if (w->IsTop()) {
      PixRegion shape = WindowShape(w.get());
      MarkTopDirty(w.get(), shape);
    } else {
      PixRegion area = VisibleWindow(w.get());
      TWindow* top = w->Top();
      // The flag is cleared before invalidating, so the dying window is no longer showing when the
      // area is repainted.
      w->style &= ~WS_VISIBLE;
      InvalidateTreeArea(top, area);
    }
  }
  w->style &= ~WS_VISIBLE;
  ForgetWindow(w.get());
  DestroyTree(w.get());
  // Keep every record alive until the whole tree is gone.
  std::vector<TWindowPtr> keep;
  // Collects an owner for each record in the tree before FreeRecord erases them from the map, so
  // no record is freed while the tree is still being torn down.
  std::vector<TWindow*> stack{w.get()};
  while (!stack.empty()) {
    TWindow* node = stack.back();
    stack.pop_back();
    keep.push_back(Hold(node->handle));
    for (TWindow* child : node->children) stack.push_back(child);
  }
  FreeRecord(w.get());
  (void)s;
  RequestFlush();
  return true;
}

bool IsWindow(HWND hwnd) { return Find(hwnd) != nullptr; }

// ---- messages ----------------------------------------------------------------

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Messages are sent or posted through the main loop, not straight to Send.
  return MainLoop().SendMessageTo(hwnd, msg, wParam, lParam);
}

bool PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return MainLoop().PostMessageTo(hwnd, msg, wParam, lParam);
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (proc == nullptr) return DefWindowProcA(hwnd, msg, wParam, lParam);
  return proc(hwnd, msg, wParam, lParam);
}

// Unknown windows and unknown indices give 0.
LONG_PTR GetWindowLongA(HWND hwnd, int index) {
  TWindow* w = Find(hwnd);
  if (w == nullptr) return 0;
  switch (index) {
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_STYLE: return LONG_PTR(w->style);
    case GWL_EXSTYLE: return LONG_PTR(w->exStyle);
    case GWL_USERDATA: return w->userData;
    case GWL_ID: return w->id;
    default: return 0;
  }
}

LONG_PTR SetWindowLongA(HWND hwnd, int index, LONG_PTR value) {
  TWindow* w = Find(hwnd);
  if (w == nullptr) return 0;
  // The old value is read first; an unknown index returns 0 without changing anything.
  LONG_PTR old = GetWindowLongA(hwnd, index);
  switch (index) {
    case GWL_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
    case GWL_STYLE:
      // Only top-level windows get a new frame and a WM_SIZE; a child's frame is kept as it is.
      w->style = DWORD(value);
      if (w->IsTop()) {
        // A new border: the window keeps its rectangle, the client area
        // changes, and all of it is painted anew.
        w->frame = FrameFor(w->style);
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        const TRect client = w->ClientSize();
        Send(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
      }
      break;
    case GWL_EXSTYLE: w->exStyle = DWORD(value); break;
    case GWL_USERDATA: w->userData = value; break;
    case GWL_ID: w->id = value; break;
    default: return 0;
  }
  return old;
}

bool SetPropA(HWND hwnd, const char* name, void* value) {
  TWindow* w = Find(hwnd);
  if (w == nullptr || name == nullptr) return false;
  // Setting a name that already exists replaces its value.
  w->props[name] = value;
  return true;
}

void* GetPropA(HWND hwnd, const char* name) {
  TWindow* w = Find(hwnd);
  if (w == nullptr || name == nullptr) return nullptr;
  auto it = w->props.find(name);
  return it == w->props.end() ? nullptr : it->second;
}

void* RemovePropA(HWND hwnd, const char* name) {
  TWindow* w = Find(hwnd);
  if (w == nullptr || name == nullptr) return nullptr;
  auto it = w->props.find(name);
  if (it == w->props.end()) return nullptr;
  void* value = it->second;
  w->props.erase(it);
  return value;
}

// ---- text, class, tree ---------------------------------------------------------

bool SetWindowTextA(HWND hwnd, const char* text) {
  if (!IsWindow(hwnd)) return false;
  // A null text is sent as an empty string.
  SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : ""));
  return true;
}

int GetWindowTextA(HWND hwnd, char* buffer, int size) {
  if (!IsWindow(hwnd) || buffer == nullptr || size <= 0) return 0;
  return int(SendMessageA(hwnd, WM_GETTEXT, WPARAM(size), reinterpret_cast<LPARAM>(buffer)));
}

std::string GetWindowTextString(HWND hwnd) {
  if (!IsWindow(hwnd)) return {};
  // Asks for the length, then reads into a buffer one byte larger for the terminator, and trims to
  // the count actually copied; for example, a length of 5 gives a 6-byte buffer and a 5-character
  // string.
  const int length = int(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
  std::string text(size_t(length) + 1, '\0');
  const int got = GetWindowTextA(hwnd, text.data(), length + 1);
  text.resize(size_t(std::max(got, 0)));
  return text;
}

int GetClassNameA(HWND hwnd, char* buffer, int size) {
  TWindow* w = Find(hwnd);
  if (w == nullptr || buffer == nullptr || size <= 0) return 0;
  // Truncates to fit, always leaving room for the terminator; for example, size 4 with class
  // "Button" copies "But" and returns 3.
  const int n = std::min(int(w->className.size()), size - 1);
  std::memcpy(buffer, w->className.data(), size_t(n));
  buffer[n] = '\0';
  return n;
}

HWND FindWindowA(const char* className, const char* windowName) {
  TState& s = State();
  // Searches from the top of the stack down and returns the first visible top-level window that
  // matches; a null argument matches any value.
  for (auto it = s.tops.rbegin(); it != s.tops.rend(); ++it) {
    TWindow* w = *it;
    if (!w->Visible()) continue;
    if (className != nullptr && w->className != className) continue;
    if (windowName != nullptr && w->text != windowName) continue;
    return w->handle;
  }
  return 0;
}

HWND GetParent(HWND hwnd) {
  TWindow* w = Find(hwnd);
  return w != nullptr && w->parent != nullptr ? w->parent->handle : 0;
}

HWND SetParent(HWND hwnd, HWND parentHandle) {
  TWindow* w = Find(hwnd);
  TWindow* parent = Find(parentHandle);
  if (w == nullptr || (parentHandle != 0 && parent == nullptr)) return 0;
  // Refuses a new parent that is the window itself or one of its descendants, since that would
  // make the tree a cycle.
  for (TWindow* p = parent; p != nullptr; p = p->parent)
    if (p == w) return 0;  // into its own subtree
  const HWND old = GetParent(hwnd);
  // The window is hidden first, so its old place is repainted, and it stays hidden under its new
  // parent.
  ShowWindow(hwnd, SW_HIDE);
  const bool wasVisible = (w->style & WS_VISIBLE) != 0;
  if (w->parent != nullptr) {
    auto& siblings = w->parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
  } else {
    State().tops.erase(std::remove(State().tops.begin(), State().tops.end(), w), State().tops.end());
    // A window that stops being top-level gives up its backing store.
    if (w->backing != nullptr) DeleteObject(w->backing);
    w->backing = nullptr;
  }
  w->parent = parent;
  if (parent != nullptr) {
    // Becoming a child sets WS_CHILD and clears WS_POPUP; the child is placed in front of its new
    // siblings.
    w->style = (w->style | WS_CHILD) & ~WS_POPUP;
    parent->children.push_back(w);
  } else {
    w->style &= ~WS_CHILD;
    InsertTop(w);
  }
  w->frame = FrameFor(w->style);
  (void)wasVisible;
  return old;
}

bool IsChild(HWND parentHandle, HWND hwnd) {
  TWindow* w = Find(hwnd);
  // Starts at the parent, so a window is not its own child; true for any deeper descendant too.
  for (TWindow* p = w != nullptr ? w->parent : nullptr; p != nullptr; p = p->parent)
    if (p->handle == parentHandle) return true;
  return false;
}

HWND GetAncestorTop(HWND hwnd) {
  TWindow* w = Find(hwnd);
  return w != nullptr ? w->Top()->handle : 0;
}

// ---- geometry functions --------------------------------------------------------

bool GetWindowRect(HWND hwnd, TRect* rect) {
  TWindow* w = Find(hwnd);
  if (w == nullptr || rect == nullptr) return false;
  TRect r = WindowRectInTop(w);
  // Window position in top coordinates plus the top window's screen position gives screen
  // coordinates.
  const TPoint o = TopOrigin(w);
  OffsetRect(r, o.X, o.Y);
  *rect = r;
  return true;
}

bool GetClientRect(HWND hwnd, TRect* rect) {
  TWindow* w = Find(hwnd);
  if (w == nullptr || rect == nullptr) return false;
  *rect = w->ClientSize();
  return true;
}

bool ClientToScreen(HWND hwnd, TPoint* point) {
  TWindow* w = Find(hwnd);
  if (w == nullptr || point == nullptr) return false;
  const TPoint c = ClientOriginInTop(w), o = TopOrigin(w);
  // For example, a top window at (100, 50) with frame {3, 21, ...} maps client point (0, 0) to
  // (103, 71).
  point->X += c.X + o.X;
  point->Y += c.Y + o.Y;
  return true;
}

bool ScreenToClient(HWND hwnd, TPoint* point) {
  TWindow* w = Find(hwnd);
  if (w == nullptr || point == nullptr) return false;
  const TPoint c = ClientOriginInTop(w), o = TopOrigin(w);
  point->X -= c.X + o.X;
  point->Y -= c.Y + o.Y;
  return true;
}

bool AdjustWindowRectEx(TRect* rect, DWORD style, bool, DWORD) {
  if (rect == nullptr) return false;
  // The menu flag and the extended style are ignored; for example, a captioned style turns {0, 0,
  // 100, 100} into {-3, -21, 103, 103}.
  const TRect f = FrameFor(style);
  rect->Left -= f.Left;
  rect->Top -= f.Top;
  rect->Right += f.Right;
  rect->Bottom += f.Bottom;
  return true;
}

int SetWindowRgn(HWND hwnd, HRGN region, bool redraw) {
  TWindow* w = Find(hwnd);
  if (w == nullptr) return 0;
  // A handle that is not a known region fails without changing anything; null removes the clip.
  if (region != nullptr && !gdi::FindRegion(region)) return 0;
  // The old area is taken before the swap, in the same coordinates the later invalidation expects.
  PixRegion before = w->IsTop() ? WindowShape(w) : VisibleWindow(w);
  // The window owns its region: the previous one is deleted, and the new one is deleted when the
  // window is freed.
  if (w->region != nullptr) DeleteObject(w->region);
  w->region = region;
  if (w->Showing() && redraw) {
    if (w->IsTop()) {
      PixRegion after = WindowShape(w);
      // Both the old and the new shape are recomposed, so area uncovered by a shrinking region is
      // painted too.
      pixman_region32_union(before.get(), before.get(), after.get());
      MarkTopDirty(w, before);
    } else {
      InvalidateTreeArea(w->Top(), before);
      InvalidateRect(hwnd, nullptr, true);
    }
  }
  return 1;
}

int GetWindowRgn(HWND hwnd, HRGN region) {
  TWindow* w = Find(hwnd);
  if (w == nullptr || w->region == nullptr) return RGN_ERROR;
  // Copies the window's region into the caller's region; a window without a region gives
  // RGN_ERROR.
  return CombineRgn(region, w->region, nullptr, RGN_COPY);
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
      TDisplay& d = Display();
      const int primary = d.PrimaryDevice();
      // Falls back to the whole desktop when no primary device is reported.
      const TRect r = primary >= 0 ? d.DeviceRect(primary) : d.DesktopBounds();
      return index == SM_CXSCREEN ? r.Width() : r.Height();
    }
    // Fixed metrics; an unknown index gives 0.
    case SM_CYCAPTION: return 18;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CMONITORS: return int(Display().MonitorDevices().size());
    default: return 0;
  }
}

void ResetWindowSystem() {
  TState& s = State();
  std::vector<HWND> tops;
  // The handles are copied first, because DestroyWindow removes entries from tops during the loop.
  for (TWindow* top : s.tops) tops.push_back(top->handle);
  for (HWND h : tops) DestroyWindow(h);
  // After all windows are gone, focus, capture, input and compose state go back to their starting
  // values.
  s.focus = s.active = s.lastActive = s.capture = s.grab = s.moving = s.pointerTop = 0;
  s.inputFocus = true;
  s.publishedTops.clear();
  s.cursorPos = {};
  s.buttons = 0;
  std::fill(std::begin(s.keys), std::end(s.keys), uint8_t(0));
  s.lastClickWindow = 0;
  s.lastClickMessage = 0;
  s.lastWasDouble = false;
  s.composeDirty = PixRegion();
}
