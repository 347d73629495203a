// The pixel rules of lines and shapes, each pinned by a small picture: right
// and bottom edges excluded, the last point of a line left out, arcs counter-
// clockwise, pen modes, styles and widths.
#include "platform/gfx/Gdi.h"
#include "tests/platform/gfx/PixelTest.h"

using pixeltest::FromArt;
using pixeltest::MakeBitmap;
using pixeltest::Matches;

namespace {

// The black pen draws the '#' pixels and the red brush the 'r' fills in every shape below.
std::unique_ptr<TBitmap> Canvas(int w, int h) {
  auto bmp = MakeBitmap(w, h);
  bmp->Canvas()->Pen()->SetColor(clBlack);
  bmp->Canvas()->Brush()->SetColor(clRed);
  return bmp;
}

}  // namespace

TEST(Lines, LeaveOutTheLastPoint) {
  struct Case {
    const char* name;
    TPoint from, to;
    std::vector<std::string> art;
  };
  const Case cases[] = {
      {"right", {0, 0}, {4, 0}, {"####.", ".....", "....."}},
      {"left", {4, 2}, {0, 2}, {".....", ".....", ".####"}},
      {"down", {1, 0}, {1, 3}, {".#...", ".#...", ".#..."}},
      {"diagonal", {0, 0}, {3, 3}, {"#....", ".#...", "..#.."}},
      {"shallow", {0, 0}, {4, 2}, {"##...", "..##.", "....."}},
      {"point", {2, 1}, {2, 1}, {".....", ".....", "....."}},
  };
  for (const Case& c : cases) {
    auto bmp = Canvas(5, 3);
    bmp->Canvas()->MoveTo(c.from.X, c.from.Y);
    bmp->Canvas()->LineTo(c.to.X, c.to.Y);
    EXPECT_TRUE(Matches(*bmp, c.art, std::string("line_") + c.name));
    // The pen ends at the target point even though that point is not drawn. For "shallow", (0, 0)
    // to (4, 2), the drawn pixels are (0, 0), (1, 0), (2, 1) and (3, 1).
    EXPECT_EQ(bmp->Canvas()->PenPos(), c.to);
  }
}

TEST(Lines, PolylineJoinsSegmentsWithoutDoublingCorners) {
  auto bmp = Canvas(4, 4);
  // An inverting pen would undo any pixel drawn twice.
  bmp->Canvas()->Pen()->SetMode(pmNot);
  // Each segment leaves out its last point, which is where the next segment starts. So each corner
  // is drawn once, including (0, 0), which the closing segment leaves out. pmNot turns white to
  // black once.
  bmp->Canvas()->Polyline({{0, 0}, {3, 0}, {3, 3}, {0, 3}, {0, 0}});
  EXPECT_TRUE(Matches(*bmp, {"####", "#..#", "#..#", "####"}, "polyline_not"));
  // Drawing the same outline again inverts each pixel back to white.
  bmp->Canvas()->Polyline({{0, 0}, {3, 0}, {3, 3}, {0, 3}, {0, 0}});
  EXPECT_TRUE(Matches(*bmp, {"....", "....", "....", "...."}, "polyline_not_twice"));
}

TEST(Lines, XorPenAndStyledPens) {
  auto bmp = FromArt({"rrrrrrrrrrrrrrrrrrrrrrrrrr"});
  bmp->Canvas()->Pen()->SetMode(pmXor);
  bmp->Canvas()->Pen()->SetColor(clYellow);  // red xor yellow is lime
  bmp->Canvas()->MoveTo(0, 0);
  bmp->Canvas()->LineTo(2, 0);
  EXPECT_TRUE(Matches(*bmp, {"ggrrrrrrrrrrrrrrrrrrrrrrrr"}, "xor_pen"));

  auto dashed = Canvas(26, 1);
  dashed->Canvas()->Pen()->SetStyle(psDash);
  dashed->Canvas()->Brush()->SetStyle(bsClear);  // gaps show what is below
  dashed->Canvas()->MoveTo(0, 0);
  dashed->Canvas()->LineTo(26, 0);
  // The dash draws 18 pixels on and 6 off, so 26 pixels end with two more on.
  EXPECT_TRUE(Matches(*dashed, {"##################......##"}, "dash_pen"));

  auto dotted = Canvas(8, 1);
  dotted->Canvas()->Pen()->SetStyle(psDot);
  dotted->Canvas()->Brush()->SetColor(clBlue);  // an opaque brush paints the gaps
  dotted->Canvas()->MoveTo(0, 0);
  dotted->Canvas()->LineTo(8, 0);
  // The dot pattern is 3 on, 3 off, and here the gaps take blue.
  EXPECT_TRUE(Matches(*dotted, {"###bbb##"}, "dot_pen_opaque"));
}

