// Drawing bitmaps with one colour left out, and glyph strips.
//
// A skin glyph's transparent colour is its own pixel at the left end of its
// bottom row (GetTransparentColor); it is never configured. The mask blit
// changes only the destination rectangle and never the source bitmap.
#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"

// The bitmap's pixel at column 0 of its bottom row; clNone for an empty one.
TColor GetTransparentColor(TBitmap* bitmap);

// The whole bitmap at (x, y) at its own size with the colour left out;
// clNone leaves nothing out, clDefault takes GetTransparentColor.
void DrawBitmapTransparent(TCanvas* canvas, int x, int y, TBitmap* bitmap, TColor transparent);
// The same for the source rectangle of the bitmap.
void DrawBitmapRectTransparent(TCanvas* canvas, int x, int y, const TRect& source, TBitmap* bitmap,
                               TColor transparent);
// The same, stretched to w x h at (x, y).
void StretchBitmapRectTransparent(TCanvas* canvas, int x, int y, int w, int h, const TRect& source,
                                  TBitmap* bitmap, TColor transparent);
// The mask blit of the whole bitmap at its own size onto a context.
void DrawTransparentBitmap(HDC dc, HBITMAP bitmap, int x, int y, TColor transparent);

// Frame `frame` (1-based) of a strip of `count` equally wide frames
// (width div count pixels; the rest of the strip is never shown), drawn at
// (x, y) with the frame's own transparent colour left out. An empty strip,
// a count of 0 or a frame outside 1..count draws nothing.
void PaintGlyph(TCanvas* canvas, int x, int y, TBitmap* strip, int frame, int count);

// The source rectangle of the bitmap copied unchanged to (x, y).
void DrawBitmapRect(TCanvas* canvas, int x, int y, TBitmap* bitmap, const TRect& source);

// Whether the glyph's pixel (x, y) is opaque: inside the bitmap and not of
// the transparent colour. Pixels outside the bitmap match no colour.
bool GlyphPixelIs(TBitmap* glyph, int x, int y, TColor colour);
