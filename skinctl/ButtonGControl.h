// TButtonGControl: the windowless glyph-button base; it hovers on mouse
// enter.
#pragma once

#include "skinctl/GlyphButton.h"

// Hover on mouse enter, click on a left release while hovered.
class TButtonGControl : public TGlyphButton<TEffectGControl> {
  LARKSPUR_CLASS(TButtonGControl, TGlyphButton<TEffectGControl>)

 public:
  using TGlyphButton::TGlyphButton;
};
