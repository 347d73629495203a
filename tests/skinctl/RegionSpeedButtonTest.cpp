// The shaped speed button: presses only inside its shape, one button of a
// group down at a time, AllowAllUp, the engraved disabled glyph, the caption's
// accelerator, double clicks, and a button without a shape.
#include <gtest/gtest.h>

#include <algorithm>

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

  // New system colours: the engraving is made again in them.
  const int shadow = COLOR_BTNSHADOW;
  const COLORREF plum = RGB(120, 40, 90);
  const SysColourRestore restore(shadow);
  ASSERT_TRUE(SetSysColors(1, &shadow, &plum));
  Pump();
  EXPECT_EQ(ScreenPixel(at.X, at.Y), plum);
}

TEST_F(RegionSpeedButtonTest, TheCaptionsAcceleratorClicksAndOnlyAButtonHeldDownReportsADoubleClick) {
  auto* grouped = Button("A", 20, 1);
  auto* single = Button("B", 60, 0);
  grouped->SetCaption("&Go");
  for (auto* b : {grouped, single})
    b->OnDblClick = [this, b](TObject*) { log.push_back("double " + b->Name()); };
  form->Show();
  form->SetFocus();
  Pump();
  auto alt = [](char key) {
    InjectKey(VK_MENU, true);
    InjectKeyPress(WORD(key), std::string(1, char(key - 'A' + 'a')));
    InjectKey(VK_MENU, false);
    Pump();
  };
  alt('G');
  alt('X');
  grouped->SetEnabled(false);
  alt('G');  // disabled: nothing
  grouped->SetEnabled(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"click A"}));

  InjectDoubleClick(single->ClientToScreen({15, 15}));
  InjectDoubleClick(grouped->ClientToScreen({15, 15}));  // the first click puts it down
  Pump();
  const std::vector<std::string> got = Take();
  EXPECT_EQ(std::count(got.begin(), got.end(), "double B"), 0);
  EXPECT_EQ(std::count(got.begin(), got.end(), "double A"), 1);
  EXPECT_TRUE(grouped->Down());
}

TEST_F(RegionSpeedButtonTest, WithoutAShapeItPaintsAPushButtonFrameAndItsCaptionLines) {
  auto* b = new TepRegionSpeedButton(form);
  b->SetParent(form);
  b->SetBounds(20, 20, 60, 44);
  b->SetGroupIndex(1);
  b->SetCaption("Ab\nCd");
  form->Show();
  Pump();
  // The frame of a raised push button of the same size, drawn apart.
  auto frame = skintest::Solid(60, 44, clWhite);
  TRect r{0, 0, 60, 44};
  DrawFrameControl(frame->Canvas()->Handle(), &r, DFC_BUTTON, DFCS_BUTTONPUSH);
  const TPoint origin = b->ClientToScreen({0, 0});
  for (TPoint p : {TPoint{0, 0}, TPoint{59, 43}, TPoint{1, 1}, TPoint{58, 42}})
    EXPECT_EQ(ScreenPixel(origin.X + p.X, origin.Y + p.Y), COLORREF(frame->Canvas()->Pixel(p.X, p.Y)))
        << p.X << "," << p.Y;
  EXPECT_NE(ScreenPixel(origin.X, origin.Y), RGB(255, 255, 255));  // the form does not show through

  // Two caption lines, one above the other: the text spans more than a line.
  int top = 44, bottom = -1;
  for (int y = 3; y < 41; ++y)
    for (int x = 3; x < 57; ++x)
      if (ScreenPixel(origin.X + x, origin.Y + y) != ColorToRGB(clBtnFace)) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  b->Canvas()->Font()->Assign(b->Font());
  EXPECT_GT(bottom - top, b->Canvas()->TextHeight("Ab"));

  // Held down: the face shows the pattern of button face and highlight.
  b->SetDown(true);
  Pump();
  const COLORREF left = ScreenPixel(origin.X + 5, origin.Y + 5), right = ScreenPixel(origin.X + 6, origin.Y + 5);
  EXPECT_NE(left, right);
  for (COLORREF c : {left, right}) EXPECT_TRUE(c == ColorToRGB(clBtnFace) || c == ColorToRGB(clBtnHighlight)) << c;
}

}  // namespace
