// Reading and writing single pixels of 32-bit surfaces and window pictures
// in the stage tests.
#pragma once

#include <cstdint>

#include "platform/gfx/Bitmap.h"
#include "singing/GfxSdl.h"

namespace stagetest {

inline uint32_t& PixelAt(SDL_Surface* s, int x, int y) {
  auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
  return reinterpret_cast<uint32_t*>(row)[x];
}

// 0x00RRGGBB of a pixel of a 32-bit bitmap.
inline uint32_t PixelAt(TBitmap& b, int x, int y) {
  return static_cast<const uint32_t*>(b.ScanLine(y))[x] & 0xFFFFFF;
}

inline int Red(uint32_t p) { return int(p >> 16 & 0xFF); }
inline int Green(uint32_t p) { return int(p >> 8 & 0xFF); }
inline int Blue(uint32_t p) { return int(p & 0xFF); }

// A 32-bit surface without alpha, red in bits 16-23, filled with a colour.
inline SDL_Surface* RgbSurface(int w, int h, uint32_t fill = 0) {
  SDL_Surface* s = GfxCreateSurface(0, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  GfxFillRect(s, nullptr, fill);
  return s;
}

}  // namespace stagetest
