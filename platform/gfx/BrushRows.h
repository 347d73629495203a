// Rows of brush pixels for fills and raster operations: solid colours, hatch
// patterns and bitmap patterns, tiled from the context's brush origin.
#pragma once

#include <cstdint>

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/PixelRows.h"

namespace gdi {

class BrushRows {
 public:
  // The brush selected into dc (when the operation needs one at all).
  BrushRows(const GdiDC& dc, bool needed);
  BrushRows(const GdiDC& dc, const GdiBrush& brush);

  bool IsSolid() const { return kind_ == Kind::Solid; }
  uint32_t SolidPixel() const { return solid_; }
  // A hatch over a transparent background, or the null brush: some pixels
  // of a fill keep what was there.
  bool HasGaps() const { return gaps_; }

  // n brush pixels from bitmap position (x, y).
  void Row(int x, int y, int n, uint32_t* out) const;
  // Puts keep back into d wherever the brush has a gap.
  void RestoreGaps(int x, int y, int n, const uint32_t* keep, uint32_t* d) const;

 private:
  enum class Kind { Solid, Hatch, Pattern, Null };
  void Init(const GdiDC& dc, const GdiBrush& brush);
  bool HatchAt(int x, int y) const;

  Kind kind_ = Kind::Solid;
  uint32_t solid_ = 0;
  uint32_t background_ = 0;
  int hatch_ = 0;
  bool gaps_ = false;
  bool maskDest_ = false;
  TPoint origin_;
  const GdiBitmap* pattern_ = nullptr;
  MonoColors patternMono_;
};

}  // namespace gdi