TEST(Shapes, RectangleExcludesRightAndBottomAndNullPenFillsOneLess) {
  auto bmp = Canvas(6, 5);
  // The rectangle (0, 0, 5, 4) covers columns 0 to 4 and rows 0 to 3. Column 5 and row 4 stay
  // white.
  bmp->Canvas()->Rectangle(0, 0, 5, 4);
  EXPECT_TRUE(Matches(*bmp, {"#####.", "#rrr#.", "#rrr#.", "#####.", "......"}, "rectangle"));

  auto bare = Canvas(4, 3);
  bare->Canvas()->Pen()->SetStyle(psClear);
  // Without a pen the fill loses one more pixel at the right and bottom: 4 x 3 gives 3 x 2.
  bare->Canvas()->Rectangle(0, 0, 4, 3);
  EXPECT_TRUE(Matches(*bare, {"rrr.", "rrr.", "...."}, "rectangle_null_pen"));

  auto wide = Canvas(6, 6);
  wide->Canvas()->Pen()->SetWidth(2);
  // A 2-pixel pen puts both of its rows inside the bounds, leaving a 2 x 2 fill.
  wide->Canvas()->Rectangle(0, 0, 6, 6);
  EXPECT_TRUE(Matches(*wide, {"######", "######", "##rr##", "##rr##", "######", "######"},
                      "rectangle_wide_pen"));
}

TEST(Shapes, EllipseAndRoundRectOutlineTheirRegionShape) {
  auto bmp = Canvas(7, 7);
  bmp->Canvas()->Ellipse(0, 0, 6, 6);
  EXPECT_TRUE(Matches(*bmp, {".####..", "#rrrr#.", "#rrrr#.", "#rrrr#.", "#rrrr#.", ".####..",
                             "......."},
                      "ellipse"));
  auto round = Canvas(7, 6);
  round->Canvas()->RoundRect(0, 0, 7, 5, 4, 4);
  EXPECT_TRUE(Matches(*round, {".#####.", "#rrrrr#", "#rrrrr#", "#rrrrr#", ".#####.", "......."},
                      "round_rect"));
}

TEST(Shapes, ArcRunsCounterClockwiseFromStartToEnd) {
  // From the right (3 o'clock) counter-clockwise to the top: the upper-right
  // quarter. Swapping the rays draws the other three quarters.
  auto bmp = Canvas(7, 7);
  // The start ray runs from the centre through (7, 3), at 3 o'clock, and the end ray through (3,
  // 0), at the top. Going counter-clockwise between them draws the upper-right quarter.
  bmp->Canvas()->Arc(0, 0, 7, 7, 7, 3, 3, 0);
  EXPECT_TRUE(Matches(*bmp, {"...##..", ".....#.", "......#", ".......", ".......", ".......",
                             "......."},
                      "arc_quarter"));
  auto rest = Canvas(7, 7);
  rest->Canvas()->Arc(0, 0, 7, 7, 3, 0, 7, 3);
  EXPECT_TRUE(Matches(*rest, {"..#....", ".#.....", "#......", "#.....#", "#.....#", ".#...#.",
                              "..###.."},
                      "arc_rest"));
}

