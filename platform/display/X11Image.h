// The picture of the full-screen window: an X image the size of the window,
// in the server's shared memory (MIT-SHM) where the server offers it, so a
// frame is handed over without being copied through the connection. A
// server that cannot attach the memory (a remote one) gets plain images from
// then on.
//
// The server reads a shared image after the call that puts it out returns:
// WaitUntilRead() before the next picture is drawn into the same memory.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gfx/Geometry.h"

struct _XDisplay;
struct _XImage;
struct _XGC;

// Whether the screen's visual takes the desktop's 32-bit pixels (0xRRGGBB)
// as they are, so that rows are copied whole; others are set pixel by pixel.
bool TakesDesktopPixels(_XDisplay* display);
// A blank image of that size in the screen's visual, in the client's memory
// (XDestroyImage frees it with its pixels).
_XImage* CreatePlainImage(_XDisplay* display, int width, int height);

class TX11Image {
 public:
  explicit TX11Image(_XDisplay* display);
  ~TX11Image();
  TX11Image(const TX11Image&) = delete;
  TX11Image& operator=(const TX11Image&) = delete;

  // Makes a new image of that size, blank; the one before goes.
  void Create(int width, int height);
  void Free();

  bool Exists() const { return image_ != nullptr; }
  int Width() const;
  int Height() const;
  // The rows of pixels in the server's layout, Stride() bytes apart.
  uint8_t* Pixels() const;
  int Stride() const;
  // Sets a pixel from 0xRRGGBB, for visuals of another layout than 32-bit
  // pixels.
  void SetPixel(int x, int y, uint32_t rgb);

  // Puts the image rectangle out to the same place of the window.
  void Put(unsigned long window, _XGC* gc, const TRect& part);
  // Waits until the server has read what was put out (shared memory only;
  // a plain image was copied when it was put).
  void WaitUntilRead();
  // Sends what was put out on its way; shared memory also waits until the
  // server has read it.
  void Finish();

 private:
  struct TShared;
  bool CreateShared(int width, int height);

  _XDisplay* dpy_;
  _XImage* image_ = nullptr;
  bool shmAvailable_;
  std::unique_ptr<TShared> shared_;  // set while the image is in shared memory
};
