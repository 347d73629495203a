#include "skinctl/GlyphLayout.h"

TGlyphPlaces CalcLCoord(TButtonLayout layout, const TRect& r, int gw, int gh, int tw, int th, int s, int m) {
  const int cx = r.Left + (r.Right - r.Left) / 2, cy = r.Top + (r.Bottom - r.Top) / 2;
  const bool centred = m == -1;
  TGlyphPlaces p;
  switch (layout) {
    case blGlyphLeft:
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
  if (layout == blGlyphLeft || layout == blGlyphRight) {
    p.GlyphY = cy - gh / 2;
    p.TextY = cy - th / 2;
  } else {
    p.GlyphX = cx - gw / 2;
    p.TextX = cx - tw / 2;
  }
  return p;
}
