/*
 * Keeps one X window per visible top-level window of the program and fills each from the desktop's
 * pixels. Update matches the list it is given against the windows held, keeping a window whose id
 * and decoration are unchanged, creating the others and destroying the rest, then sets owners and
 * maps the new ones. SetSource records the desktop buffer that Draw copies from, and Present and
 * Repaint put out changed or lost parts. Each window keeps its own XImage, made again when its
 * size changes, and Repaint puts that image out again without reading the desktop.
 */
#include "platform/display/X11DesktopWindows.h"

#include <algorithm>
#include <cstring>

#include "platform/display/X11Image.h"

// Xlib last: its macros (None, Bool, Status, ...) would clash with names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

namespace {

// The event and error bases are not needed here, only whether the extension exists.
bool HasShapes(::Display* dpy) {
  int eventBase = 0, errorBase = 0;
  return XShapeQueryExtension(dpy, &eventBase, &errorBase) != 0;
}

Atom Intern(::Display* dpy, const char* name) { return XInternAtom(dpy, name, False); }

}  // namespace

// Whether the visual takes the pixels directly and whether shapes are possible are asked once
// here; the event mask goes to every window made later.
TX11DesktopWindows::TX11DesktopWindows(_XDisplay* display, unsigned long eventMask)
    : dpy_(display), eventMask_(eventMask), direct_(TakesDesktopPixels(display)), shapes_(HasShapes(display)) {}

TX11DesktopWindows::~TX11DesktopWindows() { Clear(); }

// Only the pointer is kept, so the buffer must stay valid while Draw can still read it; every
// window is then redrawn over its whole area from the new source.
void TX11DesktopWindows::SetSource(const uint8_t* pixels, int stride, const TRect& bounds) {
  source_ = pixels;
  sourceStride_ = stride;
  sourceBounds_ = bounds;
  for (TShown& shown : windows_) Draw(shown, shown.Top.Area);
}

void TX11DesktopWindows::Update(const std::vector<TTopWindow>& windows, bool shown) {
  // Hidden means no X windows at all, not unmapped ones.
  if (!shown) {
    Clear();
    return;
  }
  std::vector<TShown> next;
  for (const TTopWindow& top : windows) {
    auto old = std::find_if(windows_.begin(), windows_.end(),
                            [&](const TShown& s) { return s.Top.Id == top.Id; });
    // A change of decoration makes a new window, because override_redirect is set only when a
    // window is created. Erasing the match means that whatever remains in windows_ afterwards is
    // no longer listed.
    if (old != windows_.end() && old->Top.Decorated == top.Decorated) {
      TShown kept = *old;
      windows_.erase(old);
      Configure(kept, top);
      next.push_back(kept);
    } else {
      // No X window and no image yet; Mapped stays false so that the loop below maps it.
      TShown created{top, 0, nullptr, false};
      Create(created);
      next.push_back(created);
    }
  }
  // Example: held ids {1, 2}, list {2, 3}; 2 is kept and configured, 3 is created, and 1 is the
  // only one left here to be destroyed.
  for (TShown& gone : windows_) Destroy(gone);
  windows_ = std::move(next);
  // Owners are known once every window exists; a new window is mapped after
  // its owner is set, so that the manager treats it as a box from the start.
  for (TShown& shown : windows_) {
    SetOwner(shown);
    if (!shown.Mapped) {
      XMapRaised(dpy_, shown.Xid);
      shown.Mapped = true;
      // A window just mapped gets its whole area drawn, which also makes its image.
      Draw(shown, shown.Top.Area);
    }
  }
  XFlush(dpy_);
}

void TX11DesktopWindows::Clear() {
  if (windows_.empty()) return;
  for (TShown& shown : windows_) Destroy(shown);
  windows_.clear();
  XFlush(dpy_);
}

void TX11DesktopWindows::Present(const std::vector<TRect>& changed) {
  for (TShown& shown : windows_)
    for (const TRect& r : changed) {
      TRect part;
      if (IntersectRect(part, r, shown.Top.Area)) Draw(shown, part);
    }
  XFlush(dpy_);
}

