// Lines and outlined shapes: pens (solid, styled, wide; every mixing mode),
// rectangles, ellipses, rounded rectangles, arcs, polylines and polygons,
// and the frames of the window look (focus rectangle, edges, push buttons).
//
// The pixel rules: a line leaves out its last point; shapes stay inside their
// box, right and bottom edges excluded; arcs run counter-clockwise.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Fill.h"
#include "platform/gfx/PixelRows.h"
#include "platform/gfx/Shapes.h"

using namespace gdi;

namespace {

// Pixels gathered into a region, so that pixels drawn twice by a wide pen
// are mixed once.
class PixelSet {
 public:
  void AddSpan(int y, int x0, int x1) {
    if (x0 < x1) boxes_.push_back({x0, y, x1, y + 1});
  }
  PixRegion Build() const {
    PixRegion r;
    pixman_region32_init_rects(r.get(), boxes_.data(), int(boxes_.size()));
    return r;
  }

 private:
  std::vector<pixman_box32_t> boxes_;
};

// The context's pen, resolved for one operation.
struct Stroke {
  bool visible = false;
  uint32_t pixel = 0;
  int rop2 = R2_COPYPEN;
  int style = PS_SOLID;
  int width = 1;
  bool opaqueGaps = false;
  uint32_t gap = 0;
};

Stroke StrokeOf(const GdiDC& dc) {
  Stroke s;
  const GdiPen* pen = dc.state.pen.get();
  if (!pen || pen->style == PS_NULL) return s;
  s.visible = true;
  s.pixel = ToPixel(pen->color);
  s.rop2 = dc.state.rop2;
  s.style = pen->style == PS_INSIDEFRAME ? PS_SOLID : pen->style;
  s.width = s.style == PS_SOLID ? pen->width : 1;
  s.opaqueGaps = dc.state.bkMode == OPAQUE;
  s.gap = ToPixel(dc.state.bkColor);
  return s;
}

// On and off lengths of the styled pens.
bool StyleOn(int style, int index) {
  static const int dash[] = {18, 6}, dot[] = {3, 3}, dashDot[] = {9, 6, 3, 6},
                   dashDotDot[] = {9, 3, 3, 3, 3, 3};
  const int* pattern;
  int n;
  switch (style) {
    case PS_DASH: pattern = dash; n = 2; break;
    case PS_DOT: pattern = dot; n = 2; break;
    case PS_DASHDOT: pattern = dashDot; n = 4; break;
    case PS_DASHDOTDOT: pattern = dashDotDot; n = 6; break;
    default: return true;
  }
  int period = 0;
  for (int i = 0; i < n; ++i) period += pattern[i];
  int at = index % period;
  for (int i = 0; i < n; ++i) {
    if (at < pattern[i]) return i % 2 == 0;
    at -= pattern[i];
  }
  return true;
}

void PlotPixel(GdiDC& dc, int x, int y, uint32_t pixel, int rop2) {
  if (!ClipContains(dc, x, y)) return;
  GdiBitmap& b = *dc.state.bitmap;
  uint32_t p = rop2 == R2_COPYPEN ? pixel : Mix(rop2, pixel, ReadPixel(b, x, y));
  WritePixel(b, x, y, b.bpp == 1 ? ToMonoPixel(p) : p);
}

// Calls fn(x, y) for the pixels of the line from a to b, b itself left out.
template <class F>
void LinePixels(TPoint a, TPoint b, F fn) {
  const int dx = b.X - a.X, dy = b.Y - a.Y;
  const int steps = std::max(std::abs(dx), std::abs(dy));
  for (int i = 0; i < steps; ++i) {
    // The minor coordinate rounded to the nearest pixel, halves toward the
    // start point.
    const double twice = 2.0 * steps;
    const int x = a.X + int(std::floor((2.0 * dx * i + steps - (dx > 0 ? 1 : 0)) / twice));
    const int y = a.Y + int(std::floor((2.0 * dy * i + steps - (dy > 0 ? 1 : 0)) / twice));
    fn(x, y);
  }
}

// A disc of the pen's width around (x, y).
void AddStamp(PixelSet& set, int x, int y, int width) {
  const EllipseShape disc(width, width);
  for (int r = 0; r < width; ++r) {
    Span s = disc.SpanAt(r);
    set.AddSpan(y - width / 2 + r, x - width / 2 + s.x0, x - width / 2 + s.x1);
  }
}

// A line between bitmap points. styleIndex carries the dash pattern along
// the segments of a polyline.
void StrokeLine(GdiDC& dc, const Stroke& s, TPoint a, TPoint b, int& styleIndex) {
  if (!s.visible) return;
  if (s.width > 1) {
    PixelSet set;
    LinePixels(a, b, [&](int x, int y) { AddStamp(set, x, y, s.width); });
    AddStamp(set, b.X, b.Y, s.width);  // wide pens end in round caps
    PixRegion r = set.Build();
    PaintArea(dc, r.get(), s.pixel, s.rop2);
    return;
  }
  LinePixels(a, b, [&](int x, int y) {
    if (StyleOn(s.style, styleIndex++))
      PlotPixel(dc, x, y, s.pixel, s.rop2);
    else if (s.opaqueGaps)
      PlotPixel(dc, x, y, s.gap, s.rop2);
  });
}

TPoint ToBitmap(const GdiDC& dc, int x, int y) {
  const TPoint off = dc.Offset();
  return {x + off.X, y + off.Y};
}

TRect BoxToBitmap(const GdiDC& dc, int l, int t, int r, int b) {
  TRect box{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
  const TPoint off = dc.Offset();
  OffsetRect(box, off.X, off.Y);
  return box;
}

// The pixels of a shape given by its row spans, placed at the box.
template <class Shape>
void AddShape(PixelSet& set, const Shape& shape, const TRect& box) {
  for (int y = 0; y < box.Height(); ++y) {
    Span s = shape.SpanAt(y);
    set.AddSpan(box.Top + y, box.Left + s.x0, box.Left + s.x1);
  }
}

// A one-pixel outline of a shape: its pixels with a neighbour outside it.
template <class Shape>
void AddOutline(PixelSet& set, const Shape& shape, const TRect& box) {
  for (int y = 0; y < box.Height(); ++y) {
    const Span s = shape.SpanAt(y), up = shape.SpanAt(y - 1), down = shape.SpanAt(y + 1);
    if (s.x0 >= s.x1) continue;
    const int innerL = std::max({up.x0, down.x0, s.x0 + 1});
    const int innerR = std::min({up.x1, down.x1, s.x1 - 1});
    if (innerL >= innerR || up.x0 >= up.x1 || down.x0 >= down.x1) {
      set.AddSpan(box.Top + y, box.Left + s.x0, box.Left + s.x1);
    } else {
      set.AddSpan(box.Top + y, box.Left + s.x0, box.Left + innerL);
      set.AddSpan(box.Top + y, box.Left + innerR, box.Left + s.x1);
    }
  }
}

// Fills the inside with the brush and draws the outline with the pen. The
// inside is the shape inset by the pen's width; a shape drawn without a pen
// is filled one pixel smaller at the right and bottom.
template <class MakeShape>
void DrawClosedShape(GdiDC& dc, const TRect& box, MakeShape make) {
  if (box.Width() <= 0 || box.Height() <= 0) return;
  const Stroke s = StrokeOf(dc);
  if (!s.visible) {
    PixelSet inside;
    TRect smaller{box.Left, box.Top, box.Right - 1, box.Bottom - 1};
    AddShape(inside, make(smaller.Width(), smaller.Height(), 0), smaller);
    PixRegion r = inside.Build();
    if (dc.state.brush) FillArea(dc, r.get(), *dc.state.brush);
    return;
  }
  // A one-pixel pen outlines the shape's edge pixels; a wider pen paints the
  // shape less the shape of the box inset by its width. The brush fills
  // what the outline leaves.
  const int pw = s.width;
  PixelSet whole, edge;
  AddShape(whole, make(box.Width(), box.Height(), 0), box);
  PixRegion inside = whole.Build();
  PixRegion ring;
  if (pw == 1) {
    AddOutline(edge, make(box.Width(), box.Height(), 0), box);
    ring = edge.Build();
  } else {
    TRect inner = box;
    InflateRect(inner, -pw, -pw);
    if (!IsRectEmpty(inner)) AddShape(edge, make(inner.Width(), inner.Height(), pw), inner);
    PixRegion innerRgn = edge.Build();
    pixman_region32_subtract(ring.get(), inside.get(), innerRgn.get());
  }
  pixman_region32_subtract(inside.get(), inside.get(), ring.get());
  if (dc.state.brush) FillArea(dc, inside.get(), *dc.state.brush);
  PaintArea(dc, ring.get(), s.pixel, s.rop2);
}

// The rectangle as a shape (inset has no effect on its corners).
struct RectShape {
  int w, h;
  Span SpanAt(int y) const { return (y >= 0 && y < h) ? Span{0, w} : Span{}; }
};

}  // namespace

bool MoveToEx(HDC handle, int x, int y, TPoint* old) {
  GdiDC* dc = FindDC(handle);
  if (!dc) return false;
  if (old) *old = dc->state.penPos;
  dc->state.penPos = {x, y};
  return true;
}

bool LineTo(HDC handle, int x, int y) {
  GdiDC* dc = FindDC(handle);
  if (!dc || !dc->state.bitmap) return false;
  int style = 0;
  StrokeLine(*dc, StrokeOf(*dc), ToBitmap(*dc, dc->state.penPos.X, dc->state.penPos.Y),
             ToBitmap(*dc, x, y), style);
  dc->state.penPos = {x, y};
  return true;
}

bool Polyline(HDC handle, const TPoint* points, int count) {
  GdiDC* dc = FindDC(handle);
  if (!dc || !dc->state.bitmap || !points || count < 2) return false;
  const Stroke s = StrokeOf(*dc);
  int style = 0;
  for (int i = 1; i < count; ++i)
    StrokeLine(*dc, s, ToBitmap(*dc, points[i - 1].X, points[i - 1].Y),
               ToBitmap(*dc, points[i].X, points[i].Y), style);
  return true;
}

bool Polygon(HDC handle, const TPoint* points, int count) {
  GdiDC* dc = FindDC(handle);
  if (!dc || !dc->state.bitmap || !points || count < 2) return false;
  std::vector<TPoint> p(static_cast<std::size_t>(count));
  int top = INT32_MAX, bottom = INT32_MIN;
  for (int i = 0; i < count; ++i) {
    p[std::size_t(i)] = ToBitmap(*dc, points[i].X, points[i].Y);
    top = std::min(top, p[std::size_t(i)].Y);
    bottom = std::max(bottom, p[std::size_t(i)].Y);
  }
  // Alternate filling: a pixel is inside when a ray from its centre crosses
  // the edges an odd number of times.
  PixelSet inside;
  std::vector<double> xs;
  for (int y = top; y < bottom; ++y) {
    const double yc = y + 0.5;
    xs.clear();
    for (int i = 0; i < count; ++i) {
      const TPoint a = p[std::size_t(i)], b = p[std::size_t((i + 1) % count)];
      if ((a.Y <= yc) == (b.Y <= yc)) continue;
      xs.push_back(a.X + (yc - a.Y) * (b.X - a.X) / double(b.Y - a.Y));
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2)
      inside.AddSpan(y, int(std::ceil(xs[k] - 0.5)), int(std::ceil(xs[k + 1] - 0.5)));
  }
  PixRegion r = inside.Build();
  if (dc->state.brush) FillArea(*dc, r.get(), *dc->state.brush);
  const Stroke s = StrokeOf(*dc);
  int style = 0;
  for (int i = 0; i < count; ++i)
    StrokeLine(*dc, s, p[std::size_t(i)], p[std::size_t((i + 1) % count)], style);
  return true;
}

bool Rectangle(HDC handle, int left, int top, int right, int bottom) {
  GdiDC* dc = FindDC(handle);
  if (!dc || !dc->state.bitmap) return false;
  DrawClosedShape(*dc, BoxToBitmap(*dc, left, top, right, bottom),
                  [](int w, int h, int) { return RectShape{w, h}; });
  return true;
}

bool Ellipse(HDC handle, int left, int top, int right, int bottom) {
  GdiDC* dc = FindDC(handle);
  if (!dc || !dc->state.bitmap) return false;
  DrawClosedShape(*dc, BoxToBitmap(*dc, left, top, right, bottom),
                  [](int w, int h, int) { return EllipseShape(w, h); });
  return true;
}

bool RoundRect(HDC handle, int left, int top, int right, int bottom, int cw, int ch) {
  GdiDC* dc = FindDC(handle);
  if (!dc || !dc->state.bitmap) return false;
  cw = std::abs(cw);
  ch = std::abs(ch);
  DrawClosedShape(*dc, BoxToBitmap(*dc, left, top, right, bottom), [&](int w, int h, int inset) {
    return RoundRectShape(w, h, std::max(0, cw - 2 * inset), std::max(0, ch - 2 * inset));
  });
  return true;
}

bool Arc(HDC handle, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  GdiDC* dc = FindDC(handle);
  if (!dc || !dc->state.bitmap) return false;
  const Stroke s = StrokeOf(*dc);
  const TRect box = BoxToBitmap(*dc, x1, y1, x2, y2);
  if (!s.visible || IsRectEmpty(box)) return true;
  PixelSet ring;
  if (s.width == 1) {
    AddOutline(ring, EllipseShape(box.Width(), box.Height()), box);
  } else {
    AddShape(ring, EllipseShape(box.Width(), box.Height()), box);
  }
  PixRegion ringRgn = ring.Build();
  if (s.width > 1) {
    TRect inner = box;
    InflateRect(inner, -s.width, -s.width);
    PixelSet inside;
    if (!IsRectEmpty(inner)) AddShape(inside, EllipseShape(inner.Width(), inner.Height()), inner);
    PixRegion insideRgn = inside.Build();
    pixman_region32_subtract(ringRgn.get(), ringRgn.get(), insideRgn.get());
  }
  // Angles grow counter-clockwise on the screen (y grows downward).
  const double cx = (box.Left + box.Right) / 2.0, cy = (box.Top + box.Bottom) / 2.0;
  const TPoint start = ToBitmap(*dc, x3, y3), end = ToBitmap(*dc, x4, y4);
  const double twoPi = 2 * M_PI;
  auto angle = [&](double x, double y) { return std::atan2(cy - y, x - cx); };
  const double a0 = angle(start.X, start.Y);
  auto sweep = [&](double a) { return std::fmod(a - a0 + 2 * twoPi, twoPi); };
  double endSweep = sweep(angle(end.X, end.Y));
  if (endSweep < 1e-9) endSweep = twoPi;  // the same ray both times: the whole ellipse
  PixelSet arc;
  int n = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(ringRgn.get(), &n);
  for (int i = 0; i < n; ++i)
    for (int y = boxes[i].y1; y < boxes[i].y2; ++y)
      for (int x = boxes[i].x1; x < boxes[i].x2; ++x)
        if (sweep(angle(x + 0.5, y + 0.5)) <= endSweep + 1e-9) arc.AddSpan(y, x, x + 1);
  PixRegion arcRgn = arc.Build();
  PaintArea(*dc, arcRgn.get(), s.pixel, s.rop2);
  return true;
}

int FrameRect(HDC handle, const TRect* rect, HBRUSH brush) {
  GdiDC* dc = FindDC(handle);
  auto b = FindBrush(brush);
  if (!dc || !rect || !b || !dc->state.bitmap) return 0;
  const TRect box = BoxToBitmap(*dc, rect->Left, rect->Top, rect->Right, rect->Bottom);
  if (IsRectEmpty(box)) return 1;
  PixelSet frame;
  AddOutline(frame, RectShape{box.Width(), box.Height()}, box);
  PixRegion r = frame.Build();
  FillArea(*dc, r.get(), *b);
  return 1;
}

bool DrawFocusRect(HDC handle, const TRect* rect) {
  GdiDC* dc = FindDC(handle);
  if (!dc || !rect || !dc->state.bitmap) return false;
  const TRect box = BoxToBitmap(*dc, rect->Left, rect->Top, rect->Right, rect->Bottom);
  if (IsRectEmpty(box)) return true;
  // Every other pixel of the border, inverted.
  PixelSet frame;
  auto dot = [&](int x, int y) {
    if (((x + y) & 1) == 0) frame.AddSpan(y, x, x + 1);
  };
  for (int x = box.Left; x < box.Right; ++x) {
    dot(x, box.Top);
    if (box.Bottom - 1 > box.Top) dot(x, box.Bottom - 1);
  }
  for (int y = box.Top + 1; y < box.Bottom - 1; ++y) {
    dot(box.Left, y);
    if (box.Right - 1 > box.Left) dot(box.Right - 1, y);
  }
  PixRegion r = frame.Build();
  PaintArea(*dc, r.get(), 0xFFFFFF, R2_XORPEN);
  return true;
}

namespace {

// One ring of an edge: the top-left colour on the left column and top row,
// the bottom-right colour on the right column and bottom row (which own the
// two far corners).
void EdgeRing(GdiDC& dc, const TRect& r, unsigned sides, uint32_t topLeft, uint32_t bottomRight) {
  if (IsRectEmpty(r)) return;
  PixelSet light, dark;
  if (sides & BF_LEFT) light.AddSpan(0, 0, 0);
  for (int y = r.Top; y < r.Bottom - 1; ++y)
    if (sides & BF_LEFT) light.AddSpan(y, r.Left, r.Left + 1);
  if (sides & BF_TOP) light.AddSpan(r.Top, r.Left, r.Right - 1);
  for (int y = r.Top; y < r.Bottom; ++y)
    if (sides & BF_RIGHT) dark.AddSpan(y, r.Right - 1, r.Right);
  if (sides & BF_BOTTOM) dark.AddSpan(r.Bottom - 1, r.Left, r.Right);
  PixRegion l = light.Build(), d = dark.Build();
  pixman_region32_subtract(l.get(), l.get(), d.get());
  PaintArea(dc, l.get(), topLeft, R2_COPYPEN);
  PaintArea(dc, d.get(), bottomRight, R2_COPYPEN);
}

uint32_t Sys(int index) { return ToPixel(GetSysColor(index)); }

}  // namespace

bool DrawEdge(HDC handle, TRect* rect, unsigned edge, unsigned flags) {
  GdiDC* dc = FindDC(handle);
  if (!dc || !rect || !dc->state.bitmap) return false;
  TRect r = BoxToBitmap(*dc, rect->Left, rect->Top, rect->Right, rect->Bottom);
  const unsigned sides = flags & BF_RECT;
  const bool mono = flags & BF_MONO, flat = flags & (BF_FLAT | BF_MONO);
  struct Ring {
    unsigned raised, sunken;
    int raisedTL, raisedBR, sunkenTL, sunkenBR;
  };
  const Ring rings[] = {
      {BDR_RAISEDOUTER, BDR_SUNKENOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_BTNSHADOW,
       COLOR_BTNHIGHLIGHT},
      {BDR_RAISEDINNER, BDR_SUNKENINNER, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_3DDKSHADOW,
       COLOR_3DLIGHT},
  };
  for (const Ring& ring : rings) {
    if (!(edge & (ring.raised | ring.sunken))) continue;
    uint32_t tl, br;
    if (flat) {
      tl = br = mono ? Sys(COLOR_WINDOWFRAME) : Sys(COLOR_BTNSHADOW);
    } else if (edge & ring.raised) {
      tl = Sys(ring.raisedTL);
      br = Sys(ring.raisedBR);
    } else {
      tl = Sys(ring.sunkenTL);
      br = Sys(ring.sunkenBR);
    }
    EdgeRing(*dc, r, sides, tl, br);
    if (sides & BF_LEFT) ++r.Left;
    if (sides & BF_TOP) ++r.Top;
    if (sides & BF_RIGHT) --r.Right;
    if (sides & BF_BOTTOM) --r.Bottom;
  }
  if ((flags & BF_MIDDLE) && !IsRectEmpty(r)) {
    PixRegion middle(r);
    PaintArea(*dc, middle.get(), mono ? Sys(COLOR_WINDOW) : Sys(COLOR_BTNFACE), R2_COPYPEN);
  }
  if (flags & BF_ADJUST) {
    const TPoint off = dc->Offset();
    OffsetRect(r, -off.X, -off.Y);
    *rect = r;
  }
  return true;
}

bool DrawFrameControl(HDC dc, TRect* rect, unsigned type, unsigned state) {
  if (type != DFC_BUTTON || (state & 0xFF) != DFCS_BUTTONPUSH || !rect) return false;
  TRect r = *rect;
  const bool pushed = state & (DFCS_PUSHED | DFCS_CHECKED);
  const unsigned edge = (state & DFCS_FLAT) ? BDR_SUNKENOUTER : pushed ? EDGE_SUNKEN : EDGE_RAISED;
  if (!DrawEdge(dc, &r, edge, BF_RECT | BF_MIDDLE | BF_ADJUST | ((state & DFCS_FLAT) ? unsigned{BF_FLAT} : 0u)))
    return false;
  if (state & DFCS_ADJUSTRECT) *rect = r;
  return true;
}
