// The draw mode every skinned button paints from: which mode a button's
// status gives, and which face stands in when a button lacks the face of a
// mode. Each row is one of the buttons' rules, told by the face it picks
// (TepBMPButton's glyphs, the glyph strip's frames, a switch's glyphs, the
// shaped speed button's states).
#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "skinctl/ButtonDrawMode.h"

static void PrintTo(TButtonDrawMode mode, std::ostream* os) {
  static const char* const names[] = {"Normal", "Hover", "Pressed", "Disabled", "Down"};
  *os << names[int(mode)];
}

namespace {

using enum TButtonDrawMode;

TEST(ButtonDrawModeTest, TheStatusGivesOneModeDisabledFirstThenDownPressedHover) {
  struct Case {
    const char* rule;
    TButtonStatus status;
    TButtonDrawMode mode;
  } cases[] = {
      {"enabled, the pointer elsewhere: UpGlyph, frame 1", {}, Normal},
      {"the pointer over the face: ActiveGlyph, frame 2", {.hovered = true}, Hover},
      {"pressed over the face: DownGlyph, frame 3", {.hovered = true, .pressed = true}, Pressed},
      {"a shaped button pressed inside its shape has no hover edge yet looks pressed", {.pressed = true}, Pressed},
      {"disabled: UnEnGlyph, the strip's last frame", {.enabled = false}, Disabled},
      {"a disabled button shows no pointer", {.enabled = false, .hovered = true, .pressed = true}, Disabled},
      {"a switch that is on, a grouped button held down", {.down = true}, Down},
      {"held down and pressed again inside its shape: still held down",
       {.hovered = true, .pressed = true, .down = true},
       Down},
      {"held down and disabled: disabled", {.enabled = false, .down = true}, Disabled},
  };
  for (const Case& c : cases) EXPECT_EQ(DrawModeOf(c.status), c.mode) << c.rule;
}

TEST(ButtonDrawModeTest, AMissingFaceFallsBackPressedToHoverAndAllElseToNormal) {
  struct Case {
    const char* rule;
    TButtonDrawMode mode;
    std::set<TButtonDrawMode> faces;  // the modes the button has a face for
    TButtonDrawMode shown;
  } cases[] = {
      {"pressed, with a DownGlyph", Pressed, {Pressed, Hover}, Pressed},
      {"pressed without a DownGlyph: ActiveGlyph", Pressed, {Hover}, Hover},
      {"pressed with neither: UpGlyph (a strip of two frames shows frame 1)", Pressed, {Disabled}, Normal},
      {"the pointer over a button without ActiveGlyph: UpGlyph", Hover, {Pressed}, Normal},
      {"disabled, with an UnEnGlyph", Disabled, {Disabled}, Disabled},
      {"disabled without an UnEnGlyph: UpGlyph, never the hover face", Disabled, {Hover, Pressed}, Normal},
      {"a switch on without an OnGlyph: OffGlyph", Down, {Hover, Pressed}, Normal},
      {"normal whether it has a face or not (an empty UpGlyph draws nothing)", Normal, {}, Normal},
  };
  for (const Case& c : cases) {
    const auto has = [&c](TButtonDrawMode m) { return c.faces.contains(m); };
    EXPECT_EQ(FaceFor(c.mode, has), c.shown) << c.rule;
  }
}

}  // namespace
