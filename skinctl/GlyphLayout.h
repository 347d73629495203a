// Where a glyph and a text go in a rectangle, as a group centred (margin
// -1) or with the glyph a margin from one edge. Halves truncate.
#pragma once

#include "platform/gfx/Geometry.h"

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

struct TGlyphPlaces {
  int TextX = 0, TextY = 0, GlyphX = 0, GlyphY = 0;
};

TGlyphPlaces CalcLCoord(TButtonLayout layout, const TRect& rect, int glyphWidth, int glyphHeight, int textWidth,
                        int textHeight, int spacing, int margin);
