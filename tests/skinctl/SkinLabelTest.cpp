// The label: the 3-D copies of its caption, and a tint against a gradient.
#include <gtest/gtest.h>

#include "skinctl/SkinLabel.h"
#include "tests/skinctl/LabelFixture.h"

namespace {

using SkinLabelTest = LabelFixture;

TEST_F(SkinLabelTest, ANewLabelDrawsItsCaptionWithLimeCopiesUpLeftAndDownRight) {
  auto* label = Make<TepLabel>(65, 17, "Hi");
  TBitmap probe;
  probe.Canvas()->SetFont(label->Font());
  // The caption is centred vertically in the 17-pixel height and starts 2 from the left.
  const int y = 17 / 2 - probe.Canvas()->TextHeight("Hi") / 2;
  const TPixels text = TextAt(label->Font(), "Hi", 2, y, 65, 17);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(ScreenPixelsOf(label, clBlack), text);
  // The lime copies lie one pixel up-left and one down-right of the caption, and the black text
  // covers them wherever they overlap it.
  TPixels lime = Moved(text, -1, -1);
  lime.merge(Moved(text, 1, 1));
  for (const auto& p : text) lime.erase(p);
  EXPECT_EQ(ScreenPixelsOf(label, clLime), lime);
  label->SetText3D(false);
  Pump();
  EXPECT_TRUE(ScreenPixelsOf(label, clLime).empty());
}

TEST_F(SkinLabelTest, ATintHalvesTowardsTheColourAndAGradientVariesAcross) {
  auto* label = Make<TepLabel>(80, 20, "");
  label->SetColor(clBlack);
  label->SetTransparent(true);
  label->SetMiddleTransparent(true);
  Pump();
  // A black tint halves the white beneath it, so the red channel is about 127 and the same at both
  // sampled points.
  const COLORREF tinted = ScreenPixel(20 + 40, 20 + 10);
  EXPECT_NEAR(GetRValue(tinted), 127, 1);
  EXPECT_EQ(ScreenPixel(20 + 2, 20 + 10), tinted);
  label->SetGradEffect(true);
  label->SetGradColor(clRed);
  Pump();
  // With the gradient on, the colour at the left end differs from the colour at the right end.
  EXPECT_NE(ScreenPixel(20 + 2, 20 + 10), ScreenPixel(20 + 77, 20 + 10));
}

}  // namespace
