/*
 * Works out where a glyph and a caption go inside a rectangle, under two rule sets. CalcLCoord
 * works from the rectangle's centre, or from one edge plus a margin. PlaceGlyphAndCaption works
 * relative to the box's top-left corner and adds Left and Top only at the end. Both set the
 * coordinate along the layout's axis from that layout and centre each item on the other axis.
 */
#include "skinctl/GlyphLayout.h"

TGlyphPlaces CalcLCoord(TButtonLayout layout, const TRect& r, int gw, int gh, int tw, int th, int s, int m) {
  const int cx = r.Left + (r.Right - r.Left) / 2, cy = r.Top + (r.Bottom - r.Top) / 2;
  const bool centred = m == -1;
  TGlyphPlaces p;
  switch (layout) {
    case blGlyphLeft:
      // Centred case: with r 0..100, gw 16, tw 40 and s 4, cx is 50 and the group is 60 wide, so
      // GlyphX is 20 and TextX is 50 + 30 - 40 = 40, which equals 20 + 16 + 4.
      p.GlyphX = centred ? cx - (gw + tw + s) / 2 : r.Left + m;
      p.TextX = centred ? cx + (gw + tw + s) / 2 - tw : p.GlyphX + gw + s;
      break;
    case blGlyphRight:
      p.GlyphX = centred ? cx + (gw + tw + s) / 2 - gw : r.Right - gw - m;
      p.TextX = centred ? cx - (gw + tw + s) / 2 : p.GlyphX - s - tw;
      break;
    case blGlyphTop:
      p.GlyphY = centred ? cy - (gh + th + s) / 2 : r.Top + m;
      p.TextY = centred ? cy + (gh + th + s) / 2 - th : p.GlyphY + gh + s;
      break;
    case blGlyphBottom:
      p.GlyphY = centred ? cy + (gh + th + s) / 2 - gh : r.Bottom - gh - m;
      p.TextY = centred ? cy - (gh + th + s) / 2 : p.GlyphY - s - th;
      break;
  }
  // Each switch case sets only the coordinate along the axis, so centring on the other axis is
  // done here for both cases.
  if (layout == blGlyphLeft || layout == blGlyphRight) {
    p.GlyphY = cy - gh / 2;
    p.TextY = cy - th / 2;
  } else {
    p.GlyphX = cx - gw / 2;
    p.TextX = cx - tw / 2;
  }
  return p;
}

TGlyphPlaces PlaceGlyphAndCaption(TButtonLayout layout, const TRect& box, int gw, int gh, int tw, int th, int spacing,
                                  int margin) {
  const int cw = box.Width(), ch = box.Height();
  const bool sideways = layout == blGlyphLeft || layout == blGlyphRight;
  TGlyphPlaces p;
  if (sideways) {
    // Each half is truncated separately: ch 21 and gh 10 give 10 - 5 = 5.
    p.GlyphY = ch / 2 - gh / 2;
    p.TextY = ch / 2 - th / 2;
  } else {
    p.GlyphX = cw / 2 - gw / 2;
    p.TextX = cw / 2 - tw / 2;
  }
  // This runs before the -1 checks, so a missing glyph or text turns a spacing of -1 into 0, and
  // only the margin can still be shared out.
  if (tw == 0 || gw == 0) spacing = 0;
  // Along the axis: the room, the glyph's and the text's extent on it.
  const int room = sideways ? cw : ch, g = sideways ? gw : gh, t = sideways ? tw : th;
  if (margin == -1 && spacing == -1) {
    // Example: room 100, g 16 and t 40 give (100 - 56) / 3 = 14, so the glyph is at 14 and the
    // text at 44; the rounding remainder stays at the far end.
    margin = spacing = (room - g - t) / 3;
  } else if (margin == -1) {
    margin = room / 2 - (g + spacing + t) / 2;
  } else if (spacing == -1) {
    spacing = (room - margin - g) / 2 - t / 2;
  }
  int glyphAt = margin, textAt = margin + g + spacing;  // from the left or the top
  if (layout == blGlyphRight || layout == blGlyphBottom) {
    // Right and bottom layouts mirror the placement from the far edge, so the text comes before
    // the glyph.
    glyphAt = room - margin - g;
    textAt = glyphAt - spacing - t;
  }
  (sideways ? p.GlyphX : p.GlyphY) = glyphAt;
  (sideways ? p.TextX : p.TextY) = textAt;
  // Everything above is relative to the box, so its origin is added last.
  p.GlyphX += box.Left;
  p.TextX += box.Left;
  p.GlyphY += box.Top;
  p.TextY += box.Top;
  return p;
}
