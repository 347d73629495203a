// GFXHwndMapper: a 32-bit SDL surface whose pixels are the bits of a
// device-independent bitmap made for one window, so that whatever SDL draws
// into the surface is shown by copying that bitmap to the window: no
// conversion and no copy of the frame in between.
//
// The surface is one pixel wider and higher than the rectangle it is made
// for, rows top-down, pixels 0x00RRGGBB with the top byte as the alpha the
// drawing functions write. It only grows: a window that shrinks and grows
// back causes no new allocation.
#pragma once

#include <cstdint>

#include "platform/gfx/Gdi.h"
#include "singing/GfxSdl.h"

class TStageWindow;

class GFXHwndMapper {
 public:
  // Status values of GetStatus, tested in this order.
  enum : int { kReady = 0, kNoBitmap = -1, kNoWindow = -2, kNoSurface = -3, kNoPixels = -4 };

  // Without a window nothing is made. Otherwise a surface for the rectangle,
  // or for the window's client rectangle when rect is null.
  GFXHwndMapper(TStageWindow* window, const TRect* rect);
  ~GFXHwndMapper();
  GFXHwndMapper(const GFXHwndMapper&) = delete;
  GFXHwndMapper& operator=(const GFXHwndMapper&) = delete;

  // Makes the bitmap and the surface over its bits for the rectangle. When
  // the bitmap cannot be made, LastError() says why and nothing is made.
  void CreateSurface(const TRect& rect);
  int GetStatus() const;
  // Frees the surface and the bitmap.
  void ReleaseSurface();
  // Grows the surface for the rectangle (the window's client rectangle for
  // null); a surface that is already large enough is kept.
  void Resize(const TRect* rect);
  // Copies the frame to the window's client area at (x, y): the client size
  // plus one pixel each way, as the surface is made.
  void Present(int x, int y);

  SDL_Surface* Surface() const { return surface_; }
  TStageWindow* Window() const { return window_; }
  // The error number when the bitmap could not be made; 0 otherwise.
  uint32_t LastError() const { return lastError_; }

 private:
  HBITMAP dib_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  TStageWindow* window_ = nullptr;
  uint32_t lastError_ = 0;
};
