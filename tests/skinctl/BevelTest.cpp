// The bevel's shapes and the colours each takes by its style.
#include <gtest/gtest.h>

#include "skinctl/Bevel.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

using BevelTest = ShownFormFixture;

TEST_F(BevelTest, BevelShapesTakeTheirColoursByStyle) {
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
  // Points are relative to the 40 x 30 bevel. Lowered, a box draws its left and top edges in the
  // outer colour and its right and bottom edges in the inner colour, and raised swaps them; x = 38
  // stays white. A frame doubles each edge with a second line one pixel in.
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
    // Invalidating the form and pumping repaints each shape and style before its pixel is read.
    form->Invalidate();
    Pump();
    // Failures are labelled with the numeric shape, style and point.
    SCOPED_TRACE(std::to_string(c.shape) + "/" + std::to_string(c.style) + " at " + std::to_string(c.point.X) +
                 "," + std::to_string(c.point.Y));
    EXPECT_EQ(At(bevel, c.point.X, c.point.Y), COLORREF(c.colour));
  }
}

}  // namespace
