// The window a stage display draws into, as far as the display needs it: the
// size of its client area and a device context over that area to copy a
// finished frame into.
//
// THwndStageWindow is a window of the window system, such as the singing
// screen's display panel. TBitmapStageWindow keeps the client area in a
// bitmap of its own, for the tools and tests that render the stage without
// a screen.
#pragma once

#include "platform/display/WinTypes.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Gdi.h"

class TStageWindow {
 public:
  virtual ~TStageWindow() = default;
  // The client area in client coordinates: (0, 0, width, height).
  virtual TRect ClientRect() = 0;
  // A context over the client area; every GetDC is paired with a ReleaseDC.
  virtual HDC GetDC() = 0;
  virtual void ReleaseDC(HDC dc) = 0;
};

// A window of the window system; what is copied in shows on the screen.
class THwndStageWindow : public TStageWindow {
 public:
  explicit THwndStageWindow(HWND window) : window_(window) {}

  // Empty once the window is gone.
  TRect ClientRect() override;
  HDC GetDC() override;
  void ReleaseDC(HDC dc) override;

  HWND Handle() const { return window_; }

 private:
  HWND window_;
};

// A window whose client area is a 32-bit bitmap.
class TBitmapStageWindow : public TStageWindow {
 public:
  TBitmapStageWindow(int width, int height);

  TRect ClientRect() override;
  HDC GetDC() override;
  void ReleaseDC(HDC dc) override;

  // What the window shows.
  TBitmap& Picture() { return picture_; }
  // How often a frame was copied in (contexts handed out).
  int Presents() const { return presents_; }
  // A new client size; the picture keeps what both sizes share.
  void SetClientSize(int width, int height);

 private:
  TBitmap picture_;
  int presents_ = 0;
};
