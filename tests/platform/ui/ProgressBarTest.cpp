// Progress bars, checked by their pixels.
#include "platform/ui/ProgressBar.h"
#include "tests/platform/ui/TestControls.h"

namespace {

using ProgressBarTest = ControlFixture;

TEST(ProgressRangeTest, FilledExtentFollowsThePositionAndSurvivesAnEmptyRange) {
  struct Case {
    int min, max, position, extent, filled;
  };
  // Max is set before Min because a Min above the current Max drags Max along, as the next test
  // shows. Position 250 past Max fills the whole extent, and 10..10 fills nothing. In the last
  // case, 1000000000 of 2000000000 over 2000 pixels must still give 1000.
  for (const Case& c : {Case{0, 100, 0, 388, 0}, Case{0, 100, 50, 388, 194}, Case{0, 100, 100, 388, 388},
                        Case{0, 100, 250, 388, 388}, Case{-50, 50, 0, 100, 50}, Case{10, 10, 10, 388, 0},
                        Case{0, 2000000000, 1000000000, 2000, 1000}}) {
    TProgressRange r;
    r.SetMax(c.max);
    r.SetMin(c.min);
    r.SetPosition(c.position);
    // For example, -50..50 at position 0 is half way, so 50 of the 100 pixels are filled.
    EXPECT_EQ(r.FilledExtent(c.extent), c.filled) << c.min << ".." << c.max << " at " << c.position;
  }
}

TEST(ProgressRangeTest, ThePositionStaysInsideTheRange) {
  TProgressRange r;
  r.SetPosition(80);
  r.SetMax(50);
  EXPECT_EQ(r.Position(), 50);
  r.SetMin(60);  // above Max: Max follows
  EXPECT_EQ(r.Max(), 60);
  EXPECT_EQ(r.Position(), 60);
  // SetPosition reports false for a position past Max.
  EXPECT_FALSE(r.SetPosition(1000));
}

TEST_F(ProgressBarTest, AFlatProgressBarFillsItsElementColourInProportion) {
  auto* bar = new TFlatProgressBar(form);
  bar->SetBounds(8, 10, 390, 25);
  bar->SetParent(form);
  bar->SetColor(clWhite);
  bar->SetColorElement(clBlue);
  bar->SetColorBorder(clBlack);
  EXPECT_EQ(GetOrdProp(bar, "ColorElement"), clBlue);
  form->Show();
  const int inner = 388;  // inside the one-pixel border
  for (int position : {0, 50, 100}) {
    bar->SetPosition(position);
    Pump();
    // The 390-wide bar at x 8 has 388 inner columns from x 9, so at position 50 row 22 has
    // 388*50/100 = 194 blue and 194 white.
    EXPECT_EQ(CountRow(9, 22, inner, clBlue), inner * position / 100) << position;
    EXPECT_EQ(CountRow(9, 22, inner, clWhite), inner - inner * position / 100) << position;
  }
  bar->SetMax(0);  // an empty range shows nothing filled
  Pump();
  EXPECT_EQ(CountRow(9, 22, inner, clBlue), 0);
  // Column 8 is the border, still drawn in ColorBorder.
  EXPECT_EQ(ScreenPixel(8, 22), ColorToRGB(clBlack));
}

TEST_F(ProgressBarTest, AStandardProgressBarFillsInTheHighlightColour) {
  auto* bar = new TProgressBar(form);
  bar->SetBounds(10, 10, 102, 16);
  bar->SetParent(form);
  bar->SetPosition(25);
  form->Show();
  Pump();
  // A one-pixel border on each side leaves 100 columns from x 11, and 25 of them are highlighted.
  EXPECT_EQ(CountRow(11, 18, 100, clHighlight), 25);
}

}  // namespace
