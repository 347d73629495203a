/*
 * Copies graphics-layer pictures into SDL surfaces. A bitmap's rows go one by one into a new
 * 32-bit surface. An image list is first drawn side by side onto a white strip bitmap, which then
 * takes the same path and gets white keyed out.
 */
#include "singing/SdlTools.h"

#include <cstring>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"

SDL_Surface* BitmapToSurface(TBitmap& bitmap) {
  if (bitmap.Empty()) return nullptr;
  // The caller's bitmap itself is switched to 32 bits, so each scan line holds exactly width x 4
  // bytes to copy.
  if (bitmap.PixelFormat() != pf32bit) bitmap.SetPixelFormat(pf32bit);
  const int width = bitmap.Width();
  const int height = bitmap.Height();
  SDL_Surface* surface =
      GfxCreateSurface(0, width, height, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
  if (!surface) return nullptr;
  auto* pixels = static_cast<uint8_t*>(GfxSurfacePixels(surface));
  const int pitch = GfxSurfacePitch(surface);
  // Row by row, because the surface's pitch may be wider than width x 4 bytes.
  for (int y = 0; y < height; ++y)
    std::memcpy(pixels + size_t(y) * pitch, bitmap.ScanLine(y), size_t(width) * 4);
  return surface;
}

SDL_Surface* ImageListToSurface(TImageList* list, uint8_t alpha) {
  if (!list || list->Count() == 0) return nullptr;
  TBitmap strip;
  strip.SetPixelFormat(pf32bit);
  strip.SetSize(list->Count() * list->Width(), list->Height());
  TCanvas* canvas = strip.Canvas();
  canvas->Brush()->SetColor(clWhite);
  // The white fill is what the colour key below turns transparent, so pixels that no picture
  // covers vanish.
  canvas->FillRect(Rect(0, 0, strip.Width(), strip.Height()));
  for (int i = 0; i < list->Count(); ++i) list->Draw(canvas, i * list->Width(), 0, i, true);
  SDL_Surface* surface = BitmapToSurface(strip);
  if (!surface) return nullptr;
  GfxSetAlpha(surface, SDL_SRCALPHA | SDL_SRCCOLORKEY, alpha);
  GfxSetColorKey(surface, SDL_SRCCOLORKEY, 0xFFFFFF);
  return surface;
}
