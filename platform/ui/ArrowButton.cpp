/*
 * Draws a push-button frame with a filled triangle centred in it, pointing up or down and sized
 * from the shorter side.
 */
#include "platform/ui/ArrowButton.h"

#include <algorithm>

void DrawArrowButton(TCanvas& canvas, TRect r, TArrowDirection direction, bool pushed, bool enabled) {
  unsigned state = DFCS_BUTTONPUSH;
  if (pushed) state |= DFCS_PUSHED;
  DrawFrameControl(canvas.Handle(), &r, DFC_BUTTON, state);
  const int shift = pushed ? 1 : 0;
  const int cx = (r.Left + r.Right) / 2 + shift;
  const int cy = (r.Top + r.Bottom) / 2 + shift;
  // For a 16x16 rect at 0,0 pointing up: cx=8, cy=8, half=4, tip=5, base=9, so the triangle is
  // (4,9),(12,9),(8,5).
  const int half = std::max(1, std::min(r.Width(), r.Height()) / 4);
  const bool up = direction == TArrowDirection::Up;
  const int tip = up ? cy - half / 2 - 1 : cy + half / 2 + 1;
  const int base = up ? tip + half : tip - half;
  const TColor ink = enabled ? clBtnText : clGrayText;
  canvas.Pen()->SetColor(ink);
  canvas.Brush()->SetStyle(bsSolid);
  canvas.Brush()->SetColor(ink);
  canvas.Polygon({{cx - half, base}, {cx + half, base}, {cx, tip}});
}