TEST(Shapes, PolygonFillsByTheAlternateRule) {
  auto bmp = Canvas(6, 6);
  bmp->Canvas()->Pen()->SetStyle(psClear);
  // A square with a square hole (drawn as one outline through a slit).
  bmp->Canvas()->Polygon({{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}, {2, 2}, {2, 4}, {4, 4}, {4, 2},
                          {2, 2}});
  EXPECT_TRUE(Matches(*bmp, {"rrrrrr", "rrrrrr", "rr..rr", "rr..rr", "rrrrrr", "rrrrrr"},
                      "polygon_alternate"));
}

TEST(Frames, FrameRectFocusRectAndEdges) {
  auto bmp = Canvas(4, 3);
  bmp->Canvas()->Brush()->SetColor(clBlue);
  // FrameRect draws a one-pixel border in the brush colour, not the pen colour.
  bmp->Canvas()->FrameRect(Rect(0, 0, 4, 3));
  EXPECT_TRUE(Matches(*bmp, {"bbbb", "b..b", "bbbb"}, "frame_rect"));

  auto focus = Canvas(5, 3);
  focus->Canvas()->DrawFocusRect(Rect(0, 0, 5, 3));
  EXPECT_TRUE(Matches(*focus, {"#.#.#", ".....", "#.#.#"}, "focus_rect"));
  // The focus rectangle inverts every other pixel, so a second identical call restores white.
  focus->Canvas()->DrawFocusRect(Rect(0, 0, 5, 3));
  EXPECT_TRUE(Matches(*focus, {".....", ".....", "....."}, "focus_rect_twice"));

  pixeltest::Legend legend = pixeltest::DefaultLegend();
  legend['h'] = clBtnHighlight;  // white in the scheme: listed after '.'
  legend['s'] = clBtnShadow;
  legend['d'] = cl3DDkShadow;
  legend['l'] = cl3DLight;
  legend['f'] = clBtnFace;
  // Once '.' is dropped, white pixels of the edge picture are named by 'h' alone.
  legend.erase('.');
  auto edge = MakeBitmap(5, 4, pf32bit, clRed);
  TRect r = Rect(0, 0, 5, 4);
  DrawEdge(edge->Canvas()->Handle(), &r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
  EXPECT_TRUE(Matches(*edge, {"lllld", "lhhsd", "lsssd", "ddddd"}, "edge_raised", legend));
  // BF_ADJUST shrinks the rectangle by the 2-pixel edge on each side: 5 x 4 becomes (2, 2, 3, 2),
  // which has no height left.
  EXPECT_EQ(r, Rect(2, 2, 3, 2));
}

// A canvas that lives on (a bitmap's) keeps its pen and brush selected; one
// in a system colour must be made again once the scheme changed.
TEST(Colours, ALivingCanvasDrawsSystemColoursInTheSchemeOfTheMoment) {
  const int face = COLOR_BTNFACE;
  const SysColourRestore restore(face);
  const COLORREF classic = GetSysColor(face), green = RGB(0, 200, 0);
  auto bmp = MakeBitmap(4, 2);
  TCanvas* c = bmp->Canvas();
  c->Brush()->SetColor(clBtnFace);
  c->Pen()->SetColor(clBtnFace);
  // draw fills row 0 with the brush and draws row 1 with the pen, so each can be checked at its
  // own row.
  auto draw = [&] {
    c->FillRect({0, 0, 4, 1});
    c->MoveTo(0, 1);
    c->LineTo(4, 1);
  };
  draw();
  ASSERT_EQ(COLORREF(c->Pixel(1, 0)), classic);
  ASSERT_EQ(COLORREF(c->Pixel(1, 1)), classic);

  // The pen and brush stay selected in the living canvas across the scheme change. Both rows must
  // still come out in the new green.
  ASSERT_TRUE(SetSchemeColors(1, &face, &green));
  draw();
  EXPECT_EQ(COLORREF(c->Pixel(1, 0)), green) << "brush";
  EXPECT_EQ(COLORREF(c->Pixel(1, 1)), green) << "pen";
}
