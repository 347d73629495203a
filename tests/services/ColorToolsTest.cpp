#include <gtest/gtest.h>

#include "platform/gfx/GraphicsObjects.h"
#include "services/ColorTools.h"

TEST(HexToColor, ReadsRedGreenBlueAsFarAsTheDigitsGo) {
  struct Case { const char* text; int32_t color; };
  const Case cases[] = {
      {"FF8000", 255 + 128 * 256},
      {"0000ff", 0xFF0000},
      {"102030extra", 0x10 | 0x20 << 8 | 0x30 << 16},
      {"FFF", 0},
      {"", 0},
      {"G1zz80", 0 | 0 << 8 | 0x80 << 16},  // a pair without a leading digit reads as 0
      {"1G2H3I", 1 | 2 << 8 | 3 << 16},     // digits up to the first that is not one
  };
  for (const Case& c : cases) EXPECT_EQ(HexToColor(c.text), c.color) << c.text;
}
