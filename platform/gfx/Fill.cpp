/*
 * Fills or mixes a region of the context's selected bitmap, cut to the context's clip, one span at
 * a time. ForEachClippedRow passes each clipped span to a row callback, which FillArea uses to
 * draw a brush and PaintArea to mix one pixel value under a mixing mode.
 */
#include "platform/gfx/Fill.h"

#include "platform/gfx/BrushRows.h"
#include "platform/gfx/PixelRows.h"

namespace gdi {

namespace {

template <class RowFn>
void ForEachClippedRow(GdiDC& dc, pixman_region32_t* area, RowFn fn) {
  PixRegion clipped;
  // The intersection goes into a temporary, so area and the clip stay unchanged; an empty result
  // makes no calls.
  pixman_region32_intersect(clipped.get(), area, const_cast<pixman_region32_t*>(dc.Clip().get()));
  int n = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(clipped.get(), &n);
  for (int i = 0; i < n; ++i)
    for (int y = boxes[i].y1; y < boxes[i].y2; ++y) fn(boxes[i].x1, y, boxes[i].x2 - boxes[i].x1);
}

}  // namespace

void FillArea(GdiDC& dc, pixman_region32_t* area, const GdiBrush& brushObject) {
  if (brushObject.style == GdiBrush::Style::Null || !dc.state.bitmap) return;
  const BrushRows brush(dc, brushObject);
  GdiBitmap& bitmap = *dc.state.bitmap;
  ForEachClippedRow(dc, area, [&](int x, int y, int w) {
    if (brush.IsSolid()) {
      FillRow(bitmap, x, y, w, brush.SolidPixel());
      return;
    }
    uint32_t* d = ScratchRow(2, w);
    uint32_t* keep = ScratchRow(4, w);
    // The span as it stands is saved in keep and given to RestoreGaps after the brush pattern is
    // in d, before d is written back.
    ReadRow(bitmap, x, y, w, keep);
    brush.Row(x, y, w, d);
    brush.RestoreGaps(x, y, w, keep, d);
    WriteRow(bitmap, x, y, w, d);
  });
}

void PaintArea(GdiDC& dc, pixman_region32_t* area, uint32_t pixel, int rop2) {
  if (!dc.state.bitmap || rop2 == R2_NOP) return;
  GdiBitmap& bitmap = *dc.state.bitmap;
  // Masks take the pixel in mask form before any mixing.
  if (bitmap.bpp == 1) pixel = ToMonoPixel(pixel);
  ForEachClippedRow(dc, area, [&](int x, int y, int w) {
    if (rop2 == R2_COPYPEN) {
      FillRow(bitmap, x, y, w, pixel);
      return;
    }
    uint32_t* d = ScratchRow(2, w);
    ReadRow(bitmap, x, y, w, d);
    MixRow(rop2, pixel, d, w);
    WriteRow(bitmap, x, y, w, d);
  });
}

}  // namespace gdi
