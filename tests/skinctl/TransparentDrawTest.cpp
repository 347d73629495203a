// Transparent drawing and glyph frames.
#include <gtest/gtest.h>

#include "skinctl/TransparentDraw.h"
#include "tests/platform/gfx/PixelTest.h"

namespace {

using pixeltest::FromArt;
using pixeltest::ToArt;

// Checks the transparent blits and the frame painter by drawing into bitmaps built from letter art
// and reading them back as art, one letter per pixel. With clDefault the key comes from the
// glyph's bottom-left pixel, an explicit colour names the key, and clNone leaves nothing out.
// PaintGlyph cuts a strip into equal frames counted from 1, each keyed by its own bottom-left
// pixel.
TEST(TransparentDrawTest, TheMaskBlitChangesOnlyItsRectangleAndNeverTheSource) {
  auto dest = FromArt({"gggggg", "gggggg", "gggggg", "gggggg"});
  auto glyph = FromArt({"rm", "rr", "mr"});  // bottom-left 'm' is the key
  DrawBitmapTransparent(dest->Canvas(), 2, 1, glyph.get(), clDefault);
  EXPECT_EQ(ToArt(*dest), (std::vector<std::string>{"gggggg", "ggrggg", "ggrrgg", "gggrgg"}));
  EXPECT_EQ(ToArt(*glyph), (std::vector<std::string>{"rm", "rr", "mr"}));
  auto stretched = FromArt({"gggg", "gggg", "gggg", "gggg"});
  // The source rect {0, 1, 2, 3} takes the glyph's lower two rows, stretched to 4 x 2 with the
  // fuchsia 'm' left out.
  StretchBitmapRectTransparent(stretched->Canvas(), 0, 0, 4, 2, {0, 1, 2, 3}, glyph.get(), clFuchsia);
  EXPECT_EQ(ToArt(*stretched), (std::vector<std::string>{"rrrr", "ggrr", "gggg", "gggg"}));
  auto plain = FromArt({"ggg", "ggg", "ggg"});
  DrawBitmapTransparent(plain->Canvas(), 0, 0, glyph.get(), clNone);  // nothing left out
  EXPECT_EQ(ToArt(*plain), (std::vector<std::string>{"rmg", "rrg", "mrg"}));
}

TEST(TransparentDrawTest, PaintGlyphDrawsOneFrameWithItsOwnKey) {
  // Three frames of 2 pixels (the 7th column is never shown); frame 2's key
  // is its own bottom-left pixel, blue.
  auto strip = FromArt({"rrggyyc", "rrbgyyc", "mrbgcyc"});
  // The strip's 7 columns split into 3 frames of 7 div 3 = 2 columns each. Frames 0 and 4 lie
  // outside the strip and draw nothing.
  struct Case {
    int frame;
    std::vector<std::string> art;
  } cases[] = {
      {1, {"rr..", "rr..", ".r.."}},
      {2, {"gg..", ".g..", ".g.."}},
      {3, {"yy..", "yy..", ".y.."}},
      {0, {"....", "....", "...."}},
      {4, {"....", "....", "...."}},
  };
  for (const Case& c : cases) {
    auto dest = FromArt({"....", "....", "...."});
    PaintGlyph(dest->Canvas(), 0, 0, strip.get(), c.frame, 3);
    EXPECT_EQ(ToArt(*dest), c.art) << c.frame;
  }
  auto dest = FromArt({"..", ".."});
  TBitmap empty;
  // An empty bitmap has no frame to cut, so the destination stays as it was.
  PaintGlyph(dest->Canvas(), 0, 0, &empty, 1, 1);
  EXPECT_EQ(ToArt(*dest), (std::vector<std::string>{"..", ".."}));
}

}  // namespace
