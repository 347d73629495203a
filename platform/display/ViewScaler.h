// Fitting a part of the desktop into a window of another size: the picture
// is scaled with its aspect kept and centred, with black bars where the
// shapes differ, and window points map back to desktop points.
#pragma once

#include <cstdint>

#include "platform/gfx/Geometry.h"

class TViewScaler {
 public:
  // area: the desktop part shown; width x height: the window.
  void Configure(const TRect& area, int width, int height);

  const TRect& Area() const { return area_; }
  int WindowWidth() const { return width_; }
  int WindowHeight() const { return height_; }
  // The window rectangle the picture fills (the rest are bars).
  const TRect& PictureRect() const { return picture_; }
  bool Identity() const { return identity_; }

  // A window point as a desktop point (points on the bars map outside the
  // area).
  TPoint ToDesktop(TPoint window) const;
  // The window rectangle that shows a desktop rectangle, widened by a pixel
  // for the filter's reach; clipped to the picture.
  TRect ToWindow(const TRect& desktop) const;

  // Draws the window rectangle `part` of the picture into dest (32-bit rows
  // of the window's size) from the desktop pixels.
  void Render(const uint8_t* desktopPixels, int desktopStride, const TRect& desktopBounds,
              const TRect& part, uint8_t* dest, int destStride) const;
  // Paints the bars black.
  void ClearBars(uint8_t* dest, int destStride) const;

 private:
  TRect area_;
  int width_ = 0, height_ = 0;
  double scale_ = 1.0;  // window pixels per desktop pixel
  TRect picture_;
  bool identity_ = true;
};
