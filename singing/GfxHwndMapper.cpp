/*
 * Makes a 32-bit top-down DIB section for the window and an SDL surface over its bits, so drawing
 * into the surface draws into the bitmap, and Present copies that bitmap to the window with
 * BitBlt. Resize releases the pair and makes it again only when the surface is too small.
 */
#include "singing/GfxHwndMapper.h"

#include <cerrno>
#include <cstdlib>

#include "singing/StageWindow.h"

namespace {

constexpr uint32_t kRedMask = 0x00FF0000;
constexpr uint32_t kGreenMask = 0x0000FF00;
constexpr uint32_t kBlueMask = 0x000000FF;
constexpr uint32_t kAlphaMask = 0xFF000000;

// A surface rectangle covers the rectangle's corners both ways.
int SpanOf(int a, int b) { return std::abs(b - a) + 1; }

// A 32-bit top-down bitmap with the surface's colour masks.
BITMAPINFO DescribeSurface(int width, int height) {
  BITMAPINFO info;
  info.bmiHeader.biSize = 40;
  info.bmiHeader.biWidth = width;
  // A negative height makes the rows top-down, matching the SDL surface's row order.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_BITFIELDS;
  info.bmiHeader.biSizeImage = uint32_t(width) * 4 * uint32_t(height);
  uint32_t* masks = reinterpret_cast<uint32_t*>(info.bmiColors);
  masks[0] = kRedMask;
  masks[1] = kGreenMask;
  masks[2] = kBlueMask;
  return info;
}

}  // namespace

GFXHwndMapper::GFXHwndMapper(TStageWindow* window, const TRect* rect) : window_(window) {
  if (!window) return;
  CreateSurface(rect ? *rect : window->ClientRect());
}

GFXHwndMapper::~GFXHwndMapper() { ReleaseSurface(); }

void GFXHwndMapper::CreateSurface(const TRect& rect) {
  const int width = SpanOf(rect.Left, rect.Right);
  const int height = SpanOf(rect.Top, rect.Bottom);
  BITMAPINFO info = DescribeSurface(width, height);
  void* bits = nullptr;
  // Cleared so that a nonzero errno afterwards comes from the bitmap creation; otherwise ENOMEM is
  // reported.
  errno = 0;
  // The bitmap is made first and the surface over its bits, so the surface
  // never holds a pixel buffer of its own.
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits);
  if (!dib || !bits) {
    lastError_ = errno ? uint32_t(errno) : uint32_t(ENOMEM);
    if (dib) DeleteObject(dib);
    return;
  }
  BITMAP layout;
  GetObject(dib, sizeof layout, &layout);
  SDL_Surface* surface = GfxCreateSurfaceFrom(bits, width, height, 32, layout.bmWidthBytes,
                                              kRedMask, kGreenMask, kBlueMask, kAlphaMask);
  if (!surface) {
    DeleteObject(dib);
    return;
  }
  // The fields are only overwritten here, so a caller releases any earlier surface first, as
  // Resize does.
  dib_ = dib;
  surface_ = surface;
  lastError_ = 0;
}

int GFXHwndMapper::GetStatus() const {
  // The order decides the answer: a mapper made without a window has no bitmap and reports
  // kNoBitmap.
  if (!dib_) return kNoBitmap;
  if (!window_) return kNoWindow;
  if (!surface_) return kNoSurface;
  if (!GfxSurfacePixels(surface_)) return kNoPixels;
  return kReady;
}

void GFXHwndMapper::ReleaseSurface() {
  // The surface goes before the bitmap whose bits it points into; nulling both lets a second call
  // do nothing.
  if (surface_) GfxFreeSurface(surface_);
  surface_ = nullptr;
  if (dib_) DeleteObject(dib_);
  dib_ = nullptr;
}

void GFXHwndMapper::Resize(const TRect* rect) {
  if (!window_) return;
  const TRect r = rect ? *rect : window_->ClientRect();
  // A surface already at least the needed size both ways is kept, e.g. 801 × 601 for a 641 × 481
  // span.
  if (surface_ && GfxSurfaceWidth(surface_) >= SpanOf(r.Left, r.Right) &&
      GfxSurfaceHeight(surface_) >= SpanOf(r.Top, r.Bottom))
    return;
  ReleaseSurface();
  CreateSurface(r);
}

void GFXHwndMapper::Present(int x, int y) {
  if (!window_ || !dib_) return;
  const TRect client = window_->ClientRect();
  HDC frame = CreateCompatibleDC(nullptr);
  HBITMAP previous = SelectObject(frame, dib_);
  HDC target = window_->GetDC();
  BitBlt(target, x, y, client.Width() + 1, client.Height() + 1, frame, 0, 0, SRCCOPY);
  window_->ReleaseDC(target);
  // The DC gets its first bitmap back before it is deleted, so the DIB is not left selected.
  SelectObject(frame, previous);
  DeleteDC(frame);
}
