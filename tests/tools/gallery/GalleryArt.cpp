/*
 * Draws the gallery's two pictures with plain canvas calls. PaintPitchLane scales a 24 by 9 step
 * grid to the area and draws the pitch lines, the kMelody bars and a ball on it. DrawSleeve sizes
 * a 24-bit bitmap, fills it with a row-by-row blend and draws a quaver in eighths of its size.
 */
#include "tests/tools/gallery/GalleryArt.h"

namespace {

struct TNoteBar {
  int start, length, pitch;  // in lane steps: 24 across, 8 high
  TColor color;
};

constexpr TNoteBar kMelody[] = {
    {1, 3, 5, 0x30C0F0}, {5, 2, 3, 0x30C0F0}, {8, 4, 4, 0x60E060},
    {13, 2, 6, 0x60E060}, {16, 3, 2, 0xF0A040}, {20, 3, 4, 0xF0A040},
};

// Each of the three low bytes is blended on its own with integer division. From 0x20 to 0x60 at
// step 50 of 100 gives 0x20 + 0x40 * 50 / 100 = 0x40.
TColor Blend(TColor from, TColor to, int step, int steps) {
  auto channel = [&](int shift) {
    const int a = int(from >> shift) & 0xFF, b = int(to >> shift) & 0xFF;
    return TColor(a + (b - a) * step / steps) << shift;
  };
  return channel(0) | channel(8) | channel(16);
}

}  // namespace

void PaintPitchLane(TCanvas& canvas, const TRect& area) {
  canvas.Brush()->SetColor(kLaneColor);
  canvas.FillRect(area);
  // Steps are whole pixels, so a 240 by 90 area gives steps of 10, and any remainder is left as
  // bare lane at the right and bottom.
  const int stepX = area.Width() / 24, stepY = area.Height() / 9;
  canvas.Pen()->SetColor(0x705038);
  for (int line = 1; line <= 8; ++line) {
    canvas.MoveTo(area.Left, area.Top + line * stepY);
    canvas.LineTo(area.Right, area.Top + line * stepY);
  }
  canvas.Pen()->SetColor(clWhite);
  for (const TNoteBar& bar : kMelody) {
    canvas.Brush()->SetColor(bar.color);
    const int top = area.Top + (8 - bar.pitch) * stepY - stepY / 2 + 2;
    canvas.RoundRect(area.Left + bar.start * stepX, top, area.Left + (bar.start + bar.length) * stepX,
                     top + stepY - 3, 6, 6);
  }
  // The singer is at the fourth note, a little sharp.
  canvas.Brush()->SetColor(0x40F0FF);
  canvas.Pen()->SetColor(0x2090B0);
  // Step 10 across lies inside the bar spanning steps 8 to 12, and the ball sits half a step above
  // that bar's pitch-4 line.
  const int ballX = area.Left + 10 * stepX, ballY = area.Top + 4 * stepY - stepY / 2;
  canvas.Ellipse(ballX - 6, ballY - 6, ballX + 7, ballY + 7);
}

void DrawSleeve(TBitmap& bitmap, int size) {
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetSize(size, size);
  TCanvas& canvas = *bitmap.Canvas();
  for (int y = 0; y < size; ++y) {
    canvas.Pen()->SetColor(Blend(0x2050E0, 0x602080, y, size));
    canvas.MoveTo(0, y);
    canvas.LineTo(size, y);
  }
  // The quaver: a head, a stem and a flag, in white.
  canvas.Pen()->SetColor(clWhite);
  canvas.Brush()->SetColor(clWhite);
  // With size 80 the unit is 10: the head spans 20..45 by 50..70, the stem 40..45 by 10..60
  // overlaps it, and the flag runs from (40,10) out to x 60.
  const int unit = size / 8;
  canvas.Ellipse(2 * unit, 5 * unit, 4 * unit + unit / 2, 7 * unit);
  canvas.Rectangle(4 * unit, 1 * unit, 4 * unit + unit / 2, 6 * unit);
  canvas.Polygon({{4 * unit, unit}, {6 * unit, 3 * unit}, {6 * unit, 4 * unit}, {4 * unit, 2 * unit}});
}
