// CDisplayFire: the fireworks stage. The fireworks picture (TFireworks) is an
// 8-bit palette surface of 800 x 400, simulated every Render and blitted,
// centred at the bottom, into the display surface under the note lane.
#pragma once

#include <memory>

#include "singing/DisplayMovie.h"
#include "singing/Fireworks.h"
#include "singing/SdlTools.h"

class CDisplayFire : public CDisplayMovie {
 public:
  // Needs no pictures; the image set is ignored. False when the fireworks
  // picture cannot be made.
  bool Attach(TStageWindow* window, const TRect& client, const std::string& imageSet) override;
  // One simulation step, and a frame when one is due.
  bool Render() override;

  const TFireworks* Fireworks() const { return fireworks_.get(); }
  SDL_Surface* FireSurface() const { return fire_.get(); }

 private:
  // The simulation step on the fire surface; false when it cannot be locked.
  bool Simulate();

  SurfacePtr fire_;
  std::unique_ptr<TFireworks> fireworks_;
  // The fire surface's pixels the rows were cleared for.
  void* pixelBase_ = nullptr;
};
