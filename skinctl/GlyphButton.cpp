/*
 * Maps a button's draw mode to its frame in the glyph strip and paints that frame into the paint
 * buffer.
 */
#include "skinctl/GlyphButton.h"

#include "skinctl/TransparentDraw.h"

int TGlyphButtonState::FrameOf(TButtonDrawMode mode, int numGlyphs) {
  const auto hasFrame = [numGlyphs](TButtonDrawMode m) {
    switch (m) {
      case TButtonDrawMode::Hover: return numGlyphs > 2;
      case TButtonDrawMode::Pressed: return numGlyphs > 3;
      case TButtonDrawMode::Disabled: return numGlyphs > 1;
      default: return false;  // a glyph button is never down
    }
  };
  // Frames count from 1, and disabled takes the last one, so a 2-frame strip shown disabled gives
  // frame 2.
  switch (FaceFor(mode, hasFrame)) {
    case TButtonDrawMode::Hover: return 2;
    case TButtonDrawMode::Pressed: return 3;
    case TButtonDrawMode::Disabled: return numGlyphs;
    default: return 1;
  }
}

void TGlyphButtonState::Draw(TBitmap* buffer, bool enabled) const {
  // There is no buffer outside a paint cycle.
  if (glyph->Empty() || buffer == nullptr) return;
  PaintGlyph(buffer->Canvas(), glyphX, glyphY, glyph.get(), Frame(enabled), numGlyphs);
}
