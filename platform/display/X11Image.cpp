/*
 * Holds one X image for the full-screen window, made in shared memory (MIT-SHM) when the server
 * has the extension and can attach the segment, else in the client's memory. Create frees the
 * image before it, tries CreateShared, and on failure stops trying shared memory for good. Put
 * sends a rectangle with whichever request fits the image. WaitUntilRead or Finish then wait for
 * the server, since a shared image is read only after the put returns. Free detaches and destroys
 * in the order that the server and Xlib need.
 */
#include "platform/display/X11Image.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>

// Xlib last: its macros (None, Bool, Status, ...) would clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace {

// Attaching shared memory fails on a remote server; the error is caught
// here instead of ending the program.
bool gShmFailed = false;
int TrapShmError(::Display*, XErrorEvent*) {
  gShmFailed = true;
  return 0;
}

char* const kNotAttached = reinterpret_cast<char*>(-1);  // what shmat returns when it fails

// Asks the server to attach the segment; false when it refused.
bool ServerAttaches(::Display* display, XShmSegmentInfo& segment) {
  gShmFailed = false;
  XErrorHandler previous = XSetErrorHandler(TrapShmError);
  XShmAttach(display, &segment);
  // XSync makes the server answer the attach while TrapShmError is installed; without it the error
  // would arrive later, at the handler that was there before.
  XSync(display, False);
  XSetErrorHandler(previous);
  return !gShmFailed;
}

}  // namespace

bool TakesDesktopPixels(_XDisplay* display) {
  const int screen = DefaultScreen(display);
  const Visual* visual = DefaultVisual(display, screen);
  // A depth of 24 or more is not enough on its own: the masks must also put red, green and blue at
  // 0xRRGGBB, so a BGR visual is set pixel by pixel.
  return DefaultDepth(display, screen) >= 24 && visual->red_mask == 0xFF0000 && visual->green_mask == 0xFF00 &&
         visual->blue_mask == 0xFF;
}

_XImage* CreatePlainImage(_XDisplay* display, int width, int height) {
  const int screen = DefaultScreen(display);
  const int stride = width * 4;
  // calloc leaves every pixel zero, and XDestroyImage later frees this buffer along with the
  // image.
  char* data = static_cast<char*>(std::calloc(size_t(stride) * size_t(height), 1));
  return XCreateImage(display, DefaultVisual(display, screen), unsigned(DefaultDepth(display, screen)), ZPixmap, 0,
                      data, unsigned(width), unsigned(height), 32, stride);
}

struct TX11Image::TShared {
  XShmSegmentInfo Segment{};
};

TX11Image::TX11Image(_XDisplay* display) : dpy_(display), shmAvailable_(XShmQueryExtension(display)) {}

TX11Image::~TX11Image() { Free(); }

int TX11Image::Width() const { return image_->width; }
int TX11Image::Height() const { return image_->height; }
uint8_t* TX11Image::Pixels() const { return reinterpret_cast<uint8_t*>(image_->data); }
int TX11Image::Stride() const { return image_->bytes_per_line; }

void TX11Image::SetPixel(int x, int y, uint32_t rgb) { XPutPixel(image_, x, y, rgb); }

void TX11Image::Create(int width, int height) {
  Free();
  if (shmAvailable_ && CreateShared(width, height)) return;
  shmAvailable_ = false;  // a remote server: plain images from now on
  image_ = CreatePlainImage(dpy_, width, height);
}

// The segment is marked for removal as soon as both sides hold it, so it
// goes with the process however that ends.
bool TX11Image::CreateShared(int width, int height) {
  const int screen = DefaultScreen(dpy_);
  auto shared = std::make_unique<TShared>();
  XShmSegmentInfo& segment = shared->Segment;
  image_ = XShmCreateImage(dpy_, DefaultVisual(dpy_, screen), unsigned(DefaultDepth(dpy_, screen)), ZPixmap,
                           nullptr, &segment, unsigned(width), unsigned(height));
  if (image_ == nullptr) return false;
  segment.shmid = shmget(IPC_PRIVATE, size_t(image_->bytes_per_line) * size_t(height), IPC_CREAT | 0600);
  if (segment.shmid >= 0) {
    // shmat returns kNotAttached when it fails; the server is still asked, and the checks below
    // keep the image only when both steps succeeded.
    segment.shmaddr = image_->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    segment.readOnly = False;
    const bool attached = ServerAttaches(dpy_, segment);
    shmctl(segment.shmid, IPC_RMID, nullptr);
    if (attached && image_->data != kNotAttached) {
      shared_ = std::move(shared);
      return true;
    }
    if (image_->data != kNotAttached) shmdt(segment.shmaddr);
  }
  // The data pointer is cleared before XDestroyImage, which would otherwise free it as if it came
  // from malloc.
  image_->data = nullptr;
  XDestroyImage(image_);
  image_ = nullptr;
  return false;
}

void TX11Image::Free() {
  if (image_ == nullptr) return;
  if (shared_) {
    // XSync lets the server finish detaching before the client unmaps the memory and the image is
    // destroyed without its pixels.
    XShmDetach(dpy_, &shared_->Segment);
    XSync(dpy_, False);
    shmdt(shared_->Segment.shmaddr);
    image_->data = nullptr;
    shared_.reset();
  }
  XDestroyImage(image_);
  image_ = nullptr;
}

void TX11Image::Put(unsigned long window, _XGC* gc, const TRect& part) {
  if (shared_) {
    // The last argument asks for no completion event, so only a later XSync shows that the server
    // has read the memory.
    XShmPutImage(dpy_, window, gc, image_, part.Left, part.Top, part.Left, part.Top, unsigned(part.Width()),
                 unsigned(part.Height()), False);
  } else {
    XPutImage(dpy_, window, gc, image_, part.Left, part.Top, part.Left, part.Top, unsigned(part.Width()),
              unsigned(part.Height()));
  }
}

void TX11Image::WaitUntilRead() {
  if (shared_) XSync(dpy_, False);
}

void TX11Image::Finish() {
  if (shared_) {
    XSync(dpy_, False);
  } else {
    XFlush(dpy_);
  }
}
