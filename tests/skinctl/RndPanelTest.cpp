// The round panel: a window shaped as an ellipse or a rounded rectangle
// that follows its size.
#include <gtest/gtest.h>

#include "skinctl/RndPanel.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

using RndPanelTest = ControlFixture;

TEST_F(RndPanelTest, TheWindowTakesTheShapeOfItsKind) {
  auto* p = new TepRndPanel(form);
  p->SetBounds(10, 10, 100, 60);
  p->SetColor(clRed);
  p->SetParent(form);
  form->Show();
  Pump();
  EXPECT_EQ(ScreenPixel(10 + 50, 10 + 30), COLORREF(clRed));
  EXPECT_EQ(ScreenPixel(10 + 2, 10 + 2), COLORREF(clWhite));  // outside the ellipse
  p->SetPanelKind(pkRndRect);
  p->SetRadius(5);
  Pump();
  EXPECT_EQ(ScreenPixel(10 + 4, 10 + 4), COLORREF(clRed));
  EXPECT_EQ(ScreenPixel(10 + 1, 10 + 1), COLORREF(clWhite));
  p->SetBounds(10, 10, 40, 60);  // the region follows the size
  Pump();
  EXPECT_EQ(ScreenPixel(10 + 45, 10 + 30), COLORREF(clWhite));
}

}  // namespace
