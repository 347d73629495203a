// The X11 CLIPBOARD selection on a connection of the clipboard's own, with
// a hidden window that owns the selection and receives pasted text. The UI
// loop watches the connection, so other programs' requests for what was
// copied are answered while the program runs.
#include "platform/display/X11Clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <optional>

#include "platform/core/MessageLoop.h"
#include "platform/gfx/Charsets.h"
#include "platform/gfx/Utf8ToCharset.h"

namespace {

// How long a paste waits for the owner of the selection to answer: a
// program that hangs must not hang this one.
constexpr std::chrono::milliseconds kPasteWait(500);
constexpr uint8_t kWestern = 0;  // STRING is Latin-1, read as the Western set

// A requestor can vanish before the answer reaches it; the error that
// causes must not end the program.
int IgnoreError(::Display*, XErrorEvent*) { return 0; }

class TX11ClipboardStore : public TClipboardStore {
 public:
  explicit TX11ClipboardStore(::Display* dpy)
      : dpy_(dpy),
        window_(XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0)),
        clipboard_(XInternAtom(dpy, "CLIPBOARD", False)),
        utf8_(XInternAtom(dpy, "UTF8_STRING", False)),
        targets_(XInternAtom(dpy, "TARGETS", False)),
        incr_(XInternAtom(dpy, "INCR", False)),
        property_(XInternAtom(dpy, "LARKSPUR_CLIPBOARD", False)) {
    MainLoop().AddFd(ConnectionNumber(dpy_), POLLIN, [this](short) { Serve(); });
  }

  ~TX11ClipboardStore() override {
    MainLoop().RemoveFd(ConnectionNumber(dpy_));
    XDestroyWindow(dpy_, window_);
    XCloseDisplay(dpy_);
  }

  void Put(const std::string& utf8) override {
    owned_ = utf8;
    XSetSelectionOwner(dpy_, clipboard_, window_, CurrentTime);
    if (XGetSelectionOwner(dpy_, clipboard_) != window_) owned_.reset();
    XFlush(dpy_);
  }

  std::string Get() override {
    Serve();  // another program may have taken the selection meanwhile
    if (owned_) return *owned_;
    if (XGetSelectionOwner(dpy_, clipboard_) == None) return {};
    std::string text;
    if (Request(utf8_, text)) return text;
    if (Request(XA_STRING, text)) return CharsetToUtf8(text, kWestern);
    return {};
  }

 private:
  void Serve() {
    while (XPending(dpy_) > 0) {
      XEvent e;
      XNextEvent(dpy_, &e);
      Handle(e);
    }
  }

  void Handle(XEvent& e) {
    if (e.type == SelectionClear && e.xselectionclear.selection == clipboard_) owned_.reset();
    if (e.type == SelectionRequest) Answer(e.xselectionrequest);
  }

  // ---- pasting from another program
  bool Request(Atom target, std::string& text) {
    XDeleteProperty(dpy_, window_, property_);
    XConvertSelection(dpy_, clipboard_, target, property_, window_, CurrentTime);
    XFlush(dpy_);
    XSelectionEvent notify{};
    return WaitForNotify(notify) && notify.property != None && ReadProperty(text);
  }

  bool WaitForNotify(XSelectionEvent& notify) {
    const auto deadline = std::chrono::steady_clock::now() + kPasteWait;
    for (;;) {
      while (XPending(dpy_) > 0) {
        XEvent e;
        XNextEvent(dpy_, &e);
        if (e.type == SelectionNotify && e.xselection.requestor == window_) {
          notify = e.xselection;
          return true;
        }
        Handle(e);
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{ConnectionNumber(dpy_), POLLIN, 0};
      poll(&p, 1, int(left.count()));
    }
  }

  bool ReadProperty(std::string& text) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Texts sent in pieces (INCR) are far beyond what a one-line edit takes.
    const long kMaxLongs = 1 << 16;
    if (XGetWindowProperty(dpy_, window_, property_, 0, kMaxLongs, True, AnyPropertyType, &type, &format,
                           &count, &after, &data) != Success)
      return false;
    const bool ok = data != nullptr && format == 8 && type != incr_;
    if (ok) text.assign(reinterpret_cast<const char*>(data), count);
    if (data != nullptr) XFree(data);
    return ok;
  }

  // ---- giving what was copied to another program
  void Answer(const XSelectionRequestEvent& request) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = dpy_;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    // Old clients name no property: the target then names it.
    const Atom property = request.property != None ? request.property : request.target;
    XErrorHandler previous = XSetErrorHandler(IgnoreError);
    reply.property = Offer(request, property) ? property : None;
    XEvent event{};
    event.xselection = reply;
    XSendEvent(dpy_, request.requestor, False, NoEventMask, &event);
    XSync(dpy_, False);
    XSetErrorHandler(previous);
  }

  bool Offer(const XSelectionRequestEvent& request, Atom property) {
    if (!owned_ || request.selection != clipboard_) return false;
    if (request.target == targets_) {
      const Atom offered[] = {targets_, utf8_, XA_STRING};
      XChangeProperty(dpy_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(offered), 3);
      return true;
    }
    std::string data;
    if (request.target == utf8_) {
      data = *owned_;
    } else if (request.target == XA_STRING) {
      data = TextToCharset(*owned_, kWestern);
    } else {
      return false;
    }
    // More than one request holds would need the incremental protocol; a
    // refusal is better than an error that breaks the connection.
    if (data.size() + 64 > size_t(XMaxRequestSize(dpy_)) * 4) return false;
    XChangeProperty(dpy_, request.requestor, property, request.target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
    return true;
  }

  ::Display* dpy_;
  Window window_;
  Atom clipboard_, utf8_, targets_, incr_, property_;
  std::optional<std::string> owned_;
};

}  // namespace

std::unique_ptr<TClipboardStore> CreateX11ClipboardStore() {
  ::Display* dpy = XOpenDisplay(nullptr);
  if (dpy == nullptr) return nullptr;
  return std::make_unique<TX11ClipboardStore>(dpy);
}
