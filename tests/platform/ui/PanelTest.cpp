// Panels, checked by their pixels.
#include "platform/ui/Panel.h"
#include "tests/platform/ui/TestControls.h"

namespace {

using PanelTest = ControlFixture;

TEST_F(PanelTest, APanelsBevelsAndBorderKeepAlignedChildrenInside) {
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
  // The client-aligned child is inset by 4 on each side, so the 100 x 60 panel leaves it 4..96 by
  // 4..56.
  EXPECT_EQ(child->BoundsRect(), Rect(4, 4, 96, 56));
  EXPECT_EQ(ScreenPixel(10, 10), ColorToRGB(clBtnHighlight));  // raised outside
  EXPECT_EQ(ScreenPixel(109, 69), ColorToRGB(clBtnShadow));
  EXPECT_EQ(ScreenPixel(13, 13), ColorToRGB(clBtnShadow));     // lowered inside the border
  // Screen x 10 is the outer bevel, 11 and 12 the two-pixel border and 13 the inner bevel, so the
  // child's red starts at 14.
  EXPECT_EQ(ScreenPixel(14, 14), ColorToRGB(clRed));
}

}  // namespace
