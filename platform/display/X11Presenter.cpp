#include "platform/display/X11Presenter.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/MessageLoop.h"
#include "platform/display/X11Connection.h"
#include "platform/display/X11Cursors.h"
#include "platform/display/X11DesktopWindows.h"
#include "platform/display/X11FullScreenWindow.h"
#include "platform/display/X11Keyboard.h"
#include "platform/display/X11Monitors.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Png.h"

// Xlib last: its macros (None, Bool, Status, ...) would clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// How long a new connection may wait for the server's answer, which a
// working server gives at once, even a remote one or a loaded machine's.
constexpr uint32_t kX11AnswerTimeoutMs = 30000;

// What every window of the presenter listens to.
constexpr long kEventMask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                            ButtonReleaseMask | PointerMotionMask | StructureNotifyMask |
                            FocusChangeMask | LeaveWindowMask;

// A wheel notch as the input sink counts it.
constexpr int kWheelNotch = 120;

// Closes the connection when the presenter goes, after everything made on it.
struct TDisplayCloser {
  void operator()(::Display* display) const { XCloseDisplay(display); }
};

// What the window shows now, read back from the server, as a PNG file.
bool SaveWindowPng(::Display* display, Window window, const std::string& path) {
  XSync(display, False);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  XImage* shot = XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                           AllPlanes, ZPixmap);
  if (shot == nullptr) return false;
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf32bit);
  bitmap.SetSize(shot->width, shot->height);
  for (int y = 0; y < shot->height; ++y) {
    uint32_t* row = static_cast<uint32_t*>(bitmap.ScanLine(y));
    for (int x = 0; x < shot->width; ++x) row[x] = uint32_t(XGetPixel(shot, x, y)) & 0xFFFFFF;
  }
  XDestroyImage(shot);
  return SavePngFile(bitmap, path);
}

// Shows the virtual screen on an X desktop: switched to a monitor, through
// the one full-screen window; otherwise through a window for each top-level
// window. Turns the server's events into the input sink's calls.
class TX11Presenter : public TPresenter {
 public:
  explicit TX11Presenter(::Display* display)
      : display_(display),
        dpy_(display),
        fullScreen_(display, kEventMask),
        desktopWindows_(display, kEventMask),
        cursors_(display),
        keyboard_(display) {}

  ~TX11Presenter() override {
    if (watching_) MainLoop().RemoveFd(ConnectionNumber(dpy_));
  }

  const char* Name() const override { return "x11"; }

  // In the display's order (primary first), which the views' monitor numbers follow.
  std::vector<TMonitorDevice> Devices() override {
    physical_ = X11MonitorDevices(dpy_);
    return physical_;
  }

  void Start(TInputSink* sink) override {
    sink_ = sink;
    fullScreen_.Create();
    keyboard_.OpenInputMethod(fullScreen_.Xid());
    MainLoop().AddFd(ConnectionNumber(dpy_), POLLIN, [this](short) { ProcessEvents(); });
    watching_ = true;
  }

  void SetSource(const uint8_t* pixels, int stride, const TRect& bounds) override {
    fullScreen_.SetSource(pixels, stride, bounds);
    desktopWindows_.SetSource(pixels, stride, bounds);
  }

  void SetView(const TPresenterView& view) override {
    view_ = view;
    if (!view.FullScreen) {
      ShowDesktopWindows();
      return;
    }
    desktopWindows_.Clear();
    fullScreen_.Show(MonitorBounds(view.Monitor), view.Area);
  }

  void Present(const std::vector<TRect>& changed) override {
    if (view_.FullScreen) {
      if (!fullScreen_.Present(changed)) return;
    } else {
      desktopWindows_.Present(changed);
    }
    DrainLater();
  }

  void SetPointerShape(TPointerShape shape) override {
    if (fullScreen_.Xid() == 0) return;
    const Cursor cursor = cursors_.For(shape, fullScreen_.Xid());
    XDefineCursor(dpy_, fullScreen_.Xid(), cursor);
    desktopWindows_.SetCursor(cursor);
    XFlush(dpy_);
  }

