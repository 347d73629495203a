// The number panel's digits in their cells.
#include <gtest/gtest.h>

#include <set>
#include <utility>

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

// Every pixel of an "8" (all seven segments) in the last cell, from the
// segment table: each segment a line without its last point, with two
// parallel lines at distance j = 1 .. t on either side, shortened by j at
// both ends.
TEST_F(NumPanelTest, AnEightLightsExactlyItsTaperedSegments) {
  panel->SetValue(8);
  const int t = 2;
  // The last cell (64 + 1, 1, 96, 48) shrunk by t + 1 on every side.
  const int L = 68, T = 4, R = 93, B = 45, M = T + (B - T) / 2;
  std::set<std::pair<int, int>> expected;
  auto line = [&expected](int x1, int y1, int x2, int y2) {  // vertical or horizontal
    const int dx = x2 > x1 ? 1 : x2 < x1 ? -1 : 0, dy = y2 > y1 ? 1 : y2 < y1 ? -1 : 0;
    for (int x = x1, y = y1; x != x2 || y != y2; x += dx, y += dy) expected.insert({x, y});
  };
  const int vertical[4][3] = {{L, T + 1, M}, {L, M + 1, B - 1}, {R, T + 1, M}, {R, M + 1, B - 1}};
  for (const auto& v : vertical)
    for (int j = 0; j <= t; ++j) {
      line(v[0] - j, v[1] + j, v[0] - j, v[2] - j);
      line(v[0] + j, v[1] + j, v[0] + j, v[2] - j);
    }
  const int horizontal[3][3] = {{L + 2, R - 1, T}, {L + 2, R - 1, M}, {L + 1, R, B}};
  for (const auto& h : horizontal)
    for (int j = 0; j <= t; ++j) {
      line(h[0] + j, h[2] - j, h[1] - j, h[2] - j);
      line(h[0] + j, h[2] + j, h[1] - j, h[2] + j);
    }
  std::set<std::pair<int, int>> lit;
  for (int y = 0; y < 50; ++y)
    for (int x = 64; x < 100; ++x) {
      const COLORREF pixel = ScreenPixel(10 + x, 10 + y);
      if (pixel == COLORREF(clBlack)) continue;
      EXPECT_EQ(pixel, COLORREF(clLime)) << x << "," << y;
      lit.insert({x, y});
    }
  EXPECT_EQ(lit, expected);
}

}  // namespace
