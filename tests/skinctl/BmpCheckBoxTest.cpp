// The picture check box: the frame of the state, the toggle on a release
// over the box, and the hovered caption.
#include <gtest/gtest.h>

#include "skinctl/BmpCheckBox.h"
#include "tests/skinctl/CheckBoxFixture.h"

namespace {

using BmpCheckBoxTest = CheckBoxFixture;

TEST_F(BmpCheckBoxTest, AReleaseOverTheBoxTogglesItAndShowsTheFrame) {
  auto* box = Box<TepBMPCheckBox>(form, {10, 10, 110, 40});
  int clicks = 0;
  box->OnClick = [&](TObject*) { ++clicks; };
  form->Show();
  Pump();
  EXPECT_EQ(ScreenPixel(10 + 1 + 8, 10 + 15), COLORREF(clRed));  // unchecked: frame 2 at x = 1
  InjectClick(OnForm(50, 25));
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ScreenPixel(10 + 1 + 8, 10 + 15), COLORREF(clLime));
  InjectMouseButton(TPointerButton::Right, true, OnForm(50, 25));
  InjectMouseButton(TPointerButton::Right, false, OnForm(50, 25));
  EXPECT_TRUE(box->Checked());
  box->SetAlignment(taRightJustify);  // the glyph moves to x = width - 16 - 3
  EXPECT_EQ(ScreenPixel(10 + 100 - 19 + 8, 10 + 15), COLORREF(clLime));
}

// Over the box its caption shows the hover colour: in full, or with
// EfCaption as an outline one pixel up-left and down-right of the caption,
// which keeps the font's colour.
TEST_F(BmpCheckBoxTest, TheHoveredCaptionTakesTheHoverColourOrItsOutline) {
  auto* box = Box<TepBMPCheckBox>(form, {10, 10, 110, 40});
  box->SetCaption("Mm");
  box->Font()->SetQuality(fqNonAntialiased);
  box->Font()->SetColor(clBlack);
  box->SetActiveTextColor(clBlue);
  form->Show();
  Pump();
  // The caption stands at the right: x = width - its width - 3, centred
  // vertically.
  TBitmap probe;
  probe.Canvas()->SetFont(box->Font());
  const int tw = probe.Canvas()->TextWidth("Mm"), th = probe.Canvas()->TextHeight("Mm");
  const skintest::TPixels text = skintest::TextPixels(box->Font(), "Mm", 100 - tw - 3, 30 / 2 - th / 2, 100, 30);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(ScreenPixelsOf(box, clBlack), text);
  EXPECT_TRUE(ScreenPixelsOf(box, clBlue).empty());

  InjectMouseMove(OnForm(50, 25));
  Pump();
  EXPECT_EQ(ScreenPixelsOf(box, clBlue), text);
  EXPECT_TRUE(ScreenPixelsOf(box, clBlack).empty());

  InjectMouseMove(OnForm(200, 200));
  box->SetEfCaption(true);
  InjectMouseMove(OnForm(50, 25));
  Pump();
  skintest::TPixels outline = skintest::Moved(text, -1, -1);
  outline.merge(skintest::Moved(text, 1, 1));
  for (const auto& p : text) outline.erase(p);
  EXPECT_EQ(ScreenPixelsOf(box, clBlack), text);
  EXPECT_EQ(ScreenPixelsOf(box, clBlue), outline);
}

}  // namespace
