// Invalidation, the paint pass, device contexts over windows, and the
// compositor that puts the top-level windows' backing stores on the
// desktop.
#include <algorithm>
#include <cstring>

#include "platform/display/Display.h"
#include "platform/ui/WindowSystem.h"

namespace winsys {

namespace {

// A new GDI region handle holding a copy of the pixman region; the caller owns it and deletes it.
HRGN MakeRgn(const PixRegion& region) {
  HRGN h = CreateRectRgn(0, 0, 0, 0);
  pixman_region32_copy(&gdi::FindRegion(h)->rgn, const_cast<pixman_region32_t*>(region.get()));
  return h;
}

// The backing bitmap is first sized to the window; the context draws into it at origin, clipped to
// visible, and the temporary region handle is deleted once the context exists.
HDC SurfaceDC(TWindow* top, TPoint origin, const PixRegion& visible) {
  EnsureBacking(top);
  HRGN rgn = MakeRgn(visible);
  HDC dc = CreateSurfaceDC(top->backing, origin, rgn);
  DeleteObject(rgn);
  return dc;
}

bool Empty(const PixRegion& r) {
  return !pixman_region32_not_empty(const_cast<pixman_region32_t*>(r.get()));
}

// The frame is painted first, and WM_NCPAINT is sent only when the frame has some width. Its
// handler may destroy the window, hence the Find check before WM_PAINT.
void PaintOne(TWindow* w) {
  if (w->frameDirty) {
    w->frameDirty = false;
    if (w->frame.Left || w->frame.Top || w->frame.Right || w->frame.Bottom) Send(w, WM_NCPAINT, 1, 0);
  }
  if (Find(w->handle) != w || Empty(w->update)) return;
  Send(w, WM_PAINT, 0, 0);
  // A procedure that left the update region alone would be asked forever.
  if (Find(w->handle) == w) {
    w->update = PixRegion();
    w->erase = false;
  }
}

// Hold keeps the window alive during recursion. Child handles are copied first because painting
// may add or destroy children. A top window counts as painted only once its whole tree has been
// through the pass.
void PaintTree(HWND handle) {
  TWindowPtr w = Hold(handle);
  if (!w || !w->Showing()) return;
  PaintOne(w.get());
  std::vector<HWND> children;
  for (TWindow* child : w->children) children.push_back(child->handle);
  for (HWND child : children) PaintTree(child);
  if (w->IsTop()) w->painted = true;
}

// paintPosted is cleared first, so anything invalidated during the pass schedules a new pass.
// paintDepth stops RequestFlush from posting while windows paint; one Flush runs at the end, even
// when painting throws, before the exception goes on.
void PaintPass() {
  TState& s = State();
  s.paintPosted = false;
  std::vector<HWND> tops;
  for (TWindow* top : s.tops) tops.push_back(top->handle);
  ++s.paintDepth;
  try {
    for (HWND top : tops) PaintTree(top);
  } catch (...) {
    --s.paintDepth;
    Flush();
    throw;
  }
  --s.paintDepth;
  Flush();
}

void Compose(PixRegion area, std::vector<TRect>& changed) {
  TDisplay& display = Display();
  const TRect bounds = display.DesktopBounds();
  PixRegion desktop(bounds);
  pixman_region32_intersect(area.get(), area.get(), desktop.get());
  uint8_t* pixels = display.DesktopPixels();
  const int stride = display.DesktopStride();
  PixRegion remaining = area;
  TState& s = State();
  // The window visited first wins each pixel, because what it shows is taken out of remaining;
  // walking from the back of tops means the last entry is the one on top.
  for (auto it = s.tops.rbegin(); it != s.tops.rend(); ++it) {
    TWindow* top = *it;
    if (!top->Visible() || top->backing == nullptr) continue;
    auto backing = gdi::FindBitmap(top->backing);
    if (!backing) continue;
    PixRegion shown = WindowShape(top);
    pixman_region32_translate(shown.get(), top->rect.Left, top->rect.Top);
    pixman_region32_intersect(shown.get(), shown.get(), remaining.get());
    int n = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(shown.get(), &n);
    for (int i = 0; i < n; ++i) {
      const pixman_box32_t& b = boxes[i];
      // At 4 bytes per pixel, a box 100 pixels wide copies 400 bytes per row. The source is offset
      // by the window's position and the target by the desktop's; with bounds.Left at -1920, x1 =
      // 0 starts at byte 7680 of the row.
      const size_t bytes = size_t(b.x2 - b.x1) * 4;
      for (int y = b.y1; y < b.y2; ++y) {
        const uint8_t* from = backing->Row(y - top->rect.Top) + (b.x1 - top->rect.Left) * 4;
        uint8_t* to = pixels + std::ptrdiff_t(y - bounds.Top) * stride + (b.x1 - bounds.Left) * 4;
        std::memcpy(to, from, bytes);
      }
    }
    pixman_region32_subtract(remaining.get(), remaining.get(), shown.get());
  }
  // Whatever no window covers is filled with the desktop background colour.
  const uint32_t background = gdi::ToPixel(GetSysColor(COLOR_BACKGROUND));
  int n = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(remaining.get(), &n);
  for (int i = 0; i < n; ++i) {
    const pixman_box32_t& b = boxes[i];
    for (int y = b.y1; y < b.y2; ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(pixels + std::ptrdiff_t(y - bounds.Top) * stride);
      std::fill(row + (b.x1 - bounds.Left), row + (b.x2 - bounds.Left), background);
    }
  }
  // The whole composed area is reported, covering what windows drew and what the background
  // filled.
  boxes = pixman_region32_rectangles(area.get(), &n);
  for (int i = 0; i < n; ++i) changed.push_back({boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
}

// Whether a shown top-level window that has painted stands in area: what
// a held full-screen view waits for (Display.h).
bool PaintedWindowIn(const TRect& area) {
  for (const TWindow* top : State().tops) {
    TRect common;
    if (top->Visible() && top->painted && IntersectRect(common, top->rect, area)) return true;
  }
  return false;
}

}  // namespace

void EnsureBacking(TWindow* top) {
  // A window of zero width or height still gets a 1x1 bitmap. A bitmap of the right size is kept;
  // any other is replaced, and its contents are lost. When allocation fails backing stays null,
  // and Compose skips the window.
  const int w = std::max(top->rect.Width(), 1), h = std::max(top->rect.Height(), 1);
  if (top->backing != nullptr) {
    auto bitmap = gdi::FindBitmap(top->backing);
    if (bitmap && bitmap->width == w && bitmap->height == h) return;
    DeleteObject(top->backing);
    top->backing = nullptr;
  }
  auto bitmap = gdi::NewBitmap(w, h, 32);
  top->backing = bitmap ? gdi::Adopt(std::move(bitmap)) : nullptr;
}

void SchedulePaint() {
  TState& s = State();
  // Requests are coalesced: at most one paint pass is posted until it runs.
  if (s.paintPosted) return;
  s.paintPosted = true;
  MainLoop().Post(PaintPass);
}

void MarkDesktopDirty(const PixRegion& region) {
  TState& s = State();
  pixman_region32_union(s.composeDirty.get(), s.composeDirty.get(),
                        const_cast<pixman_region32_t*>(region.get()));
  RequestFlush();
}

void MarkTopDirty(TWindow* top, const PixRegion& topRegion) {
  PixRegion moved = topRegion;
  // The region arrives in top-window coordinates and is shifted by the window's desktop position.
  pixman_region32_translate(moved.get(), top->rect.Left, top->rect.Top);
  MarkDesktopDirty(moved);
}

void Flush() {
  TState& s = State();
  // Clearing flushPosted makes an already posted flush do nothing. Windows are published even when
  // nothing needs composing. A held view is shown once a painted, visible window overlaps its
  // area; otherwise only the changed rectangles are presented.
  s.flushPosted = false;
  PublishTopWindows();
  if (Empty(s.composeDirty)) return;
  PixRegion area = s.composeDirty;
  s.composeDirty = PixRegion();
  std::vector<TRect> changed;
  Compose(area, changed);
  TDisplay& display = Display();
  if (display.ViewHeld() && PaintedWindowIn(display.View().Area)) {
    display.ShowHeldView();
  } else if (!changed.empty()) {
    display.Present(changed);
  }
}

void RequestFlush() {
  TState& s = State();
  // Inside a paint pass no flush is posted, because PaintPass flushes when it ends.
  if (s.paintDepth > 0 || s.flushPosted) return;
  s.flushPosted = true;
  MainLoop().Post([] {
    // A Flush that ran directly since the post has already cleared the flag.
    if (State().flushPosted) Flush();
  });
}

// area is in top-window coordinates. Each showing window in the tree adds the part of its visible
// client inside area to its update region, in client coordinates, with erase set, and marks its
// frame dirty when the visible frame meets area. A window that is not showing is skipped together
// with its children.
void InvalidateTreeArea(TWindow* top, const PixRegion& area) {
  std::vector<TWindow*> stack{top};
  while (!stack.empty()) {
    TWindow* w = stack.back();
    stack.pop_back();
    if (!w->Showing()) continue;
    PixRegion client = VisibleClient(w);
    pixman_region32_intersect(client.get(), client.get(), const_cast<pixman_region32_t*>(area.get()));
    if (!Empty(client)) {
      const TPoint o = ClientOriginInTop(w);
      pixman_region32_translate(client.get(), -o.X, -o.Y);
      pixman_region32_union(w->update.get(), w->update.get(), client.get());
      w->erase = true;
    }
    if (w->frame.Left || w->frame.Top || w->frame.Right || w->frame.Bottom) {
      PixRegion whole = VisibleWindow(w);
      pixman_region32_intersect(whole.get(), whole.get(), const_cast<pixman_region32_t*>(area.get()));
      if (!Empty(whole)) w->frameDirty = true;
    }
    for (TWindow* child : w->children) stack.push_back(child);
  }
  MarkTopDirty(top, area);
  SchedulePaint();
}

// Only the frame ring (the visible window minus the client) is drawn: a raised edge when the left
// frame is wider than 1, otherwise a one-pixel black border. The caption looks active only when
// its window is active and the presenter has input focus.
void PaintFrame(TWindow* w) {
  if (!w->Showing()) return;
  const TRect whole = Bounds(0, 0, w->rect.Width(), w->rect.Height());
  PixRegion area = VisibleWindow(w);
  const TRect inTop = WindowRectInTop(w);
  const TRect client = Bounds(inTop.Left + w->frame.Left, inTop.Top + w->frame.Top,
                              w->ClientSize().Width(), w->ClientSize().Height());
  PixRegion clientArea(client);
  pixman_region32_subtract(area.get(), area.get(), clientArea.get());
  HDC dc = SurfaceDC(w->Top(), inTop.TopLeft(), area);
  if (w->frame.Left > 1) {
    TRect edge = whole;
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  } else {
    HBRUSH black = GetStockBrush(BLACK_BRUSH);
    FrameRect(dc, &whole, black);
  }
  if ((w->style & WS_CAPTION) == WS_CAPTION) {
    const bool active = State().active == w->handle && State().inputFocus;
    // With frame.Left 3 and frame.Top 22, the bar spans y 3 to 21 and runs from x 3 to the right
    // frame.
    const TRect bar{w->frame.Left, w->frame.Left, w->rect.Width() - w->frame.Right, w->frame.Top - 1};
    HBRUSH brush = CreateSolidBrush(GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    FillRect(dc, &bar, brush);
    DeleteObject(brush);
    DrawCaptionText(dc, bar, w->text, active);
  }
  DeleteDC(dc);
  MarkTopDirty(w->Top(), area);
}

}  // namespace winsys

using namespace winsys;

bool InvalidateRect(HWND hwnd, const TRect* rect, bool erase) {
  TWindow* w = Find(hwnd);
  if (w == nullptr) return false;
  // The rectangle is clipped to the client area, and an empty result changes nothing yet still
  // reports success. The update region grows even while hidden; a paint is scheduled only for a
  // showing window.
  TRect r = w->ClientSize();
  if (rect != nullptr && !IntersectRect(r, r, *rect)) return true;
  PixRegion add(r);
  pixman_region32_union(w->update.get(), w->update.get(), add.get());
  if (erase) w->erase = true;
  if (w->Showing()) SchedulePaint();
  return true;
}

bool InvalidateRgn(HWND hwnd, HRGN region, bool erase) {
  TWindow* w = Find(hwnd);
  if (w == nullptr) return false;
  if (region == nullptr) return InvalidateRect(hwnd, nullptr, erase);
  auto rgn = gdi::FindRegion(region);
  if (!rgn) return false;
  // The region is taken in client coordinates and clipped to the client area; an unknown region
  // handle gives false.
  PixRegion add(w->ClientSize());
  pixman_region32_intersect(add.get(), add.get(), &rgn->rgn);
  pixman_region32_union(w->update.get(), w->update.get(), add.get());
  if (erase) w->erase = true;
  if (w->Showing()) SchedulePaint();
  return true;
}

bool ValidateRect(HWND hwnd, const TRect* rect) {
  TWindow* w = Find(hwnd);
  if (w == nullptr) return false;
  if (rect == nullptr) {
    w->update = PixRegion();
    w->erase = false;
  } else {
    // Validating part of the area leaves the erase flag as it was.
    PixRegion cut(*rect);
    pixman_region32_subtract(w->update.get(), w->update.get(), cut.get());
  }
  return true;
}

// The erase argument is ignored; the result is the bounding box of the update region.
bool GetUpdateRect(HWND hwnd, TRect* rect, bool) {
  TWindow* w = Find(hwnd);
  if (w == nullptr) return false;
  const pixman_box32_t* b = pixman_region32_extents(w->update.get());
  const bool any = !Empty(w->update);
  if (rect != nullptr) *rect = any ? TRect{b->x1, b->y1, b->x2, b->y2} : TRect{};
  return any;
}

namespace {

void UpdateNow(TWindow* w, bool children) {
  if (!w->Showing()) return;
  const HWND handle = w->handle;
  PaintOne(w);
  if (!children) return;
  // The window and each child are looked up again because painting may destroy them.
  TWindow* again = Find(handle);
  if (again == nullptr) return;
  std::vector<HWND> handles;
  for (TWindow* child : again->children) handles.push_back(child->handle);
  for (HWND h : handles)
    if (TWindow* child = Find(h)) UpdateNow(child, true);
}

}  // namespace

bool RedrawWindow(HWND hwnd, const TRect* rect, HRGN region, UINT flags) {
  TWindowPtr w = Hold(hwnd);
  if (!w) return false;
  if (flags & RDW_INVALIDATE) {
    if (region != nullptr) {
      InvalidateRgn(hwnd, region, (flags & RDW_ERASE) != 0);
    } else {
      InvalidateRect(hwnd, rect, (flags & RDW_ERASE) != 0);
    }
    if (flags & RDW_FRAME) w->frameDirty = true;
    // The affected rectangle is moved into top-window coordinates, and each child's visible part
    // of it is invalidated through InvalidateTreeArea, which reaches the child's whole subtree.
    if (flags & RDW_ALLCHILDREN) {
      TRect r = w->ClientSize();
      if (rect != nullptr) IntersectRect(r, r, *rect);
      const TPoint o = ClientOriginInTop(w.get());
      OffsetRect(r, o.X, o.Y);
      PixRegion area(r);
      for (TWindow* child : w->children) {
        PixRegion part = VisibleWindow(child);
        pixman_region32_intersect(part.get(), part.get(), area.get());
        if (!Empty(part)) InvalidateTreeArea(w->Top(), part);
      }
    }
    if (w->Showing()) SchedulePaint();
  }
  if (flags & RDW_VALIDATE) ValidateRect(hwnd, rect);
  // RDW_UPDATENOW paints at once and puts the result on the screen straight away.
  if (flags & RDW_UPDATENOW) {
    UpdateNow(w.get(), (flags & RDW_ALLCHILDREN) != 0);
    Flush();
  }
  return true;
}

bool UpdateWindow(HWND hwnd) {
  TWindowPtr w = Hold(hwnd);
  if (!w) return false;
  UpdateNow(w.get(), false);
  Flush();
  return true;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  TWindowPtr w = Hold(hwnd);
  if (!w || paint == nullptr) return nullptr;
  // The update region and erase flag are cleared before WM_ERASEBKGND is sent, so invalidation
  // during painting is kept for a later pass. rcPaint is the bounding box in client coordinates,
  // and the context is clipped to the visible part.
  PixRegion todo = w->update;
  PixRegion client(w->ClientSize());
  pixman_region32_intersect(todo.get(), todo.get(), client.get());
  const bool erase = w->erase;
  w->update = PixRegion();
  w->erase = false;
  const pixman_box32_t* b = pixman_region32_extents(todo.get());
  paint->rcPaint = Empty(todo) ? TRect{} : TRect{b->x1, b->y1, b->x2, b->y2};
  const TPoint origin = ClientOriginInTop(w.get());
  pixman_region32_translate(todo.get(), origin.X, origin.Y);
  PixRegion visible = VisibleClient(w.get());
  pixman_region32_intersect(visible.get(), visible.get(), todo.get());
  HDC dc = SurfaceDC(w->Top(), origin, visible);
  MarkTopDirty(w->Top(), visible);
  paint->hdc = dc;
  // fErase stays true when an erase was pending and the window left it undone by answering 0.
  paint->fErase = erase && Send(w.get(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
  return dc;
}

bool EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (paint == nullptr || paint->hdc == nullptr) return false;
  DeleteDC(paint->hdc);
  // The flush is only requested, so several EndPaint calls in a row compose once.
  RequestFlush();
  return true;
}

HDC GetDC(HWND hwnd) {
  EnsureStarted();
  TState& s = State();
  if (hwnd == 0) {
    // The desktop is composed first so drawing starts over current pixels; the negated bounds map
    // desktop coordinates onto the bitmap. windowDCs records the owner for ReleaseDC, 0 meaning
    // the screen.
    Flush();
    TDisplay& display = Display();
    const TRect bounds = display.DesktopBounds();
    HDC dc = CreateSurfaceDC(display.DesktopBitmap(), {-bounds.Left, -bounds.Top}, nullptr);
    s.windowDCs[dc] = 0;
    return dc;
  }
  TWindow* w = Find(hwnd);
  if (w == nullptr) return nullptr;
  HDC dc = SurfaceDC(w->Top(), ClientOriginInTop(w), VisibleClient(w));
  s.windowDCs[dc] = hwnd;
  return dc;
}

HDC GetDCEx(HWND hwnd, HRGN, DWORD flags) {
  TWindow* w = hwnd != 0 ? Find(hwnd) : nullptr;
  // The screen, or a request that clips children, falls back to GetDC; an unknown nonzero handle
  // gives nullptr.
  if (w == nullptr || (flags & DCX_CLIPCHILDREN)) return hwnd == 0 || w != nullptr ? GetDC(hwnd) : nullptr;
  HDC dc = SurfaceDC(w->Top(), ClientOriginInTop(w), VisibleClientOverChildren(w));
  State().windowDCs[dc] = hwnd;
  return dc;
}

HDC GetWindowDC(HWND hwnd) {
  TWindow* w = Find(hwnd);
  if (w == nullptr) return GetDC(0);
  // The whole window, frame included, minus the shapes of its visible children; an unknown window
  // gets a screen context.
  PixRegion area = VisibleWindow(w);
  for (TWindow* child : w->children) {
    if (!child->Visible()) continue;
    PixRegion shape = WindowShape(child);
    const TRect r = WindowRectInTop(child);
    pixman_region32_translate(shape.get(), r.Left, r.Top);
    pixman_region32_subtract(area.get(), area.get(), shape.get());
  }
  HDC dc = SurfaceDC(w->Top(), WindowRectInTop(w).TopLeft(), area);
  State().windowDCs[dc] = hwnd;
  return dc;
}

namespace {

// Shows what a context from GetDC, GetDCEx or GetWindowDC may have drawn.
void ShowDrawn(HDC dc, HWND owner) {
  GdiDC* context = gdi::FindDC(dc);
  if (context == nullptr) return;
  // The context's clip stands for everything it may have drawn.
  PixRegion drawn = context->Clip();
  if (owner == 0) {
    // Drawing on the screen itself lasts until something is composed there.
    const TRect bounds = Display().DesktopBounds();
    pixman_region32_translate(drawn.get(), bounds.Left, bounds.Top);
    int n = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(drawn.get(), &n);
    std::vector<TRect> changed;
    for (int i = 0; i < n; ++i) changed.push_back({boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
    if (!changed.empty()) Display().Present(changed);
  } else if (TWindow* w = Find(owner)) {
    MarkTopDirty(w->Top(), drawn);
  }
}

}  // namespace

int ReleaseDC(HWND, HDC dc) {
  TState& s = State();
  auto it = s.windowDCs.find(dc);
  // A context not made by GetDC, GetDCEx or GetWindowDC gives 0. Outside a paint pass the result
  // is composed at once.
  if (it == s.windowDCs.end()) return 0;
  const HWND owner = it->second;
  s.windowDCs.erase(it);
  ShowDrawn(dc, owner);
  DeleteDC(dc);
  if (s.paintDepth == 0) Flush();
  return 1;
}

bool GdiFlush() {
  TState& s = State();
  // Held contexts are shown without being released, so they can go on drawing.
  for (const auto& [dc, owner] : s.windowDCs) ShowDrawn(dc, owner);
  if (s.paintDepth == 0) Flush();
  return true;
}

HDC CreateDCA(const char* driver, const char*, const char*, const void*) {
  if (driver == nullptr || std::strcmp(driver, "DISPLAY") != 0) return nullptr;
  EnsureStarted();
  Flush();
  TDisplay& display = Display();
  const TRect bounds = display.DesktopBounds();
  // This context is not recorded in windowDCs, so ReleaseDC answers 0 for it; it is freed with
  // DeleteDC.
  return CreateSurfaceDC(display.DesktopBitmap(), {-bounds.Left, -bounds.Top}, nullptr);
}