void TX11DesktopWindows::Repaint(unsigned long xid, const TRect& part) {
  for (TShown& shown : windows_) {
    if (shown.Xid != xid || shown.Image == nullptr) continue;
    TRect clipped;
    // The part is in window coordinates and is clipped to the image; X ids differ, so no later
    // entry can match and the search ends.
    if (!IntersectRect(clipped, part, Bounds(0, 0, shown.Image->width, shown.Image->height))) return;
    XPutImage(dpy_, shown.Xid, DefaultGC(dpy_, DefaultScreen(dpy_)), shown.Image, clipped.Left,
              clipped.Top, clipped.Left, clipped.Top, unsigned(clipped.Width()), unsigned(clipped.Height()));
    XFlush(dpy_);
  }
}

void TX11DesktopWindows::SetCursor(unsigned long cursor) {
  cursor_ = cursor;
  for (const TShown& shown : windows_) XDefineCursor(dpy_, shown.Xid, cursor);
  XFlush(dpy_);
}

const TTopWindow* TX11DesktopWindows::Find(unsigned long xid) const {
  for (const TShown& shown : windows_)
    if (shown.Xid == xid) return &shown.Top;
  return nullptr;
}

// windows_ is bottom first, so its last entry is the topmost.
unsigned long TX11DesktopWindows::Topmost() const { return windows_.empty() ? 0 : windows_.back().Xid; }

void TX11DesktopWindows::Create(TShown& shown) {
  const TTopWindow& top = shown.Top;
  const int screen = DefaultScreen(dpy_);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = BlackPixel(dpy_, screen);
  attributes.event_mask = long(eventMask_);
  // Lists, menus and hints place themselves; the manager must not move or frame them.
  attributes.override_redirect = top.Decorated ? False : True;
  shown.Xid = XCreateWindow(dpy_, RootWindow(dpy_, screen), top.Area.Left, top.Area.Top,
                            unsigned(top.Area.Width()), unsigned(top.Area.Height()), 0, CopyFromParent,
                            InputOutput, CopyFromParent, CWBackPixel | CWEventMask | CWOverrideRedirect,
                            &attributes);
  XClassHint hint{const_cast<char*>("larkspur"), const_cast<char*>("Larkspur")};
  XSetClassHint(dpy_, shown.Xid, &hint);
  Atom wmDelete = Intern(dpy_, "WM_DELETE_WINDOW");
  XSetWMProtocols(dpy_, shown.Xid, &wmDelete, 1);
  // The program placed the window: the manager keeps it there.
  XSizeHints* hints = XAllocSizeHints();
  hints->flags = USPosition | USSize | PPosition | PSize;
  hints->x = top.Area.Left;
  hints->y = top.Area.Top;
  hints->width = top.Area.Width();
  hints->height = top.Area.Height();
  XSetWMNormalHints(dpy_, shown.Xid, hints);
  XFree(hints);
  SetTitle(shown);
  if (top.Shaped) SetShape(shown);
  if (cursor_ != 0) XDefineCursor(dpy_, shown.Xid, cursor_);
}

void TX11DesktopWindows::Configure(TShown& shown, const TTopWindow& top) {
  const TTopWindow before = shown.Top;
  shown.Top = top;
  // Only what changed is sent again; a move or resize also redraws the whole area, and Draw makes
  // a new image if the size differs.
  if (before.Caption != top.Caption) SetTitle(shown);
  if (before.Shaped != top.Shaped || before.Shape != top.Shape) SetShape(shown);
  if (before.Area != top.Area) {
    XMoveResizeWindow(dpy_, shown.Xid, top.Area.Left, top.Area.Top, unsigned(top.Area.Width()),
                      unsigned(top.Area.Height()));
    Draw(shown, top.Area);
  }
}

void TX11DesktopWindows::SetTitle(const TShown& shown) {
  const std::string& caption = shown.Top.Caption;
  XStoreName(dpy_, shown.Xid, caption.c_str());
  XChangeProperty(dpy_, shown.Xid, Intern(dpy_, "_NET_WM_NAME"), Intern(dpy_, "UTF8_STRING"), 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(caption.data()), int(caption.size()));
}

