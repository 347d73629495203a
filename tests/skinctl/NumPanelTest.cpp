// The number panel's digits in their cells.
#include <gtest/gtest.h>

#include "skinctl/NumPanel.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

class NumPanelTest : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    panel = new TepNumPanel(form);
    panel->SetBounds(10, 10, 100, 50);
    panel->SetParent(form);
    form->Show();
    Pump();
  }
  // Cells 32 wide from x = 1; a cell's segments after the 3-pixel inset:
  // the top bar at y = 4, the left upper bar at x = cell + 4, the middle at
  // y = 24.
  COLORREF Top(int cell) { return ScreenPixel(10 + 32 * cell + 14, 10 + 4); }
  COLORREF LeftUpper(int cell) { return ScreenPixel(10 + 32 * cell + 4, 10 + 14); }
  COLORREF Middle(int cell) { return ScreenPixel(10 + 32 * cell + 14, 10 + 24); }
  // The bottom bar: the cell's rectangle ends at height - 2 = 48, less the
  // inset of 3, so its line is y = 45, two pixels thick on either side.
  COLORREF Bottom(int cell, int y = 45) { return ScreenPixel(10 + 32 * cell + 14, 10 + y); }
  TepNumPanel* panel = nullptr;
};

TEST_F(NumPanelTest, DigitsAreRightAlignedOverUnlitEights) {
  panel->SetValue(7);
  EXPECT_EQ(Top(0), COLORREF(clGray));
  EXPECT_EQ(Top(2), COLORREF(clLime));       // "7": top, right upper, right lower
  EXPECT_EQ(LeftUpper(2), COLORREF(clGray));
  EXPECT_EQ(Middle(2), COLORREF(clGray));
  panel->SetValue(-12);
  EXPECT_EQ(Middle(0), COLORREF(clLime));    // "-"
  EXPECT_EQ(Top(0), COLORREF(clGray));
  panel->SetValue(12345);                    // shows "345"
  EXPECT_EQ(Top(0), COLORREF(clLime));       // "3"
  EXPECT_EQ(LeftUpper(0), COLORREF(clGray));
  EXPECT_EQ(LeftUpper(1), COLORREF(clLime)); // "4"
  EXPECT_EQ(Top(1), COLORREF(clGray));
  panel->SetEnabled(false);
  Pump();
  EXPECT_EQ(Top(0), COLORREF(clGray));
}

TEST_F(NumPanelTest, TheBottomBarSitsInsetFromTheCellsBottom) {
  panel->SetValue(2);  // "2": top, right upper, middle, left lower, bottom
  EXPECT_EQ(Bottom(2), COLORREF(clLime));
  EXPECT_EQ(Bottom(2, 43), COLORREF(clLime));
  EXPECT_EQ(Bottom(2, 47), COLORREF(clLime));
  EXPECT_EQ(Bottom(2, 48), COLORREF(clBlack));  // below the bar: the panel's colour
  EXPECT_EQ(Bottom(2, 42), COLORREF(clBlack));  // between the lower bars
  EXPECT_EQ(Bottom(1, 45), COLORREF(clGray));   // the unlit eight of an empty cell
  panel->SetValue(7);                           // "7" has no bottom bar
  EXPECT_EQ(Bottom(2), COLORREF(clGray));
}

}  // namespace
