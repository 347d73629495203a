// How well a text reads on the screen, measured the way the web's
// accessibility guidelines do: body text needs a contrast ratio of 4.5:1,
// large bold text 3:1.
#pragma once

#include <cstdint>
#include <map>

namespace testsupport {

// The contrast ratio of two 0x00RRGGBB colours, from 1 (alike) to 21.
double ContrastRatio(uint32_t rgbA, uint32_t rgbB);

// The contrast of a line of text from the count of each colour (0x00RRGGBB)
// in the part of the screen that holds it: the commonest colour is what the
// text stands on, the colour that differs most from it the text's own (the
// core of a glyph, past its smoothed edge). 1 without any colour.
double TextContrast(const std::map<uint32_t, int>& colourCounts);

}  // namespace testsupport
