// Where a glyph and a text go in a rectangle. Two rule sets: CalcLCoord,
// the paint model's, centres glyph and text as a group (margin -1) or puts
// the glyph a margin from one edge; PlaceGlyphAndCaption, the speed
// button's, also shares out the free room when the margin or the spacing is
// -1. Halves truncate toward zero in both.
#pragma once

#include "platform/gfx/Geometry.h"

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

struct TGlyphPlaces {
  int TextX = 0, TextY = 0, GlyphX = 0, GlyphY = 0;
};

TGlyphPlaces CalcLCoord(TButtonLayout layout, const TRect& rect, int glyphWidth, int glyphHeight, int textWidth,
                        int textHeight, int spacing, int margin);

// The speed button's placement in box: across the layout's axis glyph and
// text are each centred; along it margin -1 and spacing -1 split the free
// room in three equal parts, margin -1 alone centres the group, spacing -1
// alone centres the text in the room after the glyph. Without a glyph or a
// text the spacing is 0.
TGlyphPlaces PlaceGlyphAndCaption(TButtonLayout layout, const TRect& box, int glyphWidth, int glyphHeight,
                                  int textWidth, int textHeight, int spacing, int margin);
