// The pictures the control gallery draws itself, so that it needs no
// picture files: a pitch lane for the paint box and a record sleeve for the
// image.
#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"

// The lane's night-blue background, where no note bar lies.
constexpr TColor kLaneColor = 0x402818;

// A few bars of melody over the lane's pitch lines, with the singer's ball.
void PaintPitchLane(TCanvas& canvas, const TRect& area);

// A square sleeve of size pixels: a warm gradient with a quaver on it.
void DrawSleeve(TBitmap& bitmap, int size);
