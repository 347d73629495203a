// The bevel's shapes, the image's modes, the move handle, the regulator's
// knob mapping (and its mends for no travel) and the switch's shape.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "skinctl/Bevel.h"
#include "skinctl/SkinImage.h"
#include "skinctl/MoveForm.h"
#include "skinctl/Regulator.h"
#include "skinctl/SkinSwitch.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

// Checks five small skinned controls on a shown form by reading back screen pixels, window hits
// and properties after each change. SetUp shows the form and pumps messages before any control is
// placed, so later controls paint onto a visible window. At turns a control's client point into a
// screen point and reads the pixel there. Each check follows the same order: set a property, pump,
// then read.
class SmallControlsTest : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    form->Show();
    Pump();
  }
  COLORREF At(TControl* c, int x, int y) {
    const TPoint p = c->ClientToScreen({x, y});
    return ScreenPixel(p.X, p.Y);
  }
};

TEST_F(SmallControlsTest, BevelShapesTakeTheirColoursByStyle) {
  auto* bevel = new TepBevel(form);
  bevel->SetBounds(20, 20, 40, 30);
  bevel->SetInnerColor(clLime);
  bevel->SetOuterColor(clRed);
  bevel->SetParent(form);
  struct Case {
    TepBevelShape shape;
    TepBevelStyle style;
    TPoint point;
    TColor colour;
  };
  // Each row names a client pixel and the colour it must show for that shape and style. The
  // lowered box has its outer colour on the left edge and its inner colour on the right, and
  // column 38 is already inside and white. Raised swaps them, so the top takes the inner colour
  // and the bottom the outer. The frame's sides are two pixels thick, outer then inner.
  const Case cases[] = {
      {bsBox, bsLowered, {0, 10}, clRed},        {bsBox, bsLowered, {39, 10}, clLime},
      {bsBox, bsLowered, {38, 10}, clWhite},     {bsBox, bsRaised, {10, 0}, clLime},
      {bsBox, bsRaised, {10, 29}, clRed},        {bsFrame, bsLowered, {0, 10}, clRed},
      {bsFrame, bsLowered, {1, 10}, clLime},     {bsFrame, bsLowered, {38, 10}, clRed},
      {bsFrame, bsLowered, {39, 10}, clLime},    {bsTopLine, bsLowered, {39, 0}, clRed},
      {bsTopLine, bsLowered, {39, 1}, clLime},   {bsBottomLine, bsRaised, {5, 28}, clLime},
      {bsBottomLine, bsRaised, {5, 29}, clRed},  {bsLeftLine, bsLowered, {1, 29}, clLime},
      {bsRightLine, bsLowered, {38, 5}, clRed},  {bsRightLine, bsLowered, {39, 5}, clLime},
  };
  for (const Case& c : cases) {
    bevel->SetShape(c.shape);
    bevel->SetStyle(c.style);
    // The whole form is invalidated so the previous shape's pixels are repainted before the read.
    form->Invalidate();
    Pump();
    SCOPED_TRACE(std::to_string(c.shape) + "/" + std::to_string(c.style) + " at " + std::to_string(c.point.X) +
                 "," + std::to_string(c.point.Y));
    EXPECT_EQ(At(bevel, c.point.X, c.point.Y), COLORREF(c.colour));
  }
}

TEST_F(SmallControlsTest, TheImageShowsItsGlyphPlainKeyedStretchedOrTiled) {
  auto* image = new TepImage(form);
  image->SetBounds(20, 20, 40, 40);
  image->SetParent(form);
  // The 10 x 10 glyph is blue with a fuchsia pixel at its bottom-left, (0, 9), which becomes the
  // key once GlyphTransparent is on.
  image->SetGlyph(skintest::Glyph(10, 10, clBlue, clFuchsia).get());
  Pump();
  EXPECT_EQ(At(image, 5, 5), COLORREF(clBlue));
  EXPECT_EQ(At(image, 0, 9), COLORREF(clFuchsia));
  EXPECT_EQ(At(image, 15, 15), COLORREF(clWhite));  // Color is never painted
  image->SetGlyphTransparent(true);
  Pump();
  EXPECT_EQ(At(image, 0, 9), COLORREF(clWhite));
  // Stretched to 40 x 40, each glyph pixel covers 4 x 4. So (35, 35) is blue, and (1, 38) falls in
  // the keyed corner block and shows the white beneath.
  image->SetStretch(true);
  Pump();
  EXPECT_EQ(At(image, 35, 35), COLORREF(clBlue));
  EXPECT_EQ(At(image, 1, 38), COLORREF(clWhite));
  // In wall style the glyph repeats every 10 pixels, so (10, 19) is the bottom-left key pixel of
  // the tile at (10, 10).
  image->SetWallStyle(true);
  Pump();
  EXPECT_EQ(At(image, 10, 19), COLORREF(clFuchsia));  // a tile's key pixel, tiles are not keyed
  EXPECT_EQ(At(image, 35, 35), COLORREF(clBlue));
}

