// Inside the graphics device interface: the device context behind an HDC,
// with the drawing state that SaveDC saves and the clip that every drawing
// call honours. The window layer builds its window contexts from this.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/gfx/GdiObjects.h"

struct DCState {
  std::shared_ptr<GdiBitmap> bitmap;
  std::shared_ptr<GdiBrush> brush;
  std::shared_ptr<GdiPen> pen;
  std::shared_ptr<GdiFont> font;
  COLORREF textColor = 0;
  COLORREF bkColor = 0xFFFFFF;
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  unsigned textAlign = 0;
  TPoint windowOrg;
  TPoint viewportOrg;
  TPoint brushOrg;
  TPoint penPos;
  std::optional<PixRegion> clip;  // device coordinates
};

struct GdiDC {
  DCState state;
  std::vector<DCState> saved;

  // Set by the window layer: where device (0, 0) lies in the bitmap, and the
  // part of the bitmap (in bitmap coordinates) the context may touch.
  TPoint surfaceOrigin;
  std::optional<PixRegion> visible;

  // Logical coordinates plus Offset() are bitmap coordinates.
  TPoint Offset() const {
    return {state.viewportOrg.X - state.windowOrg.X + surfaceOrigin.X,
            state.viewportOrg.Y - state.windowOrg.Y + surfaceOrigin.Y};
  }
  // Device coordinates plus this are bitmap coordinates.
  TPoint DeviceToBitmap() const { return surfaceOrigin; }

  // What may be drawn, in bitmap coordinates.
  const PixRegion& Clip();
  // True when Clip() is one rectangle (returned in *rect).
  bool ClipIsRect(TRect* rect);
  void ClipChanged() { clipValid_ = false; }

  void SetBitmap(std::shared_ptr<GdiBitmap> bitmap);

 private:
  PixRegion clip_;
  bool clipValid_ = false;
};

namespace gdi {

// The live context behind a handle, or nullptr.
GdiDC* FindDC(HDC dc);
// Makes a memory context over bitmap (nullptr: the initial 1 x 1 mask).
HDC NewDC(std::shared_ptr<GdiBitmap> bitmap);

// Calls fn(rect) for each part of area (bitmap coordinates) that the
// context's clip lets through.
template <class F>
void ForEachClipRect(GdiDC& dc, const TRect& area, F&& fn) {
  TRect single;
  if (dc.ClipIsRect(&single)) {
    TRect part;
    if (IntersectRect(part, single, area)) fn(part);
    return;
  }
  PixRegion a(area);
  pixman_region32_intersect(a.get(), a.get(), const_cast<pixman_region32_t*>(dc.Clip().get()));
  int n = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(a.get(), &n);
  for (int i = 0; i < n; ++i) fn(TRect{boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
}

// Calls fn(x0, x1) for each part of the span [x0, x1) of row y (bitmap
// coordinates) that the clip lets through.
template <class F>
void ForEachClipSpan(GdiDC& dc, int y, int x0, int x1, F&& fn) {
  TRect single;
  if (dc.ClipIsRect(&single)) {
    if (y < single.Top || y >= single.Bottom) return;
    int a = std::max(x0, single.Left), b = std::min(x1, single.Right);
    if (a < b) fn(a, b);
    return;
  }
  int n = 0;
  const pixman_box32_t* boxes =
      pixman_region32_rectangles(const_cast<pixman_region32_t*>(dc.Clip().get()), &n);
  // Bands are sorted by y; skip to the first box that reaches below y.
  int lo = 0, hi = n;
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (boxes[mid].y2 <= y) lo = mid + 1; else hi = mid;
  }
  for (int i = lo; i < n && boxes[i].y1 <= y; ++i) {
    int a = std::max(x0, boxes[i].x1), b = std::min(x1, boxes[i].x2);
    if (a < b) fn(a, b);
  }
}

// A point (bitmap coordinates) inside the clip.
bool ClipContains(GdiDC& dc, int x, int y);

}  // namespace gdi
