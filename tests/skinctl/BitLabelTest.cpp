// When the picture label rebuilds its letters.
#include <gtest/gtest.h>

#include "skinctl/BitLabel.h"
#include "tests/skinctl/LabelFixture.h"

namespace {

using BitLabelTest = LabelFixture;

TEST_F(BitLabelTest, TheBitLabelRebuildsItsLettersOnlyForItsPictureFontAndCaption) {
  auto* label = Make<TepBitLabel>(80, 30, "Tile");
  EXPECT_EQ(label->Rebuilds(), 0);  // no wallpaper: nothing drawn, nothing built
  label->SetWallpaper(skintest::Solid(4, 4, clBlue).get());
  Pump();
  const int built = label->Rebuilds();
  EXPECT_GE(built, 1);
  EXPECT_FALSE(ScreenPixelsOf(label, clBlue).empty());
  label->SetInnerColor(clRed);
  Pump();
  EXPECT_EQ(label->Rebuilds(), built);
  label->Font()->SetSize(14);
  Pump();
  EXPECT_EQ(label->Rebuilds(), built + 1);
  label->SetCaption("");
  Pump();
  EXPECT_TRUE(ScreenPixelsOf(label, clBlue).empty());
  // A wallpaper pixel of the transparent colour inside a letter shows the
  // background: a wallpaper all white leaves the letters out.
  label->SetCaption("Tile");
  label->SetWallpaper(skintest::Solid(4, 4, clWhite).get());
  Pump();
  EXPECT_TRUE(ScreenPixelsOf(label, clBlue).empty());
  EXPECT_EQ(ScreenPixelsOf(label, clWhite).size(), size_t(80 * 30));
}

}  // namespace
