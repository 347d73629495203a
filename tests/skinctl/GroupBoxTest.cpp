// The group box: its frame through the caption's middle, the wallpaper, the
// caption's accelerator and where children go.
#include <gtest/gtest.h>

#include "platform/ui/Messages.h"
#include "skinctl/GroupBox.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

// The box sits at (20, 20) on the form, silver inside, with a lime inner and red outer frame; the
// caption's ampersand makes D its accelerator.
class GroupBoxTest : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    group = new TepGroupBox(form);
    group->SetBounds(20, 20, 185, 105);
    group->SetColor(clSilver);
    group->SetInnerColor(clLime);
    group->SetOuterColor(clRed);
    group->SetCaption("&Devices");
    group->SetParent(form);
    form->Show();
    Pump();
    // The canvas takes the box's font before measuring, so h matches the caption's line height.
    group->Canvas()->SetFont(group->Font());
    h = group->Canvas()->TextHeight("0");
  }
  // At turns a point in the box's own coordinates into a screen pixel.
  COLORREF At(int x, int y) { return ScreenPixel(20 + x, 20 + y); }

  TepGroupBox* group = nullptr;
  int h = 0;
};

TEST_F(GroupBoxTest, TheFrameRunsThroughTheCaptionsMiddleInTwoColours) {
  // The top line sits at half the caption height, and its red twin lies one pixel above it.
  EXPECT_EQ(At(120, h / 2 - 1), COLORREF(clRed));  // outer, moved up and left
  EXPECT_EQ(At(120, h / 2), COLORREF(clLime));
  // Left and right edges both run red then lime, from column 0 to 1 and from 183 to 184.
  EXPECT_EQ(At(0, 60), COLORREF(clRed));
  EXPECT_EQ(At(1, 60), COLORREF(clLime));
  EXPECT_EQ(At(184, 60), COLORREF(clLime));
  EXPECT_EQ(At(183, 60), COLORREF(clRed));
  EXPECT_EQ(At(60, 60), COLORREF(clSilver));
  EXPECT_EQ(At(10, h / 2), COLORREF(clSilver));  // the caption's band hides the frame
}

TEST_F(GroupBoxTest, AWallpaperIsTiledFromTheCornerAndForgottenWhenFreed) {
  auto* holder = new TepBitmap(form);
  auto tile = skintest::Solid(20, 20, clTeal);
  tile->Canvas()->SetPixel(0, 0, clYellow);
  holder->Bitmap()->SetGraphic(tile.get());
  group->SetWallpaper(holder);
  Pump();
  // Tiles start at the box's corner, and 100 and 80 are multiples of 20, so (100, 80) is the
  // tile's yellow (0, 0).
  EXPECT_EQ(At(100, 80), COLORREF(clYellow));
  EXPECT_EQ(At(101, 80), COLORREF(clTeal));
  delete holder;
  // Freeing the holder clears the box's reference to it.
  EXPECT_EQ(group->Wallpaper(), nullptr);
  group->Invalidate();
  Pump();
  EXPECT_EQ(At(100, 80), COLORREF(clSilver));
}

TEST_F(GroupBoxTest, ChildrenStayInsideTheFrameAndTheAcceleratorFocusesTheFirst) {
  auto* first = Add<TBox>(group, "First", Bounds(10, 30, 40, 20), clBlue);
  first->SetTabStop(true);
  auto* filler = Add<TBox>(group, "Filler", Bounds(0, 0, 10, 10), clNavy);
  filler->SetAlign(alClient);
  // A client-aligned child fills the inside of the frame, 2 in from the sides and h + 2 down from
  // the top.
  EXPECT_EQ(filler->BoundsRect(), Rect(2, h + 2, 183, 103));
  form->SetFocus();
  Pump();
  // Alt+D, from "&Devices", moves the focus to the first child that is a tab stop.
  InjectKey(VK_MENU, true);
  InjectKeyPress('D', "d");
  InjectKey(VK_MENU, false);
  Pump();
  EXPECT_TRUE(first->Focused());
}

}  // namespace