TEST_F(SmallControlsTest, TheMoveHandleDragsAControlOwnerAndLeavesOthersAlone) {
  auto* handle = new TepMoveForm(form);
  handle->SetBounds(0, 0, 50, 50);
  handle->SetParent(form);
  Pump();
  // The form ends at the drag's own offset, 40 - 10 across and 25 - 10 down, reached in three
  // steps.
  InjectDrag(form->ClientToScreen({10, 10}), form->ClientToScreen({40, 25}), 3);
  EXPECT_EQ(form->Left(), 30);
  EXPECT_EQ(form->Top(), 15);
  // The orphan's owner is a bare component, not a form, so a drag on it must find nothing to move.
  TComponent lonely(nullptr);
  auto* orphan = new TepMoveForm(&lonely);
  orphan->SetBounds(100, 100, 50, 50);
  orphan->SetParent(form);
  Pump();
  InjectDrag(orphan->ClientToScreen({10, 10}), orphan->ClientToScreen({30, 30}), 2);  // no crash, no move
  EXPECT_EQ(form->Left(), 30);
  delete orphan;
}

TEST_F(SmallControlsTest, TheRegulatorMapsItsKnobAndFollowsADrag) {
  TDrivenClockScope driven;
  auto* reg = new TepRegulator(form);
  // With height 150 and width 30, the knob's centre travels from 15 to 135, which is 120 pixels.
  // Value 50 of 100 sits halfway, at 15 + 60 = 75.
  reg->SetBounds(20, 20, 30, 150);
  reg->SetParent(form);
  Pump();
  int changes = 0;
  reg->OnChange = [&changes](TObject*) { ++changes; };
  reg->SetValue(50);
  EXPECT_EQ(reg->KnobPosition(), 75);
  EXPECT_EQ(changes, 1);
  InjectMouseButton(TPointerButton::Left, true, reg->ClientToScreen({15, 75}));
  InjectMouseMove(reg->ClientToScreen({15, 45}));
  const uint64_t start = NowMs();
  while (NowMs() - start < 100) MainLoop().HandleMessage();
  InjectMouseButton(TPointerButton::Left, false, reg->ClientToScreen({15, 45}));
  // The knob at 45 lies 30 pixels below its top rest at 15.
  EXPECT_EQ(reg->KnobPosition(), 45);
  EXPECT_EQ(reg->Value(), 75);  // Trunc(100 x (1 - 30 / 120))
  EXPECT_EQ(changes, 2);
}

TEST_F(SmallControlsTest, ARegulatorWithoutTravelRestsAtItsMinimum) {
  auto* reg = new TepRegulator(form);
  reg->SetBounds(20, 20, 30, 30);  // no taller than its round ends
  reg->SetParent(form);
  Pump();
  reg->SetValue(40);
  EXPECT_EQ(reg->Value(), 40);
  // With no travel the knob stays at the centre, 15, while the value itself is kept.
  EXPECT_EQ(reg->KnobPosition(), 15);
  reg->SetBounds(20, 20, 30, 150);
  reg->SetMaxValue(0);  // no range
  // A maximum of 0 pulls the value down to it, and the knob goes to its bottom rest at 150 - 15 =
  // 135, the minimum's place.
  EXPECT_EQ(reg->Value(), 0);
  EXPECT_EQ(reg->KnobPosition(), 135);
  reg->SetValue(60);
  // Any value above the empty range is held at 0.
  EXPECT_EQ(reg->Value(), 0);
  reg->Invalidate();
  Pump();  // paints without dividing by the empty range
}

TEST_F(SmallControlsTest, TheSwitchTakesItsPillShapeAndFlipsOnAPress) {
  auto* sw = new TepSwitch(form);
  sw->SetLeft(20);
  sw->SetTop(20);
  sw->SetParent(form);
  Pump();
  // Left at its own size, the switch is 34 x 51.
  EXPECT_EQ(sw->Width(), 34);
  EXPECT_EQ(sw->Height(), 51);
  std::vector<std::string> fired;
  sw->OnOn = [&fired](TObject*) { fired.push_back("on"); };
  sw->OnOff = [&fired](TObject*) { fired.push_back("off"); };
  // Each press at the centre flips the state, firing OnOn first and OnOff second.
  InjectClick(sw->ClientToScreen({17, 25}));
  InjectClick(sw->ClientToScreen({17, 25}));
  EXPECT_EQ(fired, (std::vector<std::string>{"on", "off"}));
  EXPECT_NE(WindowFromPoint(sw->ClientToScreen({1, 1})), sw->Handle());  // the rounded corner is cut
  EXPECT_EQ(WindowFromPoint(sw->ClientToScreen({17, 25})), sw->Handle());
}

}  // namespace