  void SetTitle(const std::string& title) override {
    if (fullScreen_.Xid() == 0) return;
    XStoreName(dpy_, fullScreen_.Xid(), title.c_str());
    XFlush(dpy_);
  }

  void SetTopWindows(const std::vector<TTopWindow>& windows) override {
    tops_ = windows;
    if (fullScreen_.Xid() != 0 && !view_.FullScreen) desktopWindows_.Update(tops_, true);
  }

  // Full screen: the one window; on the desktop: the topmost window.
  bool SaveShownPng(const std::string& path) override {
    if (view_.FullScreen) return fullScreen_.Shown() && SaveWindowPng(dpy_, fullScreen_.Xid(), path);
    const Window topmost = desktopWindows_.Topmost();
    return topmost != 0 && SaveWindowPng(dpy_, topmost, path);
  }

 private:
  // The monitor's area on the desktop; the whole X screen for a monitor
  // number the list does not have.
  TRect MonitorBounds(int monitor) const {
    if (monitor >= 0 && size_t(monitor) < physical_.size()) {
      const TMonitorDevice& device = physical_[size_t(monitor)];
      return Bounds(device.Origin.X, device.Origin.Y, device.Current.Width, device.Current.Height);
    }
    const int screen = DefaultScreen(dpy_);
    return Bounds(0, 0, DisplayWidth(dpy_, screen), DisplayHeight(dpy_, screen));
  }

  // Leaves full screen: the one window goes, each top-level window shows on its own.
  void ShowDesktopWindows() {
    fullScreen_.Hide();
    if (fullScreen_.Xid() != 0) desktopWindows_.Update(tops_, true);
    XFlush(dpy_);
  }

  // Xlib may have read events into its queue while it waited for a reply;
  // those do not make the connection readable, so they are handled in a
  // later turn of the loop.
  void DrainLater() {
    if (drainPosted_ || XEventsQueued(dpy_, QueuedAlready) == 0) return;
    drainPosted_ = true;
    MainLoop().Post([this] {
      drainPosted_ = false;
      ProcessEvents();
    });
  }

  void ProcessEvents() {
    while (XPending(dpy_) > 0) {
      XEvent e;
      XNextEvent(dpy_, &e);
      if (XFilterEvent(&e, 0)) continue;
      Handle(e);
    }
  }

  void Handle(XEvent& e) {
    switch (e.type) {
      case Expose: HandleExpose(e.xexpose); break;
      case ConfigureNotify:
        if (e.xany.window == fullScreen_.Xid()) fullScreen_.Resized(e.xconfigure.width, e.xconfigure.height);
        break;
      case MotionNotify:
        PointerThrough(e.xmotion.window);
        if (sink_) sink_->PointerMoved(ToDesktop(e.xmotion.window, e.xmotion.x, e.xmotion.y));
        break;
      case LeaveNotify: HandleLeave(e.xcrossing); break;
      case ButtonPress:
      case ButtonRelease: HandleButton(e.xbutton, e.type == ButtonPress); break;
      case KeyPress:
      case KeyRelease: HandleKey(e); break;
      case FocusIn:
        keyboard_.Focused(e.xfocus.window);
        if (sink_) sink_->InputFocusChanged(true);
        break;
      case FocusOut:
        keyboard_.Unfocused();
        if (sink_) sink_->InputFocusChanged(false);
        break;
      case MappingNotify: XRefreshKeyboardMapping(&e.xmapping); break;
      case ClientMessage: HandleClientMessage(e.xclient); break;
      default: break;
    }
  }

  // Window coordinates of one of the presenter's windows on the desktop: the
  // full-screen one is scaled, the others show their area as it is.
  TPoint ToDesktop(Window window, int x, int y) const {
    if (const TTopWindow* top = desktopWindows_.Find(window)) return {top->Area.Left + x, top->Area.Top + y};
    return fullScreen_.ToDesktop({x, y});
  }

