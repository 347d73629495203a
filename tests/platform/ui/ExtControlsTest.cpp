// Progress bars, images, panels and paint boxes, checked by their pixels.
#include "platform/ui/Image.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"
#include "tests/platform/ui/TestControls.h"

namespace {

// CountRow compares each pixel with ColorToRGB of the colour and adds 1 for each match.
class ExtControlsTest : public ControlFixture {
 protected:
  // How many pixels of a row, from x to x + width, have the colour.
  int CountRow(int x, int y, int width, TColor color) {
    int n = 0;
    for (int i = 0; i < width; ++i) n += ScreenPixel(x + i, y) == ColorToRGB(color);
    return n;
  }
};

// FilledExtent scales the position into the given extent, so 50 of 0..100 over 388 gives 194.
// Position 250 is clamped to full, and -50..50 at 0 gives half of 100. An empty range, 10..10,
// gives 0. In the last case the product 1e9 × 2000 exceeds 32 bits, yet exactly 1000 is expected.
TEST(ProgressRangeTest, FilledExtentFollowsThePositionAndSurvivesAnEmptyRange) {
  struct Case {
    int min, max, position, extent, filled;
  };
  for (const Case& c : {Case{0, 100, 0, 388, 0}, Case{0, 100, 50, 388, 194}, Case{0, 100, 100, 388, 388},
                        Case{0, 100, 250, 388, 388}, Case{-50, 50, 0, 100, 50}, Case{10, 10, 10, 388, 0},
                        Case{0, 2000000000, 1000000000, 2000, 1000}}) {
    TProgressRange r;
    // Max is set before Min. A Min above the current Max drags Max along, so this order decides
    // the range.
    r.SetMax(c.max);
    r.SetMin(c.min);
    r.SetPosition(c.position);
    EXPECT_EQ(r.FilledExtent(c.extent), c.filled) << c.min << ".." << c.max << " at " << c.position;
  }
}

// Lowering Max to 50 pulls the position 80 down to 50. A Min of 60 then lifts both Max and the
// position to 60. An out-of-range SetPosition returns false.
TEST(ProgressRangeTest, ThePositionStaysInsideTheRange) {
  TProgressRange r;
  r.SetPosition(80);
  r.SetMax(50);
  EXPECT_EQ(r.Position(), 50);
  r.SetMin(60);  // above Max: Max follows
  EXPECT_EQ(r.Max(), 60);
  EXPECT_EQ(r.Position(), 60);
  EXPECT_FALSE(r.SetPosition(1000));
}

TEST_F(ExtControlsTest, AFlatProgressBarFillsItsElementColourInProportion) {
  auto* bar = new TFlatProgressBar(form);
  bar->SetBounds(8, 10, 390, 25);
  bar->SetParent(form);
  bar->SetColor(clWhite);
  bar->SetColorElement(clBlue);
  bar->SetColorBorder(clBlack);
  EXPECT_EQ(GetOrdProp(bar, "ColorElement"), clBlue);
  form->Show();
  // 390 wide minus a one-pixel border on each side leaves 388 inside. So at 50 a row counts 194
  // blue and 194 white.
  const int inner = 388;  // inside the one-pixel border
  for (int position : {0, 50, 100}) {
    bar->SetPosition(position);
    Pump();
    EXPECT_EQ(CountRow(9, 22, inner, clBlue), inner * position / 100) << position;
    EXPECT_EQ(CountRow(9, 22, inner, clWhite), inner - inner * position / 100) << position;
  }
  // A maximum of 0 empties the range, so no blue is counted, while the border at x 8 is still
  // black.
  bar->SetMax(0);  // an empty range shows nothing filled
  Pump();
  EXPECT_EQ(CountRow(9, 22, inner, clBlue), 0);
  EXPECT_EQ(ScreenPixel(8, 22), ColorToRGB(clBlack));
}

TEST_F(ExtControlsTest, AStandardProgressBarFillsInTheHighlightColour) {
  auto* bar = new TProgressBar(form);
  bar->SetBounds(10, 10, 102, 16);
  bar->SetParent(form);
  bar->SetPosition(25);
  form->Show();
  Pump();
  // Inside its border the bar starts at x 11 and is 100 wide. Position 25 fills 25 pixels.
  EXPECT_EQ(CountRow(11, 18, 100, clHighlight), 25);
}

class ImageTest : public ExtControlsTest {
 protected:
  // A 4 x 2 picture: the left half red, the right half blue.
  TImage* Image(TRect r) {
    auto* image = new TImage(form);
    image->SetBoundsRect(r);
    image->SetParent(form);
    TBitmap* bitmap = image->Picture()->Bitmap();
    bitmap->SetSize(4, 2);
    bitmap->Canvas()->Brush()->SetColor(clRed);
    bitmap->Canvas()->FillRect(Rect(0, 0, 2, 2));
    bitmap->Canvas()->Brush()->SetColor(clBlue);
    bitmap->Canvas()->FillRect(Rect(2, 0, 4, 2));
    return image;
  }
};

TEST_F(ImageTest, APictureSitsAtTheCornerOrInTheMiddleOrCoversTheControl) {
  TImage* image = Image(Bounds(20, 20, 40, 20));
  form->Show();
  Pump();
  EXPECT_EQ(CountRow(20, 20, 40, clRed), 2);
  EXPECT_EQ(CountRow(20, 20, 40, clBlue), 2);
  EXPECT_EQ(ScreenPixel(20, 22), ColorToRGB(clWhite));  // below the picture: the form
  image->SetCenter(true);
  Pump();
  // Centred in 40 × 20, the picture starts at (18, 9). Red covers x 18 and 19, blue from x 20, and
  // x 17 is still the form's white.
  EXPECT_EQ(ScreenPixel(20 + 18, 20 + 9), ColorToRGB(clRed));
  EXPECT_EQ(ScreenPixel(20 + 20, 20 + 10), ColorToRGB(clBlue));
  EXPECT_EQ(ScreenPixel(20 + 17, 20 + 9), ColorToRGB(clWhite));
  image->SetStretch(true);
  Pump();
  // Stretched across the 40-pixel width, the bottom row is 20 red pixels and 20 blue.
  EXPECT_EQ(CountRow(20, 39, 40, clRed), 20);
  EXPECT_EQ(CountRow(20, 39, 40, clBlue), 20);
}

TEST_F(ImageTest, AutoSizeTakesThePicturesSize) {
  TImage* image = Image(Bounds(20, 20, 40, 20));
  // AutoSize resizes at once to 4 × 2 and follows a later bitmap resize to a width of 10.
  image->SetAutoSize(true);
  EXPECT_EQ(image->Width(), 4);
  EXPECT_EQ(image->Height(), 2);
  image->Picture()->Bitmap()->SetSize(10, 6);
  EXPECT_EQ(image->Width(), 10);
}

TEST_F(ExtControlsTest, APanelsBevelsAndBorderKeepAlignedChildrenInside) {
  auto* panel = new TPanel(form);
  panel->SetBounds(10, 10, 100, 60);
  panel->SetParent(form);
  panel->SetBevelInner(bvLowered);
  panel->SetBorderWidth(2);
  auto* child = new TBox(form);
  child->SetParent(panel);
  child->SetColor(clRed);
  child->SetAlign(alClient);
  form->Show();
  Pump();
  // The child fills the panel inset by 4 on each side: a 1-pixel outer bevel, the border width 2,
  // and a 1-pixel inner bevel.
  EXPECT_EQ(child->BoundsRect(), Rect(4, 4, 96, 56));
  EXPECT_EQ(ScreenPixel(10, 10), ColorToRGB(clBtnHighlight));  // raised outside
  EXPECT_EQ(ScreenPixel(109, 69), ColorToRGB(clBtnShadow));
  // Pixel 13 is 10 + 3, the lowered inner bevel just inside the border. Pixel 14 is the child.
  EXPECT_EQ(ScreenPixel(13, 13), ColorToRGB(clBtnShadow));     // lowered inside the border
  EXPECT_EQ(ScreenPixel(14, 14), ColorToRGB(clRed));
}

TEST_F(ExtControlsTest, APaintBoxHandsItsCanvasToOnPaint) {
  auto* box = new TPaintBox(form);
  box->SetBounds(30, 30, 20, 20);
  box->SetParent(form);
  box->OnPaint = [box](TObject* sender) {
    EXPECT_EQ(sender, box);
    box->Canvas()->Brush()->SetColor(clLime);
    // The fill is larger than the box, but only the box's pixels turn lime; (50, 50) just outside
    // stays the form's white.
    box->Canvas()->FillRect(Rect(0, 0, 100, 100));  // clipped to the box
  };
  form->Show();
  Pump();
  EXPECT_EQ(ScreenPixel(30, 30), ColorToRGB(clLime));
  EXPECT_EQ(ScreenPixel(49, 49), ColorToRGB(clLime));
  EXPECT_EQ(ScreenPixel(50, 50), ColorToRGB(clWhite));
}

}  // namespace
