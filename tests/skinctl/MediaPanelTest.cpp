// The media panel's bevel and the wallpaper tiled inside it.
#include <gtest/gtest.h>

#include "skinctl/MediaPanel.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

using MediaPanelTest = ControlFixture;

TEST_F(MediaPanelTest, TheMediaPanelDrawsItsBevelAndTilesInsideIt) {
  auto* holder = new TepBitmap(form);
  holder->Bitmap()->SetGraphic(skintest::Solid(8, 8, clYellow).get());
  auto* p = new TepMediaPanel(form);
  p->SetBounds(10, 10, 60, 40);
  p->SetInner(clRed);
  p->SetOuter(clBlue);
  p->SetWallpaper(holder);
  p->SetParent(form);
  form->Show();
  Pump();
  EXPECT_EQ(ScreenPixel(10 + 30, 10 + 0), COLORREF(clRed));   // top: inner colour
  EXPECT_EQ(ScreenPixel(10 + 0, 10 + 20), COLORREF(clRed));   // left: inner colour
  // The wallpaper's clip runs to its width and height plus 2 from the
  // inset, over the outer colour's bottom and right lines.
  EXPECT_EQ(ScreenPixel(10 + 30, 10 + 39), COLORREF(clYellow));
  p->SetWallpaper(nullptr);
  Pump();
  EXPECT_EQ(ScreenPixel(10 + 30, 10 + 39), COLORREF(clBlue));  // bottom: outer colour
  p->SetWallpaper(holder);
  EXPECT_EQ(ScreenPixel(10 + 30, 10 + 20), COLORREF(clYellow));
  delete holder;
  EXPECT_EQ(p->Wallpaper(), nullptr);
}

}  // namespace
