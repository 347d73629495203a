// Pictures of the graphics layer as SDL surfaces: photos, and strips of the
// voice marker's animation frames.
#pragma once

#include <cstdint>
#include <memory>

#include "singing/GfxSdl.h"

class TBitmap;
class TImageList;

// A 32-bit surface (red in bits 16-23, green 8-15, blue 0-7, no alpha) with
// a copy of the bitmap's pixels; null for an empty bitmap or when SDL cannot
// make it. A bitmap of another depth is converted first.
SDL_Surface* BitmapToSurface(TBitmap& bitmap);

// The pictures of the list side by side on white, as one surface whose white
// pixels are transparent (colour key 0xFFFFFF) and which blends with the
// given per-surface alpha. Frame k is the rectangle (k x width, 0, width,
// height). Null for a missing or empty list. The caller frees the surface.
SDL_Surface* ImageListToSurface(TImageList* list, uint8_t alpha);

// A surface that frees itself.
struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { GfxFreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
