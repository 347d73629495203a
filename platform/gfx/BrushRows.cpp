/*
 * Expands a device context's brush into rows of 32-bit pixels for fill and raster code. Init
 * resolves the brush once into a kind and precomputed pixels, passing them through ToMonoPixel
 * when the selected bitmap is 1-bit. Row then yields pixels for any span, tiling hatches on an 8x8
 * grid and bitmap patterns at their own size, both anchored at the brush origin plus the surface
 * origin. After writing a fill, callers use RestoreGaps to put back destination pixels wherever a
 * null brush or a transparent hatch leaves them alone.
 */
#include "platform/gfx/BrushRows.h"

#include "platform/gfx/PixelRows.h"

namespace gdi {

BrushRows::BrushRows(const GdiDC& dc, bool needed) {
  // Without a brush, or when none is needed, the members keep their defaults: a solid brush of
  // pixel 0 with no gaps.
  if (needed && dc.state.brush) Init(dc, *dc.state.brush);
}

BrushRows::BrushRows(const GdiDC& dc, const GdiBrush& brush) { Init(dc, brush); }

void BrushRows::Init(const GdiDC& dc, const GdiBrush& brush) {
  maskDest_ = dc.state.bitmap && dc.state.bitmap->bpp == 1;
  origin_ = {dc.state.brushOrg.X + dc.surfaceOrigin.X, dc.state.brushOrg.Y + dc.surfaceOrigin.Y};
  auto forDest = [&](uint32_t p) { return maskDest_ ? ToMonoPixel(p) : p; };
  switch (brush.style) {
    case GdiBrush::Style::Solid:
      kind_ = Kind::Solid;
      solid_ = forDest(ToPixel(brush.color));
      break;
    case GdiBrush::Style::Null:
      kind_ = Kind::Null;
      gaps_ = true;
      break;
    case GdiBrush::Style::Hatch:
      kind_ = Kind::Hatch;
      hatch_ = brush.hatch;
      solid_ = forDest(ToPixel(brush.color));
      background_ = forDest(ToPixel(dc.state.bkColor));
      gaps_ = dc.state.bkMode == TRANSPARENT;
      break;
    case GdiBrush::Style::Pattern:
      kind_ = Kind::Pattern;
      pattern_ = brush.pattern.get();
      if (!maskDest_)
        patternMono_ = {ToPixel(dc.state.textColor), ToPixel(dc.state.bkColor)};
      break;
  }
}

bool BrushRows::HatchAt(int x, int y) const {
  // The double modulo keeps the phase in 0..7 for positions left of or above the origin: x -
  // origin = -3 gives -3 % 8 = -3, then (-3 + 8) % 8 = 5.
  const int px = ((x - origin_.X) % 8 + 8) % 8, py = ((y - origin_.Y) % 8 + 8) % 8;
  switch (hatch_) {
    case HS_HORIZONTAL: return py == 0;
    case HS_VERTICAL: return px == 0;
    case HS_FDIAGONAL: return px == py;
    case HS_BDIAGONAL: return px + py == 7;
    case HS_CROSS: return px == 0 || py == 0;
    default: return px == py || px + py == 7;  // HS_DIAGCROSS
  }
}

void BrushRows::Row(int x, int y, int n, uint32_t* out) const {
  switch (kind_) {
    case Kind::Solid:
      for (int i = 0; i < n; ++i) out[i] = solid_;
      break;
    case Kind::Null:
      // Placeholder pixels only; RestoreGaps replaces every one of them with the kept destination.
      for (int i = 0; i < n; ++i) out[i] = 0;
      break;
    case Kind::Hatch:
      for (int i = 0; i < n; ++i) out[i] = HatchAt(x + i, y) ? solid_ : background_;
      break;
    case Kind::Pattern: {
      const int pw = pattern_->width, ph = pattern_->height;
      const int py = ((y - origin_.Y) % ph + ph) % ph;
      int px = ((x - origin_.X) % pw + pw) % pw;
      // The pattern row for y is read once into scratch space, then px walks it and wraps at pw,
      // so a span wider than the pattern repeats it.
      uint32_t* tile = ScratchRow(5, pw);
      ReadRow(*pattern_, 0, py, pw, tile, patternMono_);
      for (int i = 0; i < n; ++i) {
        out[i] = maskDest_ ? ToMonoPixel(tile[px]) : tile[px];
        if (++px == pw) px = 0;
      }
      break;
    }
  }
}

void BrushRows::RestoreGaps(int x, int y, int n, const uint32_t* keep, uint32_t* d) const {
  if (kind_ == Kind::Null) {
    for (int i = 0; i < n; ++i) d[i] = keep[i];
  } else if (kind_ == Kind::Hatch && gaps_) {
    for (int i = 0; i < n; ++i)
      if (!HatchAt(x + i, y)) d[i] = keep[i];
  }
}

}  // namespace gdi
