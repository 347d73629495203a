/*
 * Runs the fireworks stage. Attach makes an 8-bit palette surface for TFireworks, and each Render
 * advances the simulation on that surface's pixels. When a frame is due, Render blits the surface
 * onto the display surface before the base draws the lane.
 */
#include "singing/DisplayFire.h"

#include <cstring>

bool CDisplayFire::Attach(TStageWindow* window, const TRect& client,
                          const std::string& imageSet) {
  CDisplayMovie::Attach(window, client, imageSet);
  // A palette picture has no colour masks; an alpha mask would make SDL blend
  // the picture (at alpha 255) instead of copying it.
  fire_.reset(GfxCreateSurface(0, TFireworks::kWidth, TFireworks::kHeight, 8, 0, 0, 0, 0));
  if (!fire_) {
    SetLastError("cannot make the fireworks picture");
    return false;
  }
  // Clearing the base makes the first simulation step blank the new surface's rows.
  pixelBase_ = nullptr;
  fireworks_ = std::make_unique<TFireworks>();
  auto palette = TFireworks::Palette();
  // The simulation writes palette indices, which show in the colours loaded here.
  GfxSetColors(fire_.get(), palette.data(), 0, int(palette.size()));
  // One rocket is launched at once, so the stage does not start empty.
  fireworks_->LaunchRocket();
  return true;
}

bool CDisplayFire::Simulate() {
  SDL_Surface* fire = fire_.get();
  // The surface is locked only when SDL requires it, and a failed lock skips this call.
  const bool locked = GfxMustLock(fire);
  if (locked && GfxLockSurface(fire) < 0) return false;
  auto* pixels = static_cast<uint8_t*>(GfxSurfacePixels(fire));
  const int pitch = GfxSurfacePitch(fire);
  // The rows are cleared only when the pixel address changes. Only kWidth bytes per row are
  // cleared, because the pitch may be wider.
  if (pixels != pixelBase_) {
    pixelBase_ = pixels;
    for (int r = 0; r < TFireworks::kHeight; ++r)
      std::memset(pixels + size_t(r) * pitch, 0, TFireworks::kWidth);
  }
  fireworks_->Step(pixels, pitch);
  if (locked) GfxUnlockSurface(fire);
  return true;
}

bool CDisplayFire::Render() {
  if (!Mapper() || !fire_) return false;
  // The simulation steps on every call, even when no frame is due, so its speed follows how often
  // Render is called.
  if (!Simulate()) return false;
  if (!FrameDue()) return false;
  SDL_Surface* display = ReadySurface();
  if (!display) return false;
  // For a 1024 x 768 surface and the 800 x 400 picture, the picture lands at (112, 368).
  SDL_Rect at{Sint16((GfxSurfaceWidth(display) - TFireworks::kWidth) / 2),
              Sint16(GfxSurfaceHeight(display) - TFireworks::kHeight), 0, 0};
  GfxBlit(fire_.get(), nullptr, display, &at);
  FrameDrawn();
  return CDisplayMovie::Render();
}
