// The layout of a glyph beside a caption: centred as a group or a margin
// from one edge, and a margin or spacing of -1 sharing out the free room.
#include <gtest/gtest.h>

#include <tuple>

#include "skinctl/GlyphLayout.h"

namespace {

TEST(GlyphLayoutTest, CentredAsAGroupOrAMarginFromOneEdge) {
  const TRect r{0, 0, 100, 40};
  struct Case {
    TButtonLayout layout;
    int margin;
    TGlyphPlaces places;  // text x, text y, glyph x, glyph y
  } cases[] = {
      // Group of 16 + 4 + 30 = 50 centred on x = 50; glyph 16 x 16, text 30 x 10.
      {blGlyphLeft, -1, {50 + 25 - 30, 15, 25, 12}},
      {blGlyphRight, -1, {25, 15, 50 + 25 - 16, 12}},
      {blGlyphLeft, 0, {20, 15, 0, 12}},
      {blGlyphRight, 0, {100 - 16 - 4 - 30, 15, 84, 12}},
      {blGlyphTop, -1, {35, 20 + 15 - 10, 42, 20 - 15}},
      {blGlyphTop, 0, {35, 20, 42, 0}},
      {blGlyphBottom, 0, {35, 40 - 16 - 4 - 10, 42, 24}},
  };
  for (const Case& c : cases) {
    const TGlyphPlaces p = CalcLCoord(c.layout, r, 16, 16, 30, 10, 4, c.margin);
    EXPECT_EQ(std::tuple(p.TextX, p.TextY, p.GlyphX, p.GlyphY),
              std::tuple(c.places.TextX, c.places.TextY, c.places.GlyphX, c.places.GlyphY))
        << int(c.layout) << " margin " << c.margin;
  }
}

// Glyph 10 x 8 and text 14 x 12 in an 80 x 30 box: along the axis 80 (or
// 30) of room, 56 (or 10) of it free.
TEST(GlyphLayoutTest, MarginAndSpacingOfMinusOneShareOutTheFreeRoom) {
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

// Each half truncates on its own before the subtraction; halving the
// difference instead lands a pixel short when the room is even and the
// part taken from it odd.
TEST(GlyphLayoutTest, EachHalfOfTheFreeRoomTruncatesOnItsOwn) {
  // Margin -1 alone, spacing 5: 80 div 2 - (10 + 5 + 14) div 2 = 40 - 14 = 26.
  const TGlyphPlaces group = PlaceGlyphAndCaption(blGlyphLeft, {0, 0, 80, 30}, 10, 8, 14, 12, 5, -1);
  EXPECT_EQ(std::tuple(group.GlyphX, group.TextX), std::tuple(26, 26 + 10 + 5));
  // Spacing -1 alone, margin 6, a caption 13 wide:
  // (80 - 6 - 10) div 2 - 13 div 2 = 32 - 6 = 26.
  const TGlyphPlaces spaced = PlaceGlyphAndCaption(blGlyphLeft, {0, 0, 80, 30}, 10, 8, 13, 12, -1, 6);
  EXPECT_EQ(std::tuple(spaced.GlyphX, spaced.TextX), std::tuple(6, 6 + 10 + 26));
}

// Without a caption (or a glyph) there is nothing to space: spacing -1 is
// 0 and the margin -1 centres what there is.
TEST(GlyphLayoutTest, WithoutACaptionTheGlyphAloneIsCentred) {
  const TGlyphPlaces glyphOnly = PlaceGlyphAndCaption(blGlyphLeft, {0, 0, 80, 30}, 10, 8, 0, 0, -1, -1);
  EXPECT_EQ(glyphOnly.GlyphX, 80 / 2 - 10 / 2);
  const TGlyphPlaces textOnly = PlaceGlyphAndCaption(blGlyphLeft, {0, 0, 80, 30}, 0, 0, 14, 12, 4, -1);
  EXPECT_EQ(textOnly.TextX, 80 / 2 - 14 / 2);
}

}  // namespace
