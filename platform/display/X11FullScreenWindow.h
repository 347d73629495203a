// The presenter's one window for a switched monitor: it covers the monitor
// in the window manager's full-screen state and shows a part of the virtual
// screen scaled to it with its aspect kept (ViewScaler.h), black bars where
// the shapes differ. Its picture is an X11Image; visuals of another layout
// than 32-bit pixels are filled pixel by pixel.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/display/ViewScaler.h"
#include "platform/display/X11Image.h"
#include "platform/gfx/Geometry.h"

struct _XDisplay;
struct _XGC;

class TX11FullScreenWindow {
 public:
  TX11FullScreenWindow(_XDisplay* display, long eventMask);
  ~TX11FullScreenWindow();
  TX11FullScreenWindow(const TX11FullScreenWindow&) = delete;
  TX11FullScreenWindow& operator=(const TX11FullScreenWindow&) = delete;

  // Makes the window, not shown yet; the window manager's close box asks to
  // close it with a client message of CloseAtom().
  void Create();
  unsigned long Xid() const { return window_; }
  unsigned long CloseAtom() const { return wmDelete_; }
  // Whether it shows a picture now.
  bool Shown() const { return image_.Exists(); }

  // Where the desktop's pixels are (as TPresenter::SetSource).
  void SetSource(const uint8_t* pixels, int stride, const TRect& bounds);
  // Shows `area` of the desktop on all of `monitor` (desktop coordinates).
  void Show(const TRect& monitor, const TRect& area);
  // Takes the window off the screen and out of full screen.
  void Hide();

  // Puts out the changed desktop rectangles; false when nothing is shown.
  bool Present(const std::vector<TRect>& changed);
  // Puts out again what the server lost (window coordinates).
  void Repaint(const TRect& part);
  // The window manager gave the window another size.
  void Resized(int width, int height);
  // A window point as a desktop point.
  TPoint ToDesktop(TPoint window) const { return scaler_.ToDesktop(window); }

 private:
  void SetFullScreenState(bool on);
  void MapAt(const TRect& target);
  void Resize(int width, int height);
  void RedrawAll();
  void Draw(const TRect& part);
  void DrawPixelByPixel(const TRect& part);

  _XDisplay* dpy_;
  long eventMask_;
  unsigned long window_ = 0;
  _XGC* gc_ = nullptr;
  unsigned long wmDelete_ = 0, netState_ = 0, netFullScreen_ = 0;
  bool directPixels_;  // the visual takes the desktop's 32-bit pixels as they are
  bool mapped_ = false;
  bool fullScreen_ = false;
  TRect area_;
  TViewScaler scaler_;
  TX11Image image_;
  const uint8_t* source_ = nullptr;
  int sourceStride_ = 0;
  TRect sourceBounds_;
};
