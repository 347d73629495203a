// CDisplayKenBurn: a slide show that slowly pans and zooms each photo and
// cross-fades from one photo to the next.
//
// Two image slots, A and B, take the photos in turn. The slot being shown
// zooms (its view, the share of the photo's width and height that fills the
// display, grows or shrinks a little each frame about a fixed point) until
// its view meets the photo's edge or its limit; then the two slots
// cross-fade, and the other slot zooms. Every frame is blended over the
// previous one at a low alpha, so pictures build up and leave a fading trail.
// Every 7 seconds a new photo goes into the other slot, whatever the zoom and
// fade are doing.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "singing/PhotoDisplay.h"

// Holds the two slots and the work surface and draws the zoom and the fade.
class CKenBurn {
 public:
  enum : int { kSlotA = 0, kSlotB = 1 };

  // One slot's photo and motion.
  struct Slot {
    float centreX = 0;  // fixed point, fraction of the width (0.00 to 0.99)
    float centreY = 0;
    float startView = 1;
    float view = 1;
    float stepFactor = 1;  // 1.002 widens the view, 0.998 narrows it
    float limit = -1;      // the zoom ends below it; -1 for none
    SurfacePtr image;
  };

  // A new motion for the slot: a view of 0.81 to 0.90 that widens to the
  // whole photo, or one of 1/1.10 to 1/1.19 that narrows to its square,
  // about a random fixed point.
  void SetMotion(int slot);
  void SetImage(int slot, SurfacePtr image) { slots_[slot].image = std::move(image); }
  // A work surface of the display surface's size (one of that size is kept).
  bool MakeWorkSurface(int width, int height);
  SDL_Surface* WorkSurface() const { return work_.get(); }

  // One frame of the zoom or fade into the display surface.
  void Step(SDL_Surface* display);
  // The work surface blended over the display surface.
  void BlitWork(SDL_Surface* display);

  // Samples the source into the work surface: each work pixel takes the
  // colour of the source pixel under it for the slot's fixed point and view,
  // with the alpha (0xAARRGGBB). True when some column or row fell outside the source (the view
  // reached its edge); those pixels keep what they held.
  bool RenderImage(SDL_Surface* source, float centreX, float centreY, float view, int alpha);
  // A zoom frame of the current slot; true when its zoom is done.
  bool ZoomStep(SDL_Surface* display, bool restart);
  // A cross-fade frame from the current slot to the other; true when done.
  bool FadeStep(SDL_Surface* display, bool restart);

  const Slot& GetSlot(int slot) const { return slots_[slot]; }
  int Current() const { return current_; }
  bool Zooming() const { return zooming_; }
  float FadePosition() const { return fadePosition_; }

 private:
  std::array<Slot, 2> slots_;
  int current_ = kSlotA;
  bool zooming_ = true;
  float fadePosition_ = 0;
  float fadeStep_ = 0.2f;
  SurfacePtr work_;
  // Source column and row of each work column and row, -1 outside.
  std::vector<int> columns_;
  std::vector<int> rows_;
};

class CDisplayKenBurn : public CPhotoDisplay {
 public:
  CDisplayKenBurn();

  bool Attach(TStageWindow* window, const TRect& client, const std::string& imageSet) override;
  bool Render() override;
  void Resize(const TRect& client) override;

  const CKenBurn& Holder() const { return holder_; }

 private:
  // Loads photo index into the image slot numbered slotNumber (odd: A,
  // even: B) and gives it a new motion; false when it cannot be read.
  bool LoadSlot(int slotNumber, int index);
  void MakeWorkSurface();

  CKenBurn holder_;
  int slotNumber_ = 1;
};
