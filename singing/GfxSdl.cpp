#include "singing/GfxSdl.h"

#include <SDL_gfxPrimitives.h>

#include <cstdlib>
#include <string>

namespace {

Sint16 Coord(int v) { return Sint16(v); }

bool videoStarted = false;

constexpr const char* kDriverVariable = "SDL_VIDEODRIVER";
constexpr const char* kDummyDriver = "dummy";

}  // namespace

bool GfxInit(uint32_t flags) { return SDL_Init(flags) < 0; }

bool GfxVideoInit(const char* driverName, uint32_t flags) {
  return SDL_VideoInit(driverName, flags) < 0;
}

void GfxVideoQuit() { SDL_VideoQuit(); }

int GfxQuit() {
  SDL_Quit();
  return 0;
}

SDL_Surface* GfxCreateSurface(uint32_t flags, int width, int height, int depth, uint32_t redMask,
                              uint32_t greenMask, uint32_t blueMask, uint32_t alphaMask) {
  return SDL_CreateRGBSurface(flags, width, height, depth, redMask, greenMask, blueMask,
                              alphaMask);
}

SDL_Surface* GfxCreateSurfaceFrom(void* pixels, int width, int height, int depth, int pitch,
                                  uint32_t redMask, uint32_t greenMask, uint32_t blueMask,
                                  uint32_t alphaMask) {
  return SDL_CreateRGBSurfaceFrom(pixels, width, height, depth, pitch, redMask, greenMask,
                                  blueMask, alphaMask);
}

void GfxFreeSurface(SDL_Surface* surface) { SDL_FreeSurface(surface); }

int GfxLockSurface(SDL_Surface* surface) { return SDL_LockSurface(surface); }

void GfxUnlockSurface(SDL_Surface* surface) { SDL_UnlockSurface(surface); }

bool GfxMustLock(const SDL_Surface* surface) { return SDL_MUSTLOCK(surface); }

int GfxSurfaceWidth(const SDL_Surface* surface) { return surface->w; }

int GfxSurfaceHeight(const SDL_Surface* surface) { return surface->h; }

void* GfxSurfacePixels(const SDL_Surface* surface) { return surface->pixels; }

uint16_t GfxSurfacePitch(const SDL_Surface* surface) { return surface->pitch; }

int GfxBytesPerPixel(const SDL_Surface* surface) { return surface->format->BytesPerPixel; }

int GfxBlit(SDL_Surface* source, SDL_Rect* sourceRect, SDL_Surface* dest, SDL_Rect* destRect) {
  return SDL_UpperBlit(source, sourceRect, dest, destRect);
}

int GfxFillRect(SDL_Surface* surface, SDL_Rect* rect, uint32_t pixel) {
  return SDL_FillRect(surface, rect, pixel);
}

int GfxSetColorKey(SDL_Surface* surface, uint32_t flags, uint32_t key) {
  return SDL_SetColorKey(surface, flags, key);
}

int GfxSetAlpha(SDL_Surface* surface, uint32_t flags, uint8_t alpha) {
  return SDL_SetAlpha(surface, flags, alpha);
}

int GfxSetColors(SDL_Surface* surface, SDL_Color* colors, int first, int count) {
  return SDL_SetColors(surface, colors, first, count);
}

int GfxBox(SDL_Surface* surface, int x1, int y1, int x2, int y2, uint32_t color) {
  return boxColor(surface, Coord(x1), Coord(y1), Coord(x2), Coord(y2), color);
}

int GfxVLine(SDL_Surface* surface, int x, int y1, int y2, uint32_t color) {
  return vlineColor(surface, Coord(x), Coord(y1), Coord(y2), color);
}

void GfxVideoStartUp() {
  if (videoStarted) return;
  videoStarted = true;
  // Video is started by name rather than through SDL_Init's video flag, which
  // would try every driver in turn (X11, the frame buffer, a text terminal)
  // before the dummy one. The crash handlers SDL installs by default would
  // take signals from the rest of the program.
  GfxInit(SDL_INIT_NOPARACHUTE);
  // SDL offers its dummy driver only while SDL_VIDEODRIVER names it, even
  // when it is asked for by name; the variable is put back afterwards, so
  // nothing else in the process (nor a helper program started later) sees it.
  const char* previous = std::getenv(kDriverVariable);
  const std::string saved = previous ? previous : "";
  setenv(kDriverVariable, kDummyDriver, 1);
  GfxVideoInit(kDummyDriver, 0);
  if (previous)
    setenv(kDriverVariable, saved.c_str(), 1);
  else
    unsetenv(kDriverVariable);
}

void GfxVideoShutDown() {
  if (!videoStarted) return;
  // Cleared so that the next display starts video again (see the header).
  videoStarted = false;
  // Video was started by name, which SDL_Quit does not count as a started
  // subsystem: it is ended by name as well.
  GfxVideoQuit();
  GfxQuit();
}

bool GfxVideoStarted() { return videoStarted; }
