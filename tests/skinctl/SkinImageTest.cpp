// The image's modes: plain, keyed, stretched and tiled.
#include <gtest/gtest.h>

#include "skinctl/SkinImage.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

using SkinImageTest = ShownFormFixture;

TEST_F(SkinImageTest, TheImageShowsItsGlyphPlainKeyedStretchedOrTiled) {
  auto* image = new TepImage(form);
  image->SetBounds(20, 20, 40, 40);
  image->SetParent(form);
  image->SetGlyph(skintest::Glyph(10, 10, clBlue, clFuchsia).get());
  Pump();
  EXPECT_EQ(At(image, 5, 5), COLORREF(clBlue));
  EXPECT_EQ(At(image, 0, 9), COLORREF(clFuchsia));
  EXPECT_EQ(At(image, 15, 15), COLORREF(clWhite));  // Color is never painted
  image->SetGlyphTransparent(true);
  Pump();
  EXPECT_EQ(At(image, 0, 9), COLORREF(clWhite));
  image->SetStretch(true);
  Pump();
  EXPECT_EQ(At(image, 35, 35), COLORREF(clBlue));
  EXPECT_EQ(At(image, 1, 38), COLORREF(clWhite));
  image->SetWallStyle(true);
  Pump();
  EXPECT_EQ(At(image, 10, 19), COLORREF(clFuchsia));  // a tile's key pixel, tiles are not keyed
  EXPECT_EQ(At(image, 35, 35), COLORREF(clBlue));
}

}  // namespace
