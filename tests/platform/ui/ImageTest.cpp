// Images, checked by their pixels.
#include "platform/ui/Image.h"
#include "tests/platform/ui/TestControls.h"

namespace {

class ImageTest : public ControlFixture {
 protected:
  // A 4 x 2 picture: the left half red, the right half blue.
  TImage* Image(TRect r) {
    // Owned by form and parented to it, so it paints on the form.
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
  // Unstretched, the 4x2 picture sits at the control's top-left. Row 20 from x=20 has 2 red then 2
  // blue pixels, and row 22 lies below the picture.
  EXPECT_EQ(CountRow(20, 20, 40, clRed), 2);
  EXPECT_EQ(CountRow(20, 20, 40, clBlue), 2);
  EXPECT_EQ(ScreenPixel(20, 22), ColorToRGB(clWhite));  // below the picture: the form
  image->SetCenter(true);
  Pump();
  // Centred in 40x20, the picture's offset is (40-4)/2 = 18 and (20-2)/2 = 9. Red covers x 38..39,
  // blue starts at 40, and 37 is the form.
  EXPECT_EQ(ScreenPixel(20 + 18, 20 + 9), ColorToRGB(clRed));
  EXPECT_EQ(ScreenPixel(20 + 20, 20 + 10), ColorToRGB(clBlue));
  EXPECT_EQ(ScreenPixel(20 + 17, 20 + 9), ColorToRGB(clWhite));
  image->SetStretch(true);
  Pump();
  // Stretched over 40 pixels, each half spans 20. Row 39 is the control's last row (20 + 20 - 1).
  EXPECT_EQ(CountRow(20, 39, 40, clRed), 20);
  EXPECT_EQ(CountRow(20, 39, 40, clBlue), 20);
}

TEST_F(ImageTest, AutoSizeTakesThePicturesSize) {
  TImage* image = Image(Bounds(20, 20, 40, 20));
  image->SetAutoSize(true);
  // AutoSize takes the picture's 4x2 at once and follows its later change to 10x6.
  EXPECT_EQ(image->Width(), 4);
  EXPECT_EQ(image->Height(), 2);
  image->Picture()->Bitmap()->SetSize(10, 6);
  EXPECT_EQ(image->Width(), 10);
}

}  // namespace
