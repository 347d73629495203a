// The shaped speed button: presses only inside its shape, one button of a
// group down at a time, AllowAllUp, and the engraved disabled glyph.
#include <gtest/gtest.h>

#include "skinctl/RegionSpeedButton.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

std::unique_ptr<TBitmap> DiscMask() {
  auto mask = skintest::Solid(30, 30, clWhite);
  mask->Canvas()->Brush()->SetColor(clBlack);
  mask->Canvas()->Pen()->SetColor(clBlack);
  mask->Canvas()->Ellipse(0, 0, 30, 30);
  return mask;
}

class RegionSpeedButtonTest : public ControlFixture {
 protected:
  TepRegionSpeedButton* Button(const char* name, int left, int group) {
    auto* b = new TepRegionSpeedButton(form);
    b->SetName(name);
    b->SetParent(form);
    b->SetMask(DiscMask().get());
    b->SetLeft(left);
    b->SetTop(20);
    b->SetGroupIndex(group);
    b->OnClick = [this, name](TObject*) { log.push_back(std::string("click ") + name); };
    return b;
  }
  void Click(TControl* b, int x = 15, int y = 15) { InjectClick(b->ClientToScreen({x, y})); }
};

TEST_F(RegionSpeedButtonTest, OneButtonOfAGroupIsDownAndOnlyAllowAllUpReleasesIt) {
  auto* a = Button("A", 20, 1);
  auto* b = Button("B", 60, 1);
  auto* other = Button("C", 100, 2);
  form->Show();
  Pump();
  Click(a);
  EXPECT_TRUE(a->Down());
  Click(b);
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  Click(other);
  EXPECT_TRUE(b->Down());  // another group
  Click(b);
  EXPECT_TRUE(b->Down());  // AllowAllUp off: a click does not release it
  a->SetAllowAllUp(true);  // told to the group
  EXPECT_TRUE(b->AllowAllUp());
  Click(b);
  EXPECT_FALSE(b->Down());
  Click(a, 1, 1);  // outside the disc: nothing
  EXPECT_EQ(Take(), (std::vector<std::string>{"click A", "click B", "click C", "click B", "click B"}));
}

TEST_F(RegionSpeedButtonTest, ADisabledOneImageButtonShowsItsGlyphEngraved) {
  auto* b = Button("A", 20, 0);
  auto strip = skintest::Solid(8, 8, clWhite);
  strip->Canvas()->SetPixel(0, 7, clFuchsia);
  strip->Canvas()->Brush()->SetColor(clBlack);
  strip->Canvas()->FillRect({3, 3, 5, 5});
  b->SetGlyph(strip.get());
  b->SetEnabled(false);
  form->Show();
  Pump();
  // The glyph is centred in the 30 x 30 button: its pixel (3, 3) at (14, 14).
  const TPoint at = b->ClientToScreen({11 + 3, 11 + 3});
  EXPECT_EQ(ScreenPixel(at.X, at.Y), ColorToRGB(clBtnShadow));
  EXPECT_EQ(ScreenPixel(at.X + 2, at.Y + 2), ColorToRGB(clBtnHighlight));
  EXPECT_FALSE(b->Down());
  EXPECT_EQ(b->State(), TepRegionSpeedButton::bsDisabled);
}

}  // namespace
