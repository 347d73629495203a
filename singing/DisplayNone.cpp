/*
 * Blackens the display surface on each due frame, then the base draws the lane.
 */
#include "singing/DisplayNone.h"

bool CDisplayNone::Render() {
  if (!FrameDue()) return false;
  SDL_Surface* surface = ReadySurface();
  if (!surface) return false;
  GfxFillRect(surface, nullptr, 0);
  FrameDrawn();
  return CDisplayMovie::Render();
}
