// Where the shadow label's caption stands and its shadow falls.
#include <gtest/gtest.h>

#include "skinctl/ShadowLabel.h"
#include "tests/skinctl/LabelFixture.h"

namespace {

using ShadowLabelTest = LabelFixture;

// The caption stands 1 from the left, offset + 1 from the right or in the
// middle; its shadow falls offset and offset + 1 right and down of it.
TEST_F(ShadowLabelTest, AShadowFallsByTheOffsetAndLiftsTheCaptionByHalf) {
  auto* label = Make<TepShadowLabel>(80, 30, "Shade");
  label->SetShadowOffset(4);
  TBitmap probe;
  probe.Canvas()->SetFont(label->Font());
  const int tw = probe.Canvas()->TextWidth("Shade");
  const int y = 30 / 2 - probe.Canvas()->TextHeight("Shade") / 2 - 2;
  struct Case {
    TAlignment alignment;
    int x;
  };
  for (const Case& c : {Case{taLeftJustify, 1}, Case{taRightJustify, 80 - tw - 4 - 1}, Case{taCenter, 40 - tw / 2}}) {
    SCOPED_TRACE(int(c.alignment));
    label->SetAlignment(c.alignment);
    Pump();
    const TPixels text = TextAt(label->Font(), "Shade", c.x, y, 80, 30);
    EXPECT_EQ(ScreenPixelsOf(label, clBlack), text);
    TPixels shadow = Moved(text, 4, 4);
    shadow.merge(Moved(text, 5, 5));
    for (const auto& p : text) shadow.erase(p);
    EXPECT_EQ(ScreenPixelsOf(label, RGB(127, 127, 127)), shadow);
  }
}

}  // namespace