  void HandleExpose(const XExposeEvent& expose) {
    const TRect part = Bounds(expose.x, expose.y, expose.width, expose.height);
    if (desktopWindows_.Find(expose.window) != nullptr) {
      desktopWindows_.Repaint(expose.window, part);
    } else if (expose.window == fullScreen_.Xid()) {
      fullScreen_.Repaint(part);
    }
  }

  // A grab (a button held) keeps reporting motion; only a real leave counts.
  void HandleLeave(const XCrossingEvent& crossing) {
    if (!sink_ || crossing.mode != NotifyNormal || (crossing.state & (Button1Mask | Button2Mask | Button3Mask)))
      return;
    PointerThrough(0);
    sink_->PointerLeft();
  }

  // Tells the sink when the pointer's events start coming through another
  // desktop window: the window system's stacking may differ from the
  // manager's, and the X window that got the event is the one hit.
  void PointerThrough(Window window) {
    if (window == pointerWindow_ || sink_ == nullptr) return;
    pointerWindow_ = window;
    const TTopWindow* top = desktopWindows_.Find(window);
    sink_->PointerInWindow(top != nullptr ? top->Id : 0);
  }

  void HandleButton(const XButtonEvent& b, bool down) {
    if (!sink_) return;
    PointerThrough(b.window);
    const TPoint p = ToDesktop(b.window, b.x, b.y);
    switch (b.button) {
      case Button1: sink_->PointerButton(TPointerButton::Left, down, p); break;
      case Button2: sink_->PointerButton(TPointerButton::Middle, down, p); break;
      case Button3: sink_->PointerButton(TPointerButton::Right, down, p); break;
      case Button4: if (down) sink_->PointerWheel(kWheelNotch, p); break;
      case Button5: if (down) sink_->PointerWheel(-kWheelNotch, p); break;
      default: break;
    }
  }

  void HandleKey(XEvent& e) {
    if (!sink_) return;
    TKeyStroke stroke;
    if (keyboard_.Read(e, stroke)) sink_->KeyEvent(stroke.VirtualKey, stroke.Down, stroke.Text);
  }

  // The window manager's close box: 0 names the full-screen window.
  void HandleClientMessage(const XClientMessageEvent& message) {
    if (Atom(message.data.l[0]) != fullScreen_.CloseAtom() || !sink_) return;
    const TTopWindow* top = desktopWindows_.Find(message.window);
    sink_->CloseRequested(top != nullptr ? top->Id : 0);
  }

  // Declared first, so that the connection closes after all made on it.
  std::unique_ptr<::Display, TDisplayCloser> display_;
  ::Display* dpy_;
  TX11FullScreenWindow fullScreen_;
  TX11DesktopWindows desktopWindows_;
  TX11Cursors cursors_;
  TX11Keyboard keyboard_;
  bool watching_ = false;
  bool drainPosted_ = false;
  TInputSink* sink_ = nullptr;
  std::vector<TMonitorDevice> physical_;
  TPresenterView view_;
  std::vector<TTopWindow> tops_;
  Window pointerWindow_ = 0;
};

}  // namespace

std::unique_ptr<TPresenter> CreateX11Presenter(std::string& error) {
  ::Display* dpy = nullptr;
  switch (OpenX11Display(kX11AnswerTimeoutMs, dpy, error)) {
    case TX11Open::Opened:
      return std::make_unique<TX11Presenter>(dpy);
    case TX11Open::NoServer:
      return nullptr;
    case TX11Open::NoAnswer:
      break;
  }
  // Nothing can be shown, and the start must not wait on. _exit: the exit
  // handlers (an input script's report) would ask for the display again.
  std::fprintf(stderr, "%s: %s\n", ExtractFileName(GetProgramPath()).c_str(), error.c_str());
  std::fflush(nullptr);
  _exit(1);
}
