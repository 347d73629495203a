#include "platform/display/X11FullScreenWindow.h"

// Xlib last: its macros (None, Bool, Status, ...) would clash with names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The size the window is made at; it takes the monitor's when first shown.
constexpr unsigned kFirstWidth = 800, kFirstHeight = 600;

// _NET_WM_STATE client messages: what to do with the state named.
constexpr long kNetStateRemove = 0, kNetStateAdd = 1;
// ... sent as an ordinary application's request.
constexpr long kNetSourceApplication = 1;

}  // namespace

TX11FullScreenWindow::TX11FullScreenWindow(_XDisplay* display, long eventMask)
    : dpy_(display), eventMask_(eventMask), directPixels_(TakesDesktopPixels(display)), image_(display) {}

TX11FullScreenWindow::~TX11FullScreenWindow() {
  image_.Free();
  if (window_ != 0) XDestroyWindow(dpy_, window_);
}

void TX11FullScreenWindow::Create() {
  const int screen = DefaultScreen(dpy_);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = BlackPixel(dpy_, screen);
  attributes.event_mask = eventMask_;
  window_ = XCreateWindow(dpy_, RootWindow(dpy_, screen), 0, 0, kFirstWidth, kFirstHeight, 0, CopyFromParent,
                          InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
  XClassHint hint{const_cast<char*>("larkspur"), const_cast<char*>("Larkspur")};
  XSetClassHint(dpy_, window_, &hint);
  wmDelete_ = XInternAtom(dpy_, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(dpy_, window_, &wmDelete_, 1);
  netState_ = XInternAtom(dpy_, "_NET_WM_STATE", False);
  netFullScreen_ = XInternAtom(dpy_, "_NET_WM_STATE_FULLSCREEN", False);
  gc_ = DefaultGC(dpy_, screen);
}

void TX11FullScreenWindow::SetSource(const uint8_t* pixels, int stride, const TRect& bounds) {
  source_ = pixels;
  sourceStride_ = stride;
  sourceBounds_ = bounds;
}

void TX11FullScreenWindow::Show(const TRect& monitor, const TRect& area) {
  area_ = area;
  SetFullScreenState(true);
  XMoveResizeWindow(dpy_, window_, monitor.Left, monitor.Top, unsigned(monitor.Width()), unsigned(monitor.Height()));
  if (!mapped_) MapAt(monitor);
  Resize(monitor.Width(), monitor.Height());
  XFlush(dpy_);
}

void TX11FullScreenWindow::Hide() {
  if (mapped_) {
    XUnmapWindow(dpy_, window_);
    mapped_ = false;
    image_.Free();
  }
  fullScreen_ = false;
  XDeleteProperty(dpy_, window_, netState_);
}

// A window not yet shown carries the state for the window manager to read
// when it maps it; a shown one asks the manager by a message to the root.
void TX11FullScreenWindow::SetFullScreenState(bool on) {
  if (on == fullScreen_ && mapped_) return;
  fullScreen_ = on;
  if (!mapped_) {
    if (on)
      XChangeProperty(dpy_, window_, netState_, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(&netFullScreen_), 1);
    return;
  }
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window_;
  e.xclient.message_type = netState_;
  e.xclient.format = 32;
  e.xclient.data.l[0] = on ? kNetStateAdd : kNetStateRemove;
  e.xclient.data.l[1] = long(netFullScreen_);
  e.xclient.data.l[3] = kNetSourceApplication;
  XSendEvent(dpy_, RootWindow(dpy_, DefaultScreen(dpy_)), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &e);
}

// The place is also given as the size hints, which a window manager reads
// when it first places the window.
void TX11FullScreenWindow::MapAt(const TRect& target) {
  XSizeHints* hints = XAllocSizeHints();
  hints->flags = PPosition | PSize;
  hints->x = target.Left;
  hints->y = target.Top;
  hints->width = target.Width();
  hints->height = target.Height();
  XSetWMNormalHints(dpy_, window_, hints);
  XFree(hints);
  XMapRaised(dpy_, window_);
  mapped_ = true;
}

void TX11FullScreenWindow::Resized(int width, int height) {
  if (!mapped_ || (width == scaler_.WindowWidth() && height == scaler_.WindowHeight())) return;
  Resize(width, height);
  XFlush(dpy_);
}

void TX11FullScreenWindow::Resize(int width, int height) {
  if (!image_.Exists() || width != image_.Width() || height != image_.Height()) image_.Create(width, height);
  scaler_.Configure(area_, width, height);
  RedrawAll();
}

bool TX11FullScreenWindow::Present(const std::vector<TRect>& changed) {
  if (!image_.Exists() || source_ == nullptr) return false;
  for (const TRect& r : changed) {
    const TRect part = scaler_.ToWindow(r);
    if (!IsRectEmpty(part)) Draw(part);
  }
  // The next picture is scaled into the same memory.
  image_.Finish();
  return true;
}

void TX11FullScreenWindow::Repaint(const TRect& part) {
  if (!image_.Exists()) return;
  TRect clipped;
  if (IntersectRect(clipped, part, Bounds(0, 0, image_.Width(), image_.Height()))) image_.Put(window_, gc_, clipped);
  XFlush(dpy_);
}

void TX11FullScreenWindow::RedrawAll() {
  if (!image_.Exists()) return;
  scaler_.ClearBars(image_.Pixels(), image_.Stride());
  Draw(Bounds(0, 0, image_.Width(), image_.Height()));
  image_.WaitUntilRead();
}

// Scales the desktop into the window rectangle `part` and puts it out.
void TX11FullScreenWindow::Draw(const TRect& part) {
  if (source_ != nullptr) {
    if (directPixels_) {
      scaler_.Render(source_, sourceStride_, sourceBounds_, part, image_.Pixels(), image_.Stride());
    } else {
      DrawPixelByPixel(part);
    }
  }
  image_.Put(window_, gc_, part);
}

// A visual of another layout: scale into a buffer, then set pixel by pixel.
void TX11FullScreenWindow::DrawPixelByPixel(const TRect& part) {
  const int width = image_.Width();
  std::vector<uint8_t> buffer(size_t(width) * size_t(image_.Height()) * 4);
  scaler_.Render(source_, sourceStride_, sourceBounds_, part, buffer.data(), width * 4);
  for (int y = part.Top; y < part.Bottom; ++y) {
    for (int x = part.Left; x < part.Right; ++x) {
      const uint8_t* p = &buffer[(size_t(y) * size_t(width) + size_t(x)) * 4];
      image_.SetPixel(x, y, uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
    }
  }
}
