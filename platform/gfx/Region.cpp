// Regions over pixman's banded rectangle sets, and the rounded shapes the
// window regions of the skinned controls are made of.
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Fill.h"
#include "platform/gfx/PixelRows.h"
#include "platform/gfx/Shapes.h"

using namespace gdi;

namespace {

// Copies the pixman region into a new GdiRegion and registers it, so the caller's temporary can be
// freed.
HRGN NewRegion(const PixRegion& from) {
  auto rgn = std::make_shared<GdiRegion>();
  pixman_region32_copy(&rgn->rgn, const_cast<pixman_region32_t*>(from.get()));
  return Adopt(std::move(rgn));
}

// Swapped corners are accepted: (10, 5, 2, 1) becomes (2, 1, 10, 5).
TRect Normalized(int left, int top, int right, int bottom) {
  return {std::min(left, right), std::min(top, bottom), std::max(left, right),
          std::max(top, bottom)};
}

// A region made of one span per row.
template <class SpanOf>
HRGN RegionOfSpans(const TRect& box, SpanOf spanOf) {
  // Spans are relative to box, and rows with an empty span are skipped. pixman merges the one-row
  // boxes into bands.
  std::vector<pixman_box32_t> boxes;
  boxes.reserve(std::size_t(box.Height()));
  for (int y = 0; y < box.Height(); ++y) {
    Span s = spanOf(y);
    if (s.x0 < s.x1)
      boxes.push_back({box.Left + s.x0, box.Top + y, box.Left + s.x1, box.Top + y + 1});
  }
  PixRegion r;
  pixman_region32_init_rects(r.get(), boxes.data(), int(boxes.size()));
  return NewRegion(r);
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return NewRegion(PixRegion(Normalized(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const TRect* rect) {
  if (!rect) return nullptr;
  return CreateRectRgn(rect->Left, rect->Top, rect->Right, rect->Bottom);
}

bool SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  auto rgn = FindRegion(region);
  if (!rgn) return false;
  pixman_region32_copy(&rgn->rgn, PixRegion(Normalized(left, top, right, bottom)).get());
  return true;
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  const TRect box = Normalized(left, top, right, bottom);
  const EllipseShape shape(box.Width(), box.Height());
  // The box's size alone shapes the ellipse; RegionOfSpans places it at the box's corner.
  return RegionOfSpans(box, [&](int y) { return shape.SpanAt(y); });
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ew, int eh) {
  const TRect box = Normalized(left, top, right, bottom);
  // Negative corner sizes are taken as their magnitude.
  const RoundRectShape shape(box.Width(), box.Height(), std::abs(ew), std::abs(eh));
  return RegionOfSpans(box, [&](int y) { return shape.SpanAt(y); });
}

HRGN ExtCreateRegion(const void* xform, uint32_t size, const RGNDATA* data) {
  // A transform is refused; only a header of the expected size listing plain rectangles is
  // accepted.
  if (xform || !data || size < sizeof(RGNDATAHEADER)) return nullptr;
  RGNDATAHEADER h;
  std::memcpy(&h, static_cast<const void*>(data), sizeof h);
  if (h.dwSize != sizeof(RGNDATAHEADER) || h.iType != RDH_RECTANGLES) return nullptr;
  // Counted by division so a huge nCount cannot overflow: a size of header plus 3 rectangles
  // allows an nCount of at most 3.
  if (h.nCount > (size - sizeof(RGNDATAHEADER)) / sizeof(TRect)) return nullptr;
  const uint8_t* rects = reinterpret_cast<const uint8_t*>(data) + sizeof(RGNDATAHEADER);
  std::vector<pixman_box32_t> boxes;
  boxes.reserve(h.nCount);
  for (uint32_t i = 0; i < h.nCount; ++i) {
    TRect r;
    // Copied out byte by byte because the caller's buffer need not be aligned for TRect.
    std::memcpy(&r, rects + std::size_t(i) * sizeof(TRect), sizeof r);
    // Empty rectangles are dropped, and pixman builds the union of the rest.
    if (!IsRectEmpty(r)) boxes.push_back({r.Left, r.Top, r.Right, r.Bottom});
  }
  PixRegion region;
  if (!pixman_region32_init_rects(region.get(), boxes.data(), int(boxes.size()))) return nullptr;
  return NewRegion(region);
}

uint32_t GetRegionData(HRGN region, uint32_t size, RGNDATA* out) {
  auto rgn = FindRegion(region);
  if (!rgn) return 0;
  int n = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(&rgn->rgn, &n);
  const uint32_t needed = uint32_t(sizeof(RGNDATAHEADER) + std::size_t(n) * sizeof(TRect));
  // A null buffer asks for the size: the header plus one TRect per band rectangle.
  if (!out) return needed;
  if (size < needed) return 0;
  RGNDATAHEADER h;
  h.nCount = uint32_t(n);
  h.nRgnSize = uint32_t(n) * uint32_t(sizeof(TRect));
  if (n > 0) {
    const pixman_box32_t* e = pixman_region32_extents(&rgn->rgn);
    h.rcBound = {e->x1, e->y1, e->x2, e->y2};
  }
  std::memcpy(static_cast<void*>(out), &h, sizeof h);
  uint8_t* rects = reinterpret_cast<uint8_t*>(out) + sizeof(RGNDATAHEADER);
  for (int i = 0; i < n; ++i) {
    TRect r{boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2};
    std::memcpy(rects + std::size_t(i) * sizeof(TRect), &r, sizeof r);
  }
  return size;
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
  auto d = FindRegion(dest), a = FindRegion(src1);
  // RGN_COPY ignores src2, so that argument may be null.
  auto b = mode == RGN_COPY ? nullptr : FindRegion(src2);
  if (!d || !a || (mode != RGN_COPY && !b)) return RGN_ERROR;
  // Building into a temporary lets dest be one of the sources.
  PixRegion result;
  switch (mode) {
    case RGN_AND: pixman_region32_intersect(result.get(), &a->rgn, &b->rgn); break;
    case RGN_OR: pixman_region32_union(result.get(), &a->rgn, &b->rgn); break;
    case RGN_DIFF: pixman_region32_subtract(result.get(), &a->rgn, &b->rgn); break;
    case RGN_COPY: pixman_region32_copy(result.get(), &a->rgn); break;
    case RGN_XOR: {
      // XOR is computed as the union minus the intersection.
      PixRegion both;
      pixman_region32_union(result.get(), &a->rgn, &b->rgn);
      pixman_region32_intersect(both.get(), &a->rgn, &b->rgn);
      pixman_region32_subtract(result.get(), result.get(), both.get());
      break;
    }
    default: return RGN_ERROR;
  }
  pixman_region32_copy(&d->rgn, result.get());
  return RegionType(&d->rgn);
}

int OffsetRgn(HRGN region, int dx, int dy) {
  auto rgn = FindRegion(region);
  if (!rgn) return RGN_ERROR;
  pixman_region32_translate(&rgn->rgn, dx, dy);
  return RegionType(&rgn->rgn);
}

bool PtInRegion(HRGN region, int x, int y) {
  auto rgn = FindRegion(region);
  return rgn && pixman_region32_contains_point(&rgn->rgn, x, y, nullptr);
}

bool EqualRgn(HRGN a, HRGN b) {
  auto ra = FindRegion(a), rb = FindRegion(b);
  return ra && rb && pixman_region32_equal(&ra->rgn, &rb->rgn);
}

int GetRgnBox(HRGN region, TRect* out) {
  auto rgn = FindRegion(region);
  if (!rgn) return RGN_ERROR;
  const pixman_box32_t* e = pixman_region32_extents(&rgn->rgn);
  // An empty region gives an all-zero box rather than pixman's extents.
  if (out) *out = pixman_region32_not_empty(&rgn->rgn) ? TRect{e->x1, e->y1, e->x2, e->y2} : TRect{};
  return RegionType(&rgn->rgn);
}

bool FillRgn(HDC handle, HRGN region, HBRUSH brush) {
  GdiDC* dc = FindDC(handle);
  auto rgn = FindRegion(region);
  auto b = FindBrush(brush);
  // Filling needs a bitmap selected into the DC.
  if (!dc || !rgn || !b || !dc->state.bitmap) return false;
  PixRegion area;
  pixman_region32_copy(area.get(), &rgn->rgn);
  const TPoint off = dc->Offset();
  // Region coordinates are logical; the DC's offset moves them into bitmap coordinates.
  pixman_region32_translate(area.get(), off.X, off.Y);
  FillArea(*dc, area.get(), *b);
  return true;
}

bool FrameRgn(HDC handle, HRGN region, HBRUSH brush, int width, int height) {
  GdiDC* dc = FindDC(handle);
  auto rgn = FindRegion(region);
  auto b = FindBrush(brush);
  if (!dc || !rgn || !b || !dc->state.bitmap || width < 1 || height < 1) return false;
  // The inside: pixels whose neighbours up to width across and height down
  // all belong to the region. The frame is the rest.
  PixRegion inside, moved;
  pixman_region32_copy(inside.get(), &rgn->rgn);
  auto keepWhereShifted = [&](int dx, int dy) {
    pixman_region32_copy(moved.get(), &rgn->rgn);
    pixman_region32_translate(moved.get(), dx, dy);
    pixman_region32_intersect(inside.get(), inside.get(), moved.get());
  };
  // Each step intersects with a shifted copy, 2 * (width + height) steps in all. Example: a 10x10
  // square with width 2 and height 1 keeps x 2..7 and y 1..8 inside. Its frame is then two pixels
  // wide at the sides and one high at the top and bottom.
  for (int k = 1; k <= width; ++k) {
    keepWhereShifted(k, 0);
    keepWhereShifted(-k, 0);
  }
  for (int k = 1; k <= height; ++k) {
    keepWhereShifted(0, k);
    keepWhereShifted(0, -k);
  }
  PixRegion frame;
  pixman_region32_subtract(frame.get(), &rgn->rgn, inside.get());
  const TPoint off = dc->Offset();
  pixman_region32_translate(frame.get(), off.X, off.Y);
  FillArea(*dc, frame.get(), *b);
  return true;
}
