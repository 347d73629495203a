// The image panel: its wallpaper tiled from the top-left, its colour when
// the holder has no picture, bevels that inset the caption, and a holder
// that goes away.
#include <gtest/gtest.h>

#include "skinctl/ImagePanel.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

class ImagePanelTest : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    panel = new TepImagePanel(form);
    panel->SetBounds(0, 0, 250, 60);
    panel->SetBevelOuter(bvNone);
    panel->SetColor(clNavy);
    panel->SetParent(form);
    holder = new TepBitmap(form);
    form->Show();
    Pump();
  }
  // A 100 x 20 tile: red with a blue first column.
  void RedTileWithBlueEdge() {
    auto tile = skintest::Solid(100, 20, clRed);
    tile->Canvas()->Brush()->SetColor(clBlue);
    tile->Canvas()->FillRect({0, 0, 1, 20});
    holder->Bitmap()->SetGraphic(tile.get());
  }
  TepImagePanel* panel = nullptr;
  TepBitmap* holder = nullptr;
};

TEST_F(ImagePanelTest, TheWallpaperIsTiledFromTheTopLeft) {
  RedTileWithBlueEdge();
  panel->SetWallpaper(holder);
  for (int x : {0, 100, 200}) EXPECT_EQ(ScreenPixel(x, 5), COLORREF(clBlue)) << x;
  for (int y : {0, 20, 40}) EXPECT_EQ(ScreenPixel(100, y), COLORREF(clBlue)) << y;
  EXPECT_EQ(ScreenPixel(150, 45), COLORREF(clRed));
  EXPECT_EQ(ScreenPixel(249, 59), COLORREF(clRed));
  EXPECT_EQ(ScreenPixel(250, 5), COLORREF(clWhite));  // the form beside it
}

TEST_F(ImagePanelTest, NoPictureFillsWithTheColourAndAnEmptyOneDrawsNothing) {
  panel->SetWallpaper(holder);
  EXPECT_EQ(ScreenPixel(10, 10), COLORREF(clNavy));
  RedTileWithBlueEdge();
  panel->SetWallpaper(holder);
  holder->Bitmap()->Bitmap()->SetSize(0, 10);  // a graphic of width 0
  panel->Repaint();
  EXPECT_EQ(ScreenPixel(150, 45), COLORREF(clRed));  // what was there stays
}

TEST_F(ImagePanelTest, SwitchingOrFreeingTheHolderRepaints) {
  RedTileWithBlueEdge();
  auto* other = new TepBitmap(form);
  other->Bitmap()->SetGraphic(skintest::Solid(8, 8, clYellow).get());
  panel->SetWallpaper(holder);
  EXPECT_EQ(ScreenPixel(50, 10), COLORREF(clRed));
  panel->SetWallpaper(other);
  EXPECT_EQ(ScreenPixel(50, 10), COLORREF(clYellow));
  delete other;
  EXPECT_EQ(panel->Wallpaper(), nullptr);
  panel->Repaint();
  EXPECT_EQ(ScreenPixel(50, 10), COLORREF(clNavy));
}

TEST_F(ImagePanelTest, BevelsUseTheirColoursAndInsetTheCaption) {
  panel->SetBevelOuter(bvLowered);
  panel->SetBevelWidth(2);
  panel->SetBevelOuterColor(clRed);
  panel->SetBevelInnerColor(clLime);
  Pump();
  EXPECT_EQ(ScreenPixel(0, 30), COLORREF(clRed));     // lowered: the outer colour top-left
  EXPECT_EQ(ScreenPixel(1, 30), COLORREF(clRed));
  EXPECT_EQ(ScreenPixel(249, 30), COLORREF(clLime));  // and the inner one bottom-right
  EXPECT_EQ(ScreenPixel(2, 30), COLORREF(clNavy));
  panel->SetBevelOuter(bvRaised);
  Pump();
  EXPECT_EQ(ScreenPixel(0, 30), COLORREF(clLime));
}

TEST_F(ImagePanelTest, TheCaptionIsCentredDownByTheHeightOfW) {
  panel->Font()->SetColor(clWhite);
  panel->SetAlignment(taLeftJustify);
  panel->SetBevelOuter(bvSpace);  // draws nothing but insets by one pixel
  panel->SetCaption("__");
  Pump();
  const int h = panel->Canvas()->TextHeight("W");
  const int top = (0 + 60 - 2 - h) / 2 + 1;
  int firstLit = -1, lastLit = -1, leftmost = 1000;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 40; ++x)
      if (ScreenPixel(x, y) != COLORREF(clNavy)) {
        if (firstLit < 0) firstLit = y;
        lastLit = y;
        leftmost = std::min(leftmost, x);
      }
  ASSERT_GE(firstLit, 0);
  EXPECT_GE(firstLit, top);  // underscores sit low in the "W" line
  EXPECT_LT(lastLit, top + h);
  EXPECT_GE(leftmost, 1);
}

}  // namespace
