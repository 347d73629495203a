// Painting areas given in bitmap coordinates, inside a context's clip: with
// a brush, or with a pen colour under the context's mixing mode.
#pragma once

#include "platform/gfx/DeviceContext.h"

namespace gdi {

void FillArea(GdiDC& dc, pixman_region32_t* area, const GdiBrush& brush);
void PaintArea(GdiDC& dc, pixman_region32_t* area, uint32_t pixel, int rop2);

}  // namespace gdi
