// Looks at the top-level X windows of the display as a window manager would,
// for the tests of programs run under Xvfb:
//   x11_windows list            one line per mapped window: id, x, y, width,
//                               height, override-redirect (0/1), the id it is
//                               transient for (0 for none), title
//   x11_windows close ID        sends the window manager's close (WM_DELETE_WINDOW)
//   x11_windows shot ID FILE    writes what the window shows as a binary PPM
//   x11_windows shape ID        the window's bounding shape: one line per
//                               rectangle, x, y, width, height (a window
//                               never shaped has its whole rectangle)
#include <cstdio>
#include <cstdlib>
#include <string>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

namespace {

std::string Title(Display* dpy, Window w) {
  char* name = nullptr;
  if (XFetchName(dpy, w, &name) == 0 || name == nullptr) return "";
  std::string title = name;
  XFree(name);
  return title;
}

int List(Display* dpy) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count) == 0) return 1;
  for (unsigned i = 0; i < count; ++i) {  // bottom first
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, children[i], &a) || a.map_state != IsViewable) continue;
    Window owner = 0;
    XGetTransientForHint(dpy, children[i], &owner);
    std::printf("%lu\t%d\t%d\t%d\t%d\t%d\t%lu\t%s\n", children[i], a.x, a.y, a.width, a.height,
                a.override_redirect ? 1 : 0, owner, Title(dpy, children[i]).c_str());
  }
  if (children != nullptr) XFree(children);
  return 0;
}

int Close(Display* dpy, Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = long(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(dpy, w, False, NoEventMask, &e);
  XSync(dpy, False);
  return 0;
}

int Shot(Display* dpy, Window w, const char* path) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(dpy, w, &a)) return 1;
  XImage* image = XGetImage(dpy, w, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
  if (image == nullptr) return 1;
  FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return 1;
  std::fprintf(out, "P6\n%d %d\n255\n", a.width, a.height);
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                    static_cast<unsigned char>(p)};
      std::fwrite(rgb, 1, 3, out);
    }
  XDestroyImage(image);
  return std::fclose(out) == 0 ? 0 : 1;
}

int Shape(Display* dpy, Window w) {
  int eventBase = 0, errorBase = 0;
  if (!XShapeQueryExtension(dpy, &eventBase, &errorBase)) return 1;
  int count = 0, ordering = 0;
  XRectangle* rects = XShapeGetRectangles(dpy, w, ShapeBounding, &count, &ordering);
  for (int i = 0; i < count; ++i)
    std::printf("%d\t%d\t%u\t%u\n", rects[i].x, rects[i].y, rects[i].width, rects[i].height);
  if (rects != nullptr) XFree(rects);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string verb = argc > 1 ? argv[1] : "";
  Display* dpy = XOpenDisplay(nullptr);
  if (dpy == nullptr) {
    std::fprintf(stderr, "x11_windows: cannot open the display\n");
    return 1;
  }
  int result = 2;
  if (verb == "list" && argc == 2) {
    result = List(dpy);
  } else if (verb == "close" && argc == 3) {
    result = Close(dpy, Window(std::strtoul(argv[2], nullptr, 10)));
  } else if (verb == "shape" && argc == 3) {
    result = Shape(dpy, Window(std::strtoul(argv[2], nullptr, 10)));
  } else if (verb == "shot" && argc == 4) {
    result = Shot(dpy, Window(std::strtoul(argv[2], nullptr, 10)), argv[3]);
  } else {
    std::fprintf(stderr, "usage: x11_windows list | close ID | shot ID FILE | shape ID\n");
  }
  XCloseDisplay(dpy);
  return result;
}
