// The picture check box and radio buttons: the frame of the state, the
// toggle on a release over the box, and radio groups per parent.
#include <gtest/gtest.h>

#include "platform/ui/Panel.h"
#include "skinctl/BmpCheckBox.h"
#include "skinctl/BmpRadioButton.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

// Two 16 x 16 frames: lime (checked) and red (unchecked), keyed fuchsia.
std::unique_ptr<TBitmap> CheckStrip() {
  auto strip = skintest::Solid(32, 16, clLime);
  strip->Canvas()->Brush()->SetColor(clRed);
  strip->Canvas()->FillRect({16, 0, 32, 16});
  strip->Canvas()->SetPixel(0, 15, clFuchsia);
  strip->Canvas()->SetPixel(16, 15, clFuchsia);
  return strip;
}

class BmpCheckBoxTest : public SkinControlFixture {
 protected:
  template <class T>
  T* Box(TWinControl* parent, TRect r) {
    auto* b = new T(form);
    b->SetBoundsRect(r);
    b->SetCheckGlyph(CheckStrip().get());
    b->SetParent(parent);
    return b;
  }
};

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

TEST_F(BmpCheckBoxTest, ARadioButtonUnchecksItsGroupOnItsParentOnly) {
  auto* other = new TPanel(form);
  other->SetBounds(200, 0, 150, 100);
  other->SetParent(form);
  auto* a = Box<TepBMPRadioButton>(form, {10, 10, 110, 40});
  auto* b = Box<TepBMPRadioButton>(form, {10, 50, 110, 80});
  auto* c = Box<TepBMPRadioButton>(other, {10, 10, 110, 40});
  for (auto* r : {a, b, c}) r->SetGroupIndex(3);
  b->SetChecked(true);
  c->SetChecked(true);
  form->Show();
  Pump();
  InjectClick(OnForm(50, 25));
  EXPECT_TRUE(a->Checked());
  EXPECT_FALSE(b->Checked());
  EXPECT_TRUE(c->Checked());
  InjectClick(OnForm(50, 25));  // a radio button stays checked
  EXPECT_TRUE(a->Checked());
  EXPECT_EQ(ScreenPixel(10 + 1 + 8, 50 + 15), COLORREF(clRed));
}

}  // namespace
