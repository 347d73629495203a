/*
 * Point-in-shape tests for a rounded rectangle, using integer arithmetic, and for an inscribed
 * ellipse, using doubles.
 */
#include "skinctl/HitTests.h"

#include <cstdlib>

bool PointinRndRect(int x, int y, int r, const TRect& rect) {
  const TPoint p{x, y};
  if (PtInRect({rect.Left + r, rect.Top, rect.Right - r, rect.Bottom}, p)) return true;
  const TPoint centres[] = {{rect.Left + r, rect.Top + r},
                            {rect.Left + r, rect.Bottom - r},
                            {rect.Right - r, rect.Bottom - r},
                            {rect.Right - r, rect.Top + r}};
  for (const TPoint& c : centres) {
    // Distances are squared in long long so that points far from the corner do not overflow an
    // int.
    const long long dx = x - c.X, dy = y - c.Y;
    if (dx * dx + dy * dy <= (long long)r * r) return true;
  }
  // The side band is tested only when the rectangle is taller than two radii.
  return rect.Top + r < rect.Bottom - r && PtInRect({rect.Left, rect.Top + r, rect.Right, rect.Bottom - r}, p);
}

bool PointinEllipse(int x, int y, const TRect& rect) {
  int a = (rect.Right - rect.Left) / 2, b = (rect.Bottom - rect.Top) / 2;
  const double dx = std::abs(double(x) - (rect.Left + a)), dy = std::abs(double(y) - (rect.Top + b));
  // The clamp comes after the centre is found, so the centre keeps the true half-axis; it only
  // keeps a thin rectangle from dividing by zero.
  if (a == 0) a = 1;
  if (b == 0) b = 1;
  return (dx / a) * (dx / a) + (dy / b) * (dy / b) <= 1.0;
}