// A window with a region is as its shape on the desktop too: what lies
// outside it shows what is beneath and takes no clicks. Without the shape
// extension the window stays rectangular.
void TX11DesktopWindows::SetShape(const TShown& shown) {
  // Without the extension no shape call is made at all.
  if (!shapes_) return;
  if (!shown.Top.Shaped) {
    // A mask of None removes the bounding shape, so the window is rectangular again.
    XShapeCombineMask(dpy_, shown.Xid, ShapeBounding, 0, 0, None, ShapeSet);
    return;
  }
  std::vector<XRectangle> rects;
  for (const TRect& r : shown.Top.Shape)
    rects.push_back({short(r.Left), short(r.Top), static_cast<unsigned short>(r.Width()),
                     static_cast<unsigned short>(r.Height())});
  // The rectangles come as the window system keeps a region: in bands from
  // the top, left to right, none overlapping.
  XShapeCombineRectangles(dpy_, shown.Xid, ShapeBounding, 0, 0, rects.data(), int(rects.size()), ShapeSet, YXBanded);
}

void TX11DesktopWindows::SetOwner(const TShown& shown) {
  // The owner is looked up by id among the current windows that already have an X window; Owner 0
  // means none.
  auto owner = std::find_if(windows_.begin(), windows_.end(),
                            [&](const TShown& s) { return s.Top.Id == shown.Top.Owner && s.Xid != 0; });
  if (shown.Top.Owner != 0 && owner != windows_.end()) {
    XSetTransientForHint(dpy_, shown.Xid, owner->Xid);
  } else {
    // Removing the hint keeps a window whose owner went away from staying transient for it.
    XDeleteProperty(dpy_, shown.Xid, XA_WM_TRANSIENT_FOR);
  }
}

void TX11DesktopWindows::Destroy(TShown& shown) {
  if (shown.Image != nullptr) XDestroyImage(shown.Image);  // frees the pixels too
  shown.Image = nullptr;
  if (shown.Xid != 0) XDestroyWindow(dpy_, shown.Xid);
  // Zeroed so that a TShown already destroyed is not destroyed again.
  shown.Xid = 0;
}

// Copies the desktop rectangle into the window's image and puts it out;
// what lies outside the desktop is black.
void TX11DesktopWindows::Draw(TShown& shown, const TRect& desktopPart) {
  const TRect& area = shown.Top.Area;
  // The image is made before the clip below, so even a window with nothing to draw has an image
  // ready for Repaint.
  if (shown.Image == nullptr || shown.Image->width != area.Width() || shown.Image->height != area.Height()) {
    if (shown.Image != nullptr) XDestroyImage(shown.Image);
    shown.Image = CreatePlainImage(dpy_, area.Width(), area.Height());
  }
  TRect part;
  if (!IntersectRect(part, desktopPart, area)) return;
  TRect inSource;
  if (source_ != nullptr && IntersectRect(inSource, part, sourceBounds_)) {
    for (int y = inSource.Top; y < inSource.Bottom; ++y) {
      // Source row offset plus 4 bytes a pixel: with bounds at (0, 0) and stride 4096, pixel (10,
      // 5) starts at 5 * 4096 + 40 = 20520.
      const uint8_t* from = source_ + std::ptrdiff_t(y - sourceBounds_.Top) * sourceStride_ +
                            (inSource.Left - sourceBounds_.Left) * 4;
      // With a direct visual a whole row is one copy; otherwise byte 2 goes to bits 16 to 23, byte
      // 1 to 8 to 15 and byte 0 to 0 to 7, and the fourth byte is dropped.
      if (direct_) {
        char* to = shown.Image->data + std::ptrdiff_t(y - area.Top) * shown.Image->bytes_per_line +
                   (inSource.Left - area.Left) * 4;
        std::memcpy(to, from, size_t(inSource.Width()) * 4);
      } else {
        for (int x = 0; x < inSource.Width(); ++x, from += 4)
          XPutPixel(shown.Image, inSource.Left - area.Left + x, y - area.Top,
                    (unsigned long)(from[2]) << 16 | (unsigned long)(from[1]) << 8 | from[0]);
      }
    }
  }
  // Only the part is sent, at the same offset in the image and in the window.
  XPutImage(dpy_, shown.Xid, DefaultGC(dpy_, DefaultScreen(dpy_)), shown.Image, part.Left - area.Left,
            part.Top - area.Top, part.Left - area.Left, part.Top - area.Top, unsigned(part.Width()),
            unsigned(part.Height()));
}
