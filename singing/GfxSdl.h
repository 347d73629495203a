// The one way the stage reaches SDL 1.2 and SDL_gfx: one short function per
// call the displays make, and the start-up and shut-down of SDL's video
// subsystem.
//
// The stage draws into software surfaces only. No SDL window, event or video
// mode is ever used: a finished frame is shown by the window the display
// belongs to (GfxHwndMapper.h). Video is started with the "dummy" driver, the
// one driver that opens nothing on Linux.
//
// SDL_gfx colours are 0xRRGGBBAA: red in the top byte, alpha in the low byte.
// Coordinates handed to SDL_gfx are cut to 16-bit signed values, as its
// functions take them.
#pragma once

#include <SDL.h>

#include <cstdint>

// SDL_Init; true when it failed.
bool GfxInit(uint32_t flags);
// SDL_VideoInit with a driver name; true when it failed.
bool GfxVideoInit(const char* driverName, uint32_t flags);
// SDL_VideoQuit: ends what GfxVideoInit started.
void GfxVideoQuit();
// SDL_Quit; returns 0.
int GfxQuit();

SDL_Surface* GfxCreateSurface(uint32_t flags, int width, int height, int depth, uint32_t redMask,
                              uint32_t greenMask, uint32_t blueMask, uint32_t alphaMask);
// A surface over pixel memory that stays the caller's (freeing the surface
// leaves it alone).
SDL_Surface* GfxCreateSurfaceFrom(void* pixels, int width, int height, int depth, int pitch,
                                  uint32_t redMask, uint32_t greenMask, uint32_t blueMask,
                                  uint32_t alphaMask);
void GfxFreeSurface(SDL_Surface* surface);
// Negative on failure.
int GfxLockSurface(SDL_Surface* surface);
void GfxUnlockSurface(SDL_Surface* surface);
// SDL's must-lock rule: a pixel offset, or a hardware, asynchronous-blit or
// RLE-accelerated surface.
bool GfxMustLock(const SDL_Surface* surface);

int GfxSurfaceWidth(const SDL_Surface* surface);
int GfxSurfaceHeight(const SDL_Surface* surface);
void* GfxSurfacePixels(const SDL_Surface* surface);
uint16_t GfxSurfacePitch(const SDL_Surface* surface);
int GfxBytesPerPixel(const SDL_Surface* surface);

// SDL_UpperBlit; a null rectangle means the whole surface (at 0, 0 for the
// destination). The destination rectangle receives the part drawn.
int GfxBlit(SDL_Surface* source, SDL_Rect* sourceRect, SDL_Surface* dest, SDL_Rect* destRect);
int GfxFillRect(SDL_Surface* surface, SDL_Rect* rect, uint32_t pixel);
int GfxSetColorKey(SDL_Surface* surface, uint32_t flags, uint32_t key);
int GfxSetAlpha(SDL_Surface* surface, uint32_t flags, uint8_t alpha);
// The palette of an 8-bit surface; 1 when every colour was set.
int GfxSetColors(SDL_Surface* surface, SDL_Color* colors, int first, int count);

// A filled rectangle between two corners (both included), blended when the
// colour's alpha is below 255.
int GfxBox(SDL_Surface* surface, int x1, int y1, int x2, int y2, uint32_t color);
// A vertical line from y1 to y2 (both included).
int GfxVLine(SDL_Surface* surface, int x, int y1, int y2, uint32_t color);

// 0xRRGGBBAA from its four bytes.
constexpr uint32_t GfxColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8 | a;
}

// Video start-up, when the first stage display is made: SDL without its
// crash handlers, then video with the dummy driver. Failures are ignored:
// software surfaces work without video.
void GfxVideoStartUp();
// Video shut-down, when the last stage display goes. It clears the started
// flag on purpose, so the next display made starts video again: a flag that
// stayed set after SDL_Quit would leave every later display (the singing
// screen made anew, a tool that makes displays one after another) drawing
// with SDL shut down, and SDL's start-up and shut-down would no longer pair.
void GfxVideoShutDown();
// Whether video is started (between the two calls above).
bool GfxVideoStarted();
