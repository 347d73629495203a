#include "skinctl/GlyphButton.h"

#include "skinctl/TransparentDraw.h"

int TGlyphButtonState::Frame(bool enabled) const {
  if (hovered && pressed && numGlyphs > 3) return 3;
  if (hovered && numGlyphs > 2) return 2;
  return enabled ? 1 : numGlyphs;
}

void TGlyphButtonState::Draw(TBitmap* buffer, bool enabled) const {
  if (glyph->Empty() || buffer == nullptr) return;
  PaintGlyph(buffer->Canvas(), glyphX, glyphY, glyph.get(), Frame(enabled), numGlyphs);
}
