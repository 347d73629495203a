// The glyph buttons' shared state: which frame of the strip shows.
#include <gtest/gtest.h>

#include "skinctl/GlyphButton.h"

namespace {

TEST(GlyphButtonTest, TheFrameFollowsHoverPressAndTheFrameCount) {
  TGlyphButtonState s(nullptr);
  struct Case {
    int frames;
    bool hovered, pressed, enabled;
    int frame;
  } cases[] = {
      {4, true, true, true, 3},  {3, true, true, true, 2},  {4, true, false, true, 2},
      {2, true, false, true, 1}, {4, false, false, true, 1}, {4, false, false, false, 4},
      {1, false, false, false, 1},
  };
  for (const Case& c : cases) {
    s.numGlyphs = c.frames;
    s.hovered = c.hovered;
    s.pressed = c.pressed;
    EXPECT_EQ(s.Frame(c.enabled), c.frame) << c.frames << c.hovered << c.pressed << c.enabled;
  }
}

}  // namespace
