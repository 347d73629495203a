// Fonts as skin files describe them: "face,colour,pitch,size,bold,italic,
// underline", each field applied only as far as the text goes.
#pragma once

#include <string_view>

#include "platform/gfx/GraphicsObjects.h"

class TComponent;

// Applies the fields of spec to font: the face name, the colour (six hex
// digits, red first), the pitch (0 default, 1 variable, 2 fixed), the size
// in points, then the bold and italic switches (non-zero on), each only when
// a comma follows it; the text after the sixth comma is the underline
// switch. A spec without a comma changes nothing. Numbers are read as far
// as they have digits (0 when none).
void SetFontFromSpec(TFont& font, std::string_view spec);

// Gives charset to the published "Font" (of type TFont) of every control
// that owner owns, and of the components those own in turn. A control is an
// object of the class library's TControl or a class derived from it.
void SetChildFontsCharset(TComponent* owner, TFontCharset charset);
