// CDisplayDiscophoto: the photo cut into a grid of 4 x 2 tiles, each drawn
// translucent over black and tinted by a coloured box; the tiles swap their
// translucency and tint every 300 ms and the photo changes every 7 seconds.
#pragma once

#include <array>
#include <cstdint>

#include "singing/PhotoDisplay.h"

// Holds the photo and the tiles' look and draws them.
class CDiscoPhoto {
 public:
  static constexpr int kColumns = 4;
  static constexpr int kRows = 2;
  static constexpr int kTiles = kColumns * kRows;

  // The tile table: alphas rising from 150, random tint colours, and one
  // shuffle of the order.
  CDiscoPhoto();

  // Swaps two random entries of the order, 20 times.
  void Shuffle();
  void SetPhoto(SurfacePtr photo) { photo_ = std::move(photo); }
  SDL_Surface* Photo() const { return photo_.get(); }
  // Black, then the tiles over the part of the surface the photo covers.
  void Draw(SDL_Surface* surface);

  // Tile k of the grid (row x 4 + column) takes table entry Order()[k].
  const std::array<int, kTiles>& Order() const { return order_; }
  const std::array<int, kTiles>& Alphas() const { return alphas_; }
  // SDL_gfx colours, alpha 100.
  const std::array<uint32_t, kTiles>& Colors() const { return colors_; }

 private:
  std::array<int, kTiles> alphas_{};
  std::array<int, kTiles> order_{};
  std::array<uint32_t, kTiles> colors_{};
  SurfacePtr photo_;
};

class CDisplayDiscophoto : public CPhotoDisplay {
 public:
  static constexpr uint32_t kShuffleIntervalMs = 300;

  CDisplayDiscophoto();

  bool Attach(TStageWindow* window, const TRect& client, const std::string& imageSet) override;
  bool Render() override;

  const CDiscoPhoto& Holder() const { return holder_; }

 private:
  CDiscoPhoto holder_;
  uint32_t lastShuffle_ = 0;
};
