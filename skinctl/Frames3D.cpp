/*
 * Draws three kinds of bevelled frame with pen calls: nested rectangles, an ellipse split into two
 * arcs, and a rounded rectangle built from lines and corner arcs.
 */
#include "skinctl/Frames3D.h"

#include <cmath>

void Frm3D(TCanvas* canvas, TRect rect, TColor top, TColor bottom, int width) {
  canvas->Pen()->SetWidth(1);
  TRect r{rect.Left, rect.Top, rect.Right - 1, rect.Bottom - 1};
  for (int i = 0; i < width; ++i) {
    canvas->Pen()->SetColor(top);
    canvas->Polyline({{r.Left, r.Bottom}, {r.Left, r.Top}, {r.Right, r.Top}});
    canvas->Pen()->SetColor(bottom);
    // Polyline leaves out its last point, so the top-right and bottom-left corners take the bottom
    // colour, which is drawn second; ending at Left - 1 makes this line reach Left.
    canvas->Polyline({{r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left - 1, r.Bottom}});
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  }
}

void RndFrm3D(TCanvas* canvas, TColor top, TColor bottom, const TRect& rect, int penWidth) {
  const int a = (rect.Right - rect.Left) / 2, b = (rect.Bottom - rect.Top) / 2;
  TPoint lower, upper;
  if (a >= b) {
    // For a wide ellipse, k is a minus the focal distance. For example, rect 0,0,100,60 gives a
    // 50, b 30, root 40, k 10, t 3, lower point (3, 37) and upper point (97, 23).
    const int k = a - int(std::lrint(std::sqrt(double(a) * a - double(b) * b)));
    const int t = k / 3;
    lower = {rect.Left + t, rect.Top + b + k - t};
    upper = {rect.Right - t, rect.Top + b - k + t};
  } else {
    const int k = b - int(std::lrint(std::sqrt(double(b) * b - double(a) * a)));
    const int t = k / 3;
    lower = {rect.Left + t, rect.Bottom - t};
    upper = {rect.Right - t, rect.Top + t};
  }
  canvas->Pen()->SetWidth(penWidth);
  canvas->Pen()->SetColor(bottom);
  canvas->Arc(rect.Left, rect.Top, rect.Right, rect.Bottom, lower.X, lower.Y, upper.X, upper.Y);
  canvas->Pen()->SetColor(top);
  canvas->Arc(rect.Left, rect.Top, rect.Right, rect.Bottom, upper.X, upper.Y, lower.X, lower.Y);
}

void RndRectFrm3D(TCanvas* canvas, const TRect& rect, TColor top, TColor bottom, int d, int penWidth) {
  canvas->Pen()->SetWidth(penWidth);
  const int l = penWidth % 2 == 0 ? rect.Left + 1 : rect.Left;
  const int t = penWidth % 2 == 0 ? rect.Top + 1 : rect.Top;
  const int r = rect.Right - 1, b = rect.Bottom - 1;
  const int half = d / 2;
  // half comes from the odd diameter and d from the even one below it: d 7 gives half 3 and d 6.
  if (d % 2 != 0) d -= 1;
  auto line = [canvas](int x1, int y1, int x2, int y2) {
    canvas->MoveTo(x1, y1);
    canvas->LineTo(x2, y2);
  };
  if (bottom != clNone) {
    canvas->Pen()->SetColor(bottom);
    line(r, t + half, r, b - half);
    line(l + half, b, r - half, b);
    canvas->Arc(r + 1, b + 1, r - d, b - d, r - half, b, r, b - half - 1);
    canvas->Arc(l, b + 1, l + d + 1, b - d - 1, l, b - half, l + half, b);
  }
  if (top != clNone) {
    canvas->Pen()->SetColor(top);
    line(l + half, t, r - half, t);
    line(l, t + half, l, b - half);
    canvas->Arc(l, t, l + d + 1, t + d + 1, l + half, t, l, t + half);
    canvas->Arc(r + 1, t, r - d - 1, t + d + 1, r, t + half, r - half - 1, t);
    // This arc and the last one recolour parts of two corners: the top colour takes the lower-left
    // corner from b - half down to b - half / 3, and the bottom colour takes the top-right corner
    // from t + half up to t + half / 3.
    canvas->Arc(l, b + 1, l + d + 1, b - d - 1, l, b - half, l, b - half / 3);
  }
  if (bottom != clNone) {
    canvas->Pen()->SetColor(bottom);
    canvas->Arc(r + 1, t, r - d - 1, t + d + 1, r, t + half, r, t + half / 3);
  }
}
