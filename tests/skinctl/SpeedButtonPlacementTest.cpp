// The shaped speed button's glyph and caption placement when its margin or
// spacing is -1 (the free room shared out), and its flat hover edge after a
// click and after an enable change, judged by where the pointer is then.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "skinctl/GlyphLayout.h"
#include "skinctl/RegionSpeedButton.h"
#include "tests/platform/ui/WindowFixture.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

// Glyph 10 x 8 and text 14 x 12 in an 80 x 30 box: along the axis 80 (or
// 30) of room, 56 (or 10) of it free.
TEST(SpeedButtonPlacementTest, MarginAndSpacingOfMinusOneShareOutTheFreeRoom) {
  struct Case {
    TButtonLayout layout;
    TRect box;
    int spacing, margin;
    int glyphAt, textAt;  // along the layout's axis
  } cases[] = {
      // Both -1: margin = spacing = 56 div 3 = 18.
      {blGlyphLeft, {0, 0, 80, 30}, -1, -1, 18, 18 + 10 + 18},
      {blGlyphRight, {0, 0, 80, 30}, -1, -1, 80 - 18 - 10, 80 - 18 - 10 - 18 - 14},
      // Margin -1 alone: 80 div 2 - (10 + 4 + 14) div 2 = 26, the group centred.
      {blGlyphLeft, {0, 0, 80, 30}, 4, -1, 26, 26 + 10 + 4},
      {blGlyphRight, {0, 0, 80, 30}, 4, -1, 80 - 26 - 10, 80 - 26 - 10 - 4 - 14},
      // Spacing -1 alone: (80 - 5 - 10) div 2 - 14 div 2 = 25.
      {blGlyphLeft, {0, 0, 80, 30}, -1, 5, 5, 5 + 10 + 25},
      {blGlyphRight, {0, 0, 80, 30}, -1, 5, 80 - 5 - 10, 80 - 5 - 10 - 25 - 14},
      // Neither: the margin and spacing as given.
      {blGlyphLeft, {0, 0, 80, 30}, 3, 2, 2, 2 + 10 + 3},
      // Top and bottom on heights: (30 - 8 - 12) div 3 = 3.
      {blGlyphTop, {0, 0, 80, 30}, -1, -1, 3, 3 + 8 + 3},
      {blGlyphBottom, {0, 0, 80, 30}, -1, -1, 30 - 3 - 8, 30 - 3 - 8 - 3 - 12},
      // A box too small: (20 - 10 - 14) div 3 truncates to -1, not -2.
      {blGlyphLeft, {0, 0, 20, 30}, -1, -1, -1, -1 + 10 - 1},
      // The box's top-left moves everything.
      {blGlyphLeft, {7, 3, 87, 33}, -1, -1, 7 + 18, 7 + 18 + 10 + 18},
      {blGlyphTop, {7, 3, 87, 33}, -1, -1, 3 + 3, 3 + 3 + 8 + 3},
  };
  for (const Case& c : cases) {
    const TGlyphPlaces p = PlaceGlyphAndCaption(c.layout, c.box, 10, 8, 14, 12, c.spacing, c.margin);
    const bool sideways = c.layout == blGlyphLeft || c.layout == blGlyphRight;
    // Across the axis each is centred on its own: 30 div 2 - 8 div 2, 30 div 2 - 12 div 2
    // (80 div 2 - 10 div 2, 80 div 2 - 14 div 2 on top and bottom).
    const int glyphAcross = sideways ? c.box.Top + 11 : c.box.Left + 35;
    const int textAcross = sideways ? c.box.Top + 9 : c.box.Left + 33;
    const auto got = sideways ? std::tuple(p.GlyphX, p.TextX, p.GlyphY, p.TextY)
                              : std::tuple(p.GlyphY, p.TextY, p.GlyphX, p.TextX);
    EXPECT_EQ(got, std::tuple(c.glyphAt, c.textAt, glyphAcross, textAcross))
        << "layout " << int(c.layout) << " box width " << c.box.Width() << " spacing " << c.spacing << " margin "
        << c.margin;
  }
}

// Without a caption (or a glyph) there is nothing to space: spacing -1 is
// 0 and the margin -1 centres what there is.
TEST(SpeedButtonPlacementTest, WithoutACaptionTheGlyphAloneIsCentred) {
  const TGlyphPlaces glyphOnly = PlaceGlyphAndCaption(blGlyphLeft, {0, 0, 80, 30}, 10, 8, 0, 0, -1, -1);
  EXPECT_EQ(glyphOnly.GlyphX, 80 / 2 - 10 / 2);
  const TGlyphPlaces textOnly = PlaceGlyphAndCaption(blGlyphLeft, {0, 0, 80, 30}, 0, 0, 14, 12, 4, -1);
  EXPECT_EQ(textOnly.TextX, 80 / 2 - 14 / 2);
}

