#include "platform/display/X11Presenter.h"

#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/MessageLoop.h"
#include "platform/display/MonitorDescription.h"
#include "platform/display/MonitorLabel.h"
#include "platform/display/ViewScaler.h"
#include "platform/display/X11Connection.h"
#include "platform/display/X11DesktopWindows.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Png.h"

// Xlib last: its macros (None, Bool, Status, ...) would clash with names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrandr.h>

namespace {

// How long a new connection may wait for the server's answer, which a
// working server gives at once, even a remote one or a loaded machine's.
constexpr uint32_t kX11AnswerTimeoutMs = 30000;

// What every window of the presenter listens to.
constexpr long kEventMask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                            ButtonReleaseMask | PointerMotionMask | StructureNotifyMask |
                            FocusChangeMask | LeaveWindowMask;

// MIT-SHM attaching fails on a remote server; the error is caught here
// instead of ending the program.
bool gShmFailed = false;
int TrapShmError(::Display*, XErrorEvent*) {
  gShmFailed = true;
  return 0;
}

std::string Utf8FromLatin1(const char* text, int length) {
  std::string out;
  for (int i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += char(c);
    } else {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

class TX11Presenter : public TPresenter {
 public:
  explicit TX11Presenter(::Display* display) : dpy_(display), desktopWindows_(display, kEventMask) {
    screen_ = DefaultScreen(dpy_);
    root_ = RootWindow(dpy_, screen_);
    Visual* visual = DefaultVisual(dpy_, screen_);
    directPixels_ = DefaultDepth(dpy_, screen_) >= 24 && visual->red_mask == 0xFF0000 &&
                    visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF;
  }

  ~TX11Presenter() override {
    if (watching_) MainLoop().RemoveFd(ConnectionNumber(dpy_));
    FreeImage();
    desktopWindows_.Clear();
    for (auto& [shape, cursor] : cursors_) XFreeCursor(dpy_, cursor);
    if (xic_ != nullptr) XDestroyIC(xic_);
    if (xim_ != nullptr) XCloseIM(xim_);
    if (window_ != 0) XDestroyWindow(dpy_, window_);
    XCloseDisplay(dpy_);
  }

  const char* Name() const override { return "x11"; }

  std::vector<TMonitorDevice> Devices() override {
    std::vector<TMonitorDevice> devices = RandrDevices();
    if (devices.empty()) {
      TMonitorDevice d;
      d.Name = "DISPLAY1";
      d.Description = "X screen";
      d.Current = {DisplayWidth(dpy_, screen_), DisplayHeight(dpy_, screen_), 32, 60};
      d.Modes.push_back(d.Current);
      devices.push_back(d);
    }
    // In the display's order (primary first), which the views' monitor numbers follow.
    CompleteDevices(devices);
    physical_ = devices;
    return devices;
  }

  void Start(TInputSink* sink) override {
    sink_ = sink;
    XSetWindowAttributes attributes{};
    attributes.background_pixel = BlackPixel(dpy_, screen_);
    attributes.event_mask = kEventMask;
    window_ = XCreateWindow(dpy_, root_, 0, 0, 800, 600, 0, CopyFromParent, InputOutput,
                            CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    XClassHint hint{const_cast<char*>("larkspur"), const_cast<char*>("Larkspur")};
    XSetClassHint(dpy_, window_, &hint);
    wmDelete_ = XInternAtom(dpy_, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(dpy_, window_, &wmDelete_, 1);
    netState_ = XInternAtom(dpy_, "_NET_WM_STATE", False);
    netFullScreen_ = XInternAtom(dpy_, "_NET_WM_STATE_FULLSCREEN", False);
    gc_ = DefaultGC(dpy_, screen_);
    OpenInputMethod();
    shmAvailable_ = XShmQueryExtension(dpy_);
    MainLoop().AddFd(ConnectionNumber(dpy_), POLLIN, [this](short) { ProcessEvents(); });
    watching_ = true;
  }

  void SetSource(const uint8_t* pixels, int stride, const TRect& bounds) override {
    source_ = pixels;
    sourceStride_ = stride;
    sourceBounds_ = bounds;
    desktopWindows_.SetSource(pixels, stride, bounds);
  }

  void SetView(const TPresenterView& view) override {
    view_ = view;
    if (!view.FullScreen) {
      ShowDesktopWindows();
      return;
    }
    desktopWindows_.Clear();
    const TMonitorDevice* device =
        view.Monitor >= 0 && size_t(view.Monitor) < physical_.size() ? &physical_[size_t(view.Monitor)] : nullptr;
    TRect monitor = device ? Bounds(device->Origin.X, device->Origin.Y, device->Current.Width,
                                    device->Current.Height)
                           : Bounds(0, 0, DisplayWidth(dpy_, screen_), DisplayHeight(dpy_, screen_));
    const TRect target = monitor;
    SetFullScreenState(true);
    XMoveResizeWindow(dpy_, window_, target.Left, target.Top, unsigned(target.Width()),
                      unsigned(target.Height()));
    if (!mapped_) {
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
    Resize(target.Width(), target.Height());
    XFlush(dpy_);
  }

  void Present(const std::vector<TRect>& changed) override {
    if (!view_.FullScreen) {
      desktopWindows_.Present(changed);
      DrainLater();
      return;
    }
    if (image_ == nullptr || source_ == nullptr) return;
    for (const TRect& r : changed) {
      const TRect part = scaler_.ToWindow(r);
      if (IsRectEmpty(part)) continue;
      Draw(part);
    }
    // The server reads a shared image after the call returns: it must be
    // done before the next picture is scaled into the same memory.
    if (usingShm_) {
      XSync(dpy_, False);
    } else {
      XFlush(dpy_);
    }
    DrainLater();
  }

  void SetPointerShape(TPointerShape shape) override {
    if (window_ == 0) return;
    XDefineCursor(dpy_, window_, CursorFor(shape));
    desktopWindows_.SetCursor(CursorFor(shape));
    XFlush(dpy_);
  }

  void SetTitle(const std::string& title) override {
    if (window_ == 0) return;
    XStoreName(dpy_, window_, title.c_str());
    XFlush(dpy_);
  }

  void SetTopWindows(const std::vector<TTopWindow>& windows) override {
    tops_ = windows;
    if (window_ != 0 && !view_.FullScreen) desktopWindows_.Update(tops_, true);
  }

  // Full screen: the one window; on the desktop: the topmost window.
  bool SaveShownPng(const std::string& path) override {
    const Window shown = view_.FullScreen ? window_ : desktopWindows_.Topmost();
    if (shown == 0 || (view_.FullScreen && image_ == nullptr)) return false;
    XSync(dpy_, False);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(dpy_, shown, &attributes)) return false;
    XImage* shot = XGetImage(dpy_, shown, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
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

 private:
  std::vector<TMonitorDevice> RandrDevices() {
    std::vector<TMonitorDevice> devices;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XRRQueryExtension(dpy_, &eventBase, &errorBase) ||
        !XRRQueryVersion(dpy_, &major, &minor) || (major == 1 && minor < 2))
      return devices;
    XRRScreenResources* res = XRRGetScreenResourcesCurrent(dpy_, root_);
    if (res == nullptr) return devices;
    const RROutput primary = XRRGetOutputPrimary(dpy_, root_);
    std::vector<RRCrtc> crtcsSeen;
    for (int i = 0; i < res->noutput; ++i) {
      XRROutputInfo* out = XRRGetOutputInfo(dpy_, res, res->outputs[i]);
      if (out == nullptr) continue;
      if (out->connection == RR_Connected) {
        TMonitorDevice d;
        d.Name = out->name;
        d.Description = DescribeMonitor(out->name, int(out->mm_width), int(out->mm_height));
        d.Primary = res->outputs[i] == primary;
        for (int m = 0; m < out->nmode; ++m) AddMode(res, out->modes[m], d.Modes);
        if (out->crtc != 0) {
          XRRCrtcInfo* crtc = XRRGetCrtcInfo(dpy_, res, out->crtc);
          if (crtc != nullptr) {
            d.Origin = {crtc->x, crtc->y};
            d.Current = {int(crtc->width), int(crtc->height), 32, RefreshOf(res, crtc->mode)};
            XRRFreeCrtcInfo(crtc);
          }
          // A second output on the same controller shows the same picture.
          d.Mirroring = std::find(crtcsSeen.begin(), crtcsSeen.end(), out->crtc) != crtcsSeen.end();
          crtcsSeen.push_back(out->crtc);
        } else {
          d.Attached = false;
          if (!d.Modes.empty()) d.Current = d.Modes.front();
        }
        if (d.Current.Width > 0) devices.push_back(d);
      }
      XRRFreeOutputInfo(out);
    }
    XRRFreeScreenResources(res);
    return devices;
  }

  static int RefreshOf(XRRScreenResources* res, RRMode id) {
    for (int i = 0; i < res->nmode; ++i) {
      const XRRModeInfo& m = res->modes[i];
      if (m.id == id && m.hTotal != 0 && m.vTotal != 0)
        return int(std::lround(double(m.dotClock) / (double(m.hTotal) * double(m.vTotal))));
    }
    return 60;
  }

  static void AddMode(XRRScreenResources* res, RRMode id, std::vector<TDisplayMode>& modes) {
    for (int i = 0; i < res->nmode; ++i) {
      const XRRModeInfo& m = res->modes[i];
      if (m.id != id || (m.modeFlags & RR_Interlace)) continue;
      TDisplayMode mode{int(m.width), int(m.height), 32, RefreshOf(res, id)};
      if (std::find(modes.begin(), modes.end(), mode) == modes.end()) modes.push_back(mode);
    }
  }

  void OpenInputMethod() {
    xim_ = XOpenIM(dpy_, nullptr, nullptr, nullptr);
    if (xim_ == nullptr) return;
    xic_ = XCreateIC(xim_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow,
                     window_, XNFocusWindow, window_, nullptr);
  }

  // Leaves full screen: the one window goes, each top-level window shows on its own.
  void ShowDesktopWindows() {
    if (mapped_) {
      XUnmapWindow(dpy_, window_);
      mapped_ = false;
      FreeImage();
    }
    fullScreen_ = false;
    XDeleteProperty(dpy_, window_, netState_);
    if (window_ != 0) desktopWindows_.Update(tops_, true);
    XFlush(dpy_);
  }

  void SetFullScreenState(bool on) {
    if (on == fullScreen_ && mapped_) return;
    fullScreen_ = on;
    if (!mapped_) {
      if (on) XChangeProperty(dpy_, window_, netState_, XA_ATOM, 32, PropModeReplace,
                              reinterpret_cast<unsigned char*>(&netFullScreen_), 1);
      return;
    }
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window_;
    e.xclient.message_type = netState_;
    e.xclient.format = 32;
    e.xclient.data.l[0] = on ? 1 : 0;  // add or remove
    e.xclient.data.l[1] = long(netFullScreen_);
    e.xclient.data.l[3] = 1;
    XSendEvent(dpy_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  }

  void Resize(int width, int height) {
    if (image_ != nullptr && width == image_->width && height == image_->height) {
      scaler_.Configure(view_.Area, width, height);
      RedrawAll();
      return;
    }
    FreeImage();
    CreateImage(width, height);
    scaler_.Configure(view_.Area, width, height);
    RedrawAll();
  }

  void CreateImage(int width, int height) {
    Visual* visual = DefaultVisual(dpy_, screen_);
    const int depth = DefaultDepth(dpy_, screen_);
    if (shmAvailable_) {
      image_ = XShmCreateImage(dpy_, visual, unsigned(depth), ZPixmap, nullptr, &shm_,
                               unsigned(width), unsigned(height));
      if (image_ != nullptr) {
        shm_.shmid = shmget(IPC_PRIVATE, size_t(image_->bytes_per_line) * size_t(height), IPC_CREAT | 0600);
        if (shm_.shmid >= 0) {
          shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
          shm_.readOnly = False;
          gShmFailed = false;
          XErrorHandler previous = XSetErrorHandler(TrapShmError);
          XShmAttach(dpy_, &shm_);
          XSync(dpy_, False);
          XSetErrorHandler(previous);
          shmctl(shm_.shmid, IPC_RMID, nullptr);
          if (!gShmFailed && image_->data != reinterpret_cast<char*>(-1)) {
            usingShm_ = true;
            return;
          }
          if (image_->data != reinterpret_cast<char*>(-1)) shmdt(shm_.shmaddr);
        }
        image_->data = nullptr;
        XDestroyImage(image_);
        image_ = nullptr;
      }
      shmAvailable_ = false;  // a remote server: plain images from now on
    }
    const int stride = width * 4;
    char* data = static_cast<char*>(std::calloc(size_t(stride) * size_t(height), 1));
    image_ = XCreateImage(dpy_, visual, unsigned(depth), ZPixmap, 0, data, unsigned(width),
                          unsigned(height), 32, stride);
  }

  void FreeImage() {
    if (image_ == nullptr) return;
    if (usingShm_) {
      XShmDetach(dpy_, &shm_);
      XSync(dpy_, False);
      shmdt(shm_.shmaddr);
      image_->data = nullptr;
      usingShm_ = false;
    }
    XDestroyImage(image_);
    image_ = nullptr;
  }

  void RedrawAll() {
    if (image_ == nullptr) return;
    scaler_.ClearBars(reinterpret_cast<uint8_t*>(image_->data), image_->bytes_per_line);
    Draw(Bounds(0, 0, image_->width, image_->height));
    if (usingShm_) XSync(dpy_, False);
  }

  // Scales the desktop into the window rectangle `part` and puts it out.
  void Draw(const TRect& part) {
    uint8_t* data = reinterpret_cast<uint8_t*>(image_->data);
    if (source_ != nullptr) {
      if (directPixels_) {
        scaler_.Render(source_, sourceStride_, sourceBounds_, part, data, image_->bytes_per_line);
      } else {
        // A visual of another layout: scale into a buffer, then pixel by pixel.
        std::vector<uint8_t> buffer(size_t(image_->width) * size_t(image_->height) * 4);
        scaler_.Render(source_, sourceStride_, sourceBounds_, part, buffer.data(), image_->width * 4);
        for (int y = part.Top; y < part.Bottom; ++y)
          for (int x = part.Left; x < part.Right; ++x) {
            const uint8_t* p = &buffer[(size_t(y) * size_t(image_->width) + size_t(x)) * 4];
            XPutPixel(image_, x, y, (unsigned long)(p[2]) << 16 | (unsigned long)(p[1]) << 8 | p[0]);
          }
      }
    }
    Put(part);
  }

  void Put(const TRect& part) {
    if (usingShm_) {
      XShmPutImage(dpy_, window_, gc_, image_, part.Left, part.Top, part.Left, part.Top,
                   unsigned(part.Width()), unsigned(part.Height()), False);
    } else {
      XPutImage(dpy_, window_, gc_, image_, part.Left, part.Top, part.Left, part.Top,
                unsigned(part.Width()), unsigned(part.Height()));
    }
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

  // Window coordinates of one of the presenter's windows on the desktop: the
  // full-screen one is scaled, the others show their area as it is.
  TPoint ToDesktop(Window window, int x, int y) const {
    if (const TTopWindow* top = desktopWindows_.Find(window)) return {top->Area.Left + x, top->Area.Top + y};
    return scaler_.ToDesktop({x, y});
  }

  void Handle(XEvent& e) {
    const TTopWindow* top = desktopWindows_.Find(e.xany.window);
    switch (e.type) {
      case Expose:
        if (top != nullptr) {
          desktopWindows_.Repaint(e.xany.window, Bounds(e.xexpose.x, e.xexpose.y, e.xexpose.width, e.xexpose.height));
        } else if (image_ != nullptr && e.xany.window == window_) {
          TRect r = Bounds(e.xexpose.x, e.xexpose.y, e.xexpose.width, e.xexpose.height);
          TRect clipped;
          if (IntersectRect(clipped, r, Bounds(0, 0, image_->width, image_->height))) Put(clipped);
          XFlush(dpy_);
        }
        break;
      case ConfigureNotify:
        if (e.xany.window == window_ && mapped_ &&
            (e.xconfigure.width != scaler_.WindowWidth() || e.xconfigure.height != scaler_.WindowHeight())) {
          Resize(e.xconfigure.width, e.xconfigure.height);
          XFlush(dpy_);
        }
        break;
      case MotionNotify:
        PointerThrough(e.xmotion.window);
        if (sink_) sink_->PointerMoved(ToDesktop(e.xmotion.window, e.xmotion.x, e.xmotion.y));
        break;
      case LeaveNotify:
        // A grab (a button held) keeps reporting motion; only a real leave counts.
        if (sink_ && e.xcrossing.mode == NotifyNormal && !(e.xcrossing.state & (Button1Mask | Button2Mask | Button3Mask))) {
          PointerThrough(0);
          sink_->PointerLeft();
        }
        break;
      case ButtonPress:
      case ButtonRelease:
        HandleButton(e.xbutton, e.type == ButtonPress);
        break;
      case KeyPress:
      case KeyRelease:
        HandleKey(e.xkey, e.type == KeyPress);
        break;
      case FocusIn:
        if (xic_ != nullptr) {
          XSetICValues(xic_, XNFocusWindow, e.xfocus.window, nullptr);
          XSetICFocus(xic_);
        }
        if (sink_) sink_->InputFocusChanged(true);
        break;
      case FocusOut:
        if (xic_ != nullptr) XUnsetICFocus(xic_);
        if (sink_) sink_->InputFocusChanged(false);
        break;
      case MappingNotify:
        XRefreshKeyboardMapping(&e.xmapping);
        break;
      case ClientMessage:
        if (Atom(e.xclient.data.l[0]) == wmDelete_ && sink_) sink_->CloseRequested(top != nullptr ? top->Id : 0);
        break;
      default:
        break;
    }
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
      case Button4: if (down) sink_->PointerWheel(120, p); break;
      case Button5: if (down) sink_->PointerWheel(-120, p); break;
      default: break;
    }
  }

  void HandleKey(XKeyEvent& k, bool down) {
    if (!sink_) return;
    // An auto-repeat shows as a release followed at once by a press of the
    // same key: the release is left out, so the key stays down.
    if (!down && XEventsQueued(dpy_, QueuedAfterReading) > 0) {
      XEvent next;
      XPeekEvent(dpy_, &next);
      if (next.type == KeyPress && next.xkey.time == k.time && next.xkey.keycode == k.keycode) return;
    }
    char buffer[64];
    KeySym keysym = 0;
    std::string text;
    if (down && xic_ != nullptr) {
      Status status = 0;
      const int n = Xutf8LookupString(xic_, &k, buffer, sizeof buffer, &keysym, &status);
      if (status == XLookupChars || status == XLookupBoth) text.assign(buffer, size_t(std::max(n, 0)));
      if (status != XLookupKeySym && status != XLookupBoth) keysym = XLookupKeysym(&k, 0);
    } else {
      const int n = XLookupString(&k, buffer, sizeof buffer, &keysym, nullptr);
      if (down) text = Utf8FromLatin1(buffer, n);
    }
    // Control characters come from the key codes (Enter, Tab, ...), not
    // from the typed text.
    if (!text.empty() && static_cast<unsigned char>(text[0]) < 0x20) text.clear();
    if (text == "\x7f") text.clear();
    uint16_t vk = VirtualKeyFromKeysym(keysym);
    if (vk == 0) vk = VirtualKeyFromKeysym(XLookupKeysym(&k, 0));
    sink_->KeyEvent(vk, down, text);
  }

  Cursor CursorFor(TPointerShape shape) {
    auto it = cursors_.find(shape);
    if (it != cursors_.end()) return it->second;
    Cursor c = 0;
    if (shape == TPointerShape::Hidden) {
      static char empty[1] = {0};
      Pixmap blank = XCreateBitmapFromData(dpy_, window_, empty, 1, 1);
      XColor black{};
      c = XCreatePixmapCursor(dpy_, blank, blank, &black, &black, 0, 0);
      XFreePixmap(dpy_, blank);
    } else {
      unsigned font = XC_left_ptr;
      switch (shape) {
        case TPointerShape::Wait: font = XC_watch; break;
        case TPointerShape::Hand: font = XC_hand2; break;
        case TPointerShape::IBeam: font = XC_xterm; break;
        case TPointerShape::Cross: font = XC_crosshair; break;
        case TPointerShape::SizeAll: font = XC_fleur; break;
        case TPointerShape::Drag: font = XC_dotbox; break;
        case TPointerShape::NoDrop: font = XC_circle; break;
        default: break;
      }
      c = XCreateFontCursor(dpy_, font);
    }
    cursors_[shape] = c;
    return c;
  }

  ::Display* dpy_;
  int screen_ = 0;
  Window root_ = 0;
  Window window_ = 0;
  GC gc_ = nullptr;
  Atom wmDelete_ = 0, netState_ = 0, netFullScreen_ = 0;
  XIM xim_ = nullptr;
  XIC xic_ = nullptr;
  bool directPixels_ = true;
  bool shmAvailable_ = false;
  bool usingShm_ = false;
  XShmSegmentInfo shm_{};
  XImage* image_ = nullptr;
  bool mapped_ = false;
  bool fullScreen_ = false;
  bool watching_ = false;
  bool drainPosted_ = false;
  TInputSink* sink_ = nullptr;
  std::vector<TMonitorDevice> physical_;
  TPresenterView view_;
  TViewScaler scaler_;
  const uint8_t* source_ = nullptr;
  int sourceStride_ = 0;
  TRect sourceBounds_;
  std::map<TPointerShape, Cursor> cursors_;
  TX11DesktopWindows desktopWindows_;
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
