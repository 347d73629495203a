// TButtonCControl: the windowed glyph-button base; it hovers on mouse
// enter.
#pragma once

#include "skinctl/GlyphButton.h"

// The windowed kind; also repaints when enabled or disabled.
class TButtonCControl : public TGlyphButton<TEffectCControl> {
  LARKSPUR_CLASS(TButtonCControl, TGlyphButton<TEffectCControl>)

 public:
  using TGlyphButton::TGlyphButton;

 protected:
  void CMEnabledChanged(TMessage& m) override;
};
