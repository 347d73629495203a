// A copy of a rectangle of the screen, as the splash shows the desktop that
// lies under it so that its window seems to open onto it.
#pragma once

class TBitmap;

// The bitmap takes the size width x height and the screen's pixels from
// (left, top) on, in desktop coordinates. Parts of the rectangle outside
// the screen keep the bitmap's pixels; when nothing can be copied the
// bitmap keeps its new size and its pixels.
void CaptureScreen(TBitmap* bitmap, int left, int top, int width, int height);
