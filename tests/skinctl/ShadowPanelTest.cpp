// The shadow panel: the face and the two strips of the table, the strips
// halving what lies beneath (both ends included).
#include <gtest/gtest.h>

#include "skinctl/ShadowPanel.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

using ShadowPanelTest = ControlFixture;

TEST_F(ShadowPanelTest, RightBottomShadowOfWidthFour) {
  auto* p = new TepShadowPanel(form);
  p->SetBounds(10, 10, 100, 50);
  p->SetBevelOuter(bvNone);
  p->SetColor(clNavy);
  p->SetParent(form);
  form->Show();
  Pump();
  EXPECT_EQ(p->FaceRect(), (TRect{0, 0, 96, 46}));
  TRect a, b;
  p->ShadowStrips(a, b);
  EXPECT_EQ(a, (TRect{4, 46, 95, 50}));
  EXPECT_EQ(b, (TRect{96, 4, 100, 50}));
  const COLORREF half = RGB(127, 127, 127), white = RGB(255, 255, 255);
  EXPECT_EQ(ScreenPixel(10 + 50, 10 + 20), COLORREF(clNavy));  // the face
  EXPECT_EQ(ScreenPixel(10 + 50, 10 + 48), half);
  EXPECT_EQ(ScreenPixel(10 + 95, 10 + 48), half);   // strip A's right end is included
  EXPECT_EQ(ScreenPixel(10 + 98, 10 + 20), half);
  EXPECT_EQ(ScreenPixel(10 + 2, 10 + 48), white);   // left of the shadow: what lies beneath
  EXPECT_EQ(ScreenPixel(10 + 98, 10 + 2), white);
}

}  // namespace
