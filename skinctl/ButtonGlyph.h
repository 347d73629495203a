// TButtonGlyph: a speed button's glyph strip (up to four images side by
// side: up, disabled, pressed, held down) and the image of each state, made
// on first need and kept until the strip, its image count or the system
// colours change (a made disabled image is engraved in system colours).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/gfx/Bitmap.h"

class TButtonGlyph {
 public:
  enum TState : int { Up, Disabled, Pressed, HeldDown };

  TButtonGlyph();

  TBitmap* Strip() const { return strip_.get(); }
  // Copies the bitmap; the images are made again.
  void SetStrip(TBitmap* value);
  int ImageCount() const { return count_; }
  // 0 and below are ignored; a new count drops the made images.
  void SetImageCount(int value);
  // Forgets every made image (the system colours changed).
  void DropImages();
  // The state's image, made when first asked for; nullptr for an empty strip.
  TBitmap* StateImage(TState state);
  // The colour left out when the state's image is drawn.
  TColor KeyOf(TState state) const;
  // Fires when the strip changed (the owner repaints).
  std::function<void()> OnChange;

 private:
  void StripChanged();
  bool EngravesDisabled(TState state) const { return state == Disabled && count_ < 2; }

  std::unique_ptr<TBitmap> strip_ = std::make_unique<TBitmap>();
  std::vector<std::unique_ptr<TBitmap>> images_;
  int index_[4] = {-1, -1, -1, -1};
  TColor transparent_ = clFuchsia;
  int count_ = 1;
};
