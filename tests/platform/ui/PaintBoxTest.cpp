// Paint boxes, checked by their pixels.
#include "platform/ui/PaintBox.h"
#include "tests/platform/ui/TestControls.h"

namespace {

using PaintBoxTest = ControlFixture;

// OnPaint receives the box itself as the sender and draws through the box's own canvas.
TEST_F(PaintBoxTest, APaintBoxHandsItsCanvasToOnPaint) {
  auto* box = new TPaintBox(form);
  box->SetBounds(30, 30, 20, 20);
  box->SetParent(form);
  box->OnPaint = [box](TObject* sender) {
    EXPECT_EQ(sender, box);
    box->Canvas()->Brush()->SetColor(clLime);
    box->Canvas()->FillRect(Rect(0, 0, 100, 100));  // clipped to the box
  };
  form->Show();
  Pump();
  // The box covers screen pixels 30 to 49 on both axes, so both corners are lime, while 50,50 just
  // past it keeps the form's white.
  EXPECT_EQ(ScreenPixel(30, 30), ColorToRGB(clLime));
  EXPECT_EQ(ScreenPixel(49, 49), ColorToRGB(clLime));
  EXPECT_EQ(ScreenPixel(50, 50), ColorToRGB(clWhite));
}

}  // namespace