class SpeedButtonOnScreenTest : public ControlFixture {
 protected:
  // A shaped button: the mask all black, so the shape is the whole w x h,
  // or a disc in it.
  TepRegionSpeedButton* Button(int w, int h, bool disc = false) {
    auto* b = new TepRegionSpeedButton(form);
    b->SetParent(form);
    auto mask = skintest::Solid(w, h, disc ? clWhite : clBlack);
    if (disc) {
      mask->Canvas()->Brush()->SetColor(clBlack);
      mask->Canvas()->Pen()->SetColor(clBlack);
      mask->Canvas()->Ellipse(0, 0, w, h);
    }
    b->SetMask(mask.get());
    b->SetLeft(40);
    b->SetTop(40);
    return b;
  }
  // The columns of the button (left to right) where a pixel that is(pixel)
  // shows, its edges left out.
  template <class Test>
  std::vector<int> ColumnsWhere(TControl* b, Test is) {
    const TPoint o = b->ClientToScreen({0, 0});
    std::vector<int> columns;
    for (int x = 3; x < b->Width() - 3; ++x)
      for (int y = 3; y < b->Height() - 3; ++y)
        if (is(ScreenPixel(o.X + x, o.Y + y))) {
          columns.push_back(x);
          break;
        }
    return columns;
  }
  std::vector<COLORREF> Picture(TControl* b) {
    const TPoint o = b->ClientToScreen({-2, -2});
    std::vector<COLORREF> pixels;
    for (int y = 0; y < b->Height() + 4; ++y)
      for (int x = 0; x < b->Width() + 4; ++x) pixels.push_back(ScreenPixel(o.X + x, o.Y + y));
    return pixels;
  }
};

// An 80-wide button, a 10-wide glyph and both -1: the free room is shared in
// three, so the glyph starts a third of it in and the caption as far after it.
TEST_F(SpeedButtonOnScreenTest, BothMinusOneLeavesEqualRoomBeforeBetweenAndAfter) {
  auto* b = Button(80, 30);
  b->SetGlyph(skintest::Glyph(10, 8, clBlue).get());
  b->SetCaption("Go");
  b->SetSpacing(-1);
  b->Font()->SetColor(clBlack);
  form->Show();
  Pump();
  b->Canvas()->Font()->Assign(b->Font());
  const int captionWidth = b->Canvas()->TextWidth("Go");
  const int third = (80 - 10 - captionWidth) / 3;
  const COLORREF blue = RGB(0, 0, 255), face = ColorToRGB(clBtnFace);
  const std::vector<int> glyph = ColumnsWhere(b, [&](COLORREF c) { return c == blue; });
  ASSERT_EQ(glyph.size(), 10u);
  EXPECT_EQ(glyph.front(), third);
  // The letters, smoothed at their edges: whatever is neither face nor glyph.
  const std::vector<int> caption = ColumnsWhere(b, [&](COLORREF c) { return c != blue && c != face; });
  ASSERT_FALSE(caption.empty());
  // The letters' ink begins at most a pixel or two inside their box.
  EXPECT_GE(caption.front(), third + 10 + third);
  EXPECT_LE(caption.front(), third + 10 + third + 2);
  EXPECT_LE(caption.back(), 80 - third);
}

// A flat button has its edge while the pointer is over it: still there after
// a click that leaves the pointer on it, and after an enable change, by
// where the pointer is now, not by the last enter or leave.
TEST_F(SpeedButtonOnScreenTest, AFlatButtonsHoverEdgeFollowsThePointerAfterAClickAndAnEnableChange) {
  // A disc: its edge lies just outside its face, where it shows.
  auto* b = Button(30, 30, true);
  b->SetFlat(true);
  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  form->Show();
  Pump();
  const std::vector<COLORREF> plain = Picture(b);
  const TPoint on = b->ClientToScreen({15, 15}), off = b->ClientToScreen({15, 80});
  InjectMouseMove(on);
  Pump();
  const std::vector<COLORREF> hovered = Picture(b);
  ASSERT_TRUE(hovered != plain);

  // Disabled, the button takes no note of the pointer; enabled again, it
  // looks where the pointer is.
  auto enableWithPointerAt = [&](TPoint where) {
    b->SetEnabled(false);
    InjectMouseMove(where);
    Pump();
    b->SetEnabled(true);
    Pump();
  };
  enableWithPointerAt(off);
  EXPECT_FALSE(b->MouseInside());
  EXPECT_TRUE(Picture(b) == plain) << "no hover edge with the pointer away";
  enableWithPointerAt(on);
  EXPECT_TRUE(b->MouseInside());
  EXPECT_TRUE(Picture(b) == hovered) << "the hover edge with the pointer on it";

  InjectClick(on);
  Pump();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(b->MouseInside());
  EXPECT_TRUE(Picture(b) == hovered) << "the hover edge after a click";
}

}  // namespace
