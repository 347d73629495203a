// The pictures skinctl_render draws for itself: glyphs per button state,
// the switch's glyphs, a four-frame strip, a checkered wallpaper and a mask.
#pragma once

#include <memory>

#include "platform/gfx/Bitmap.h"

namespace skinart {

constexpr TColor kKey = clFuchsia;  // every glyph's transparent colour

// A 48 x 32 glyph: a rounded face in `face` with a darker rim, keyed at its
// bottom-left pixel, its corners and a 10 x 10 hole at (30, 10).
std::unique_ptr<TBitmap> ButtonGlyph(TColor face);
// A 48 x 32 switch glyph: a lever left (off) or right (on).
std::unique_ptr<TBitmap> SwitchGlyph(bool on);
// 96 x 24: four square frames of a turning bar, keyed.
std::unique_ptr<TBitmap> GearStrip();
// A checkered wallpaper of 16 x 16 squares in two greys.
std::unique_ptr<TBitmap> Checkers(int w, int h);
// 64 x 48: black where the shaped dialog is (an ellipse with a tab on top).
std::unique_ptr<TBitmap> DialogMask();
// The dialog's picture: a gradient the size of the mask.
std::unique_ptr<TBitmap> DialogPicture();

}  // namespace skinart
