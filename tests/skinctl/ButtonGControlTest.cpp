// The windowless glyph button: a hover on enter and a click on release.
#include <gtest/gtest.h>

#include "skinctl/ButtonGControl.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

// TFaceButton paints its face by drawing the current glyph frame, so a screen pixel shows which
// frame the button's state picks.
class TFaceButton : public TButtonGControl {
 public:
  using TButtonGControl::TButtonGControl;

 protected:
  void PaintFace() override { DrawButtonGlyph(); }
};

using ButtonGControlTest = ControlFixture;

TEST_F(ButtonGControlTest, AWindowlessGlyphButtonHoversOnEnterAndClicksOnRelease) {
  auto* b = new TFaceButton(form);
  b->SetName("Glyph");
  b->SetBounds(10, 10, 20, 20);
  auto strip = skintest::ThreeFrameStrip();
  b->SetGlyph(strip.get());
  b->SetNumGlyphs(3);
  b->SetParent(form);
  Watch(b);
  // With the enter and leave handlers cleared, the expected log holds only the down, up and click
  // entries.
  b->OnMouseEnter = b->OnMouseLeave = nullptr;
  form->Show();
  Pump();
  // Before any pointer move the first frame, red, shows; moving onto the button switches to the
  // lime frame.
  EXPECT_EQ(ScreenPixel(20, 20), COLORREF(clRed));
  InjectMouseMove(OnForm(20, 20));
  EXPECT_TRUE(b->Hovered());
  EXPECT_EQ(ScreenPixel(20, 20), COLORREF(clLime));
  InjectMouseButton(TPointerButton::Left, true, OnForm(20, 20));
  InjectMouseButton(TPointerButton::Left, false, OnForm(20, 20));
  // The press at form point 20,20 is logged as 10,10 because the button's left and top are both
  // 10.
  EXPECT_EQ(Take(), (std::vector<std::string>{"down Glyph 10,10", "up Glyph 10,10", "click Glyph"}));
  // Margin starts at -1, and a value below -1 is refused, leaving it unchanged.
  EXPECT_EQ(b->Margin(), -1);
  b->SetMargin(-2);  // refused
  EXPECT_EQ(b->Margin(), -1);
}

}  // namespace
