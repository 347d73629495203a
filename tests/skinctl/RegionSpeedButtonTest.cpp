// The shaped speed button: presses only inside its shape, one button of a
// group down at a time, AllowAllUp, the engraved disabled glyph, the caption's
// accelerator, double clicks, a button without a shape, the published glyph
// position and the one held-down pattern the buttons share; on screen, the
// image, pattern and edge of each state, the room a margin and spacing of -1
// share out, and the flat hover edge after a click and after an enable
// change, judged by where the pointer is then.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Properties.h"
#include "skinctl/RegionSpeedButton.h"
#include "tests/platform/ui/WindowFixture.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

std::unique_ptr<TBitmap> DiscMask() {
  auto mask = skintest::Solid(30, 30, clWhite);
  mask->Canvas()->Brush()->SetColor(clBlack);
  mask->Canvas()->Pen()->SetColor(clBlack);
  mask->Canvas()->Ellipse(0, 0, 30, 30);
  return mask;
}

// An 8 x 8 white glyph keyed in fuchsia with a black 2 x 2 dot at (3, 3).
std::unique_ptr<TBitmap> DotGlyph() {
  auto glyph = skintest::Solid(8, 8, clWhite);
  glyph->Canvas()->SetPixel(0, 7, clFuchsia);
  glyph->Canvas()->Brush()->SetColor(clBlack);
  glyph->Canvas()->FillRect({3, 3, 5, 5});
  return glyph;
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

// Disabling ends a press: the release clicks nothing, and enabled again the
// button clicks as before.
TEST_F(RegionSpeedButtonTest, APressEndedByDisablingClicksNothingOnItsRelease) {
  auto* a = Button("A", 20, 0);
  form->Show();
  Pump();
  const TPoint at = a->ClientToScreen({15, 15});
  InjectMouseButton(TPointerButton::Left, true, at);
  a->SetEnabled(false);
  InjectMouseButton(TPointerButton::Left, false, at);
  EXPECT_TRUE(Take().empty());
  a->SetEnabled(true);
  Click(a);
  EXPECT_EQ(Take(), (std::vector<std::string>{"click A"}));
}

TEST_F(RegionSpeedButtonTest, ADisabledOneImageButtonShowsItsGlyphEngraved) {
  auto* b = Button("A", 20, 0);
  b->SetGlyph(DotGlyph().get());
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

// Trailing blanks and line breaks are left out before the caption is
// measured and centred: it looks as the caption without them.
TEST_F(RegionSpeedButtonTest, TheCaptionIsCentredWithoutItsTrailingBlanks) {
  TepRegionSpeedButton* buttons[2];
  const char* captions[] = {"Ab", "Ab    \n \n"};
  for (int i = 0; i < 2; ++i) {
    buttons[i] = new TepRegionSpeedButton(form);
    buttons[i]->SetParent(form);
    buttons[i]->SetBounds(10 + 70 * i, 10, 60, 44);
    buttons[i]->SetCaption(captions[i]);
  }
  form->Show();
  Pump();
  const TPoint plain = buttons[0]->ClientToScreen({0, 0}), blank = buttons[1]->ClientToScreen({0, 0});
  int differing = 0;
  for (int y = 0; y < 44; ++y)
    for (int x = 0; x < 60; ++x)
      differing += ScreenPixel(plain.X + x, plain.Y + y) != ScreenPixel(blank.X + x, blank.Y + y);
  EXPECT_EQ(differing, 0);
}

// The glyph and caption are laid out in the box from the glyph position to
// the lower-right corner: an 8 x 8 glyph in a 30 x 30 button at (10, 4) is
// centred in 20 x 26, at (16, 13).
TEST_F(RegionSpeedButtonTest, ThePublishedGlyphPositionMovesTheLayoutBox) {
  auto* b = Button("A", 20, 0);
  b->SetGlyph(DotGlyph().get());
  EXPECT_EQ(GetOrdProp(b, "GlyphPosX"), 0);
  EXPECT_EQ(GetOrdProp(b, "GlyphPosY"), 0);
  SetOrdProp(b, "GlyphPosX", 10);
  SetOrdProp(b, "GlyphPosY", 4);
  EXPECT_EQ(b->GlyphPosX(), 10);
  EXPECT_EQ(GetOrdProp(b, "GlyphPosY"), 4);
  form->Show();
  Pump();
  const TPoint moved = b->ClientToScreen({16 + 3, 13 + 3});
  const TPoint centred = b->ClientToScreen({11 + 3, 11 + 3});
  EXPECT_EQ(ScreenPixel(moved.X, moved.Y), RGB(0, 0, 0));
  EXPECT_NE(ScreenPixel(centred.X, centred.Y), RGB(0, 0, 0));
}

// Beside the glyph (layouts left and right) the caption has the box's whole
// height: a glyph almost as tall as the button leaves it whole, on the side
// the layout names.
TEST_F(RegionSpeedButtonTest, ASidewaysLayoutPutsTheWholeCaptionBesideATallGlyph) {
  auto tallGlyph = skintest::Solid(8, 30, clWhite);
  tallGlyph->Canvas()->SetPixel(0, 29, clFuchsia);
  for (TButtonLayout layout : {blGlyphLeft, blGlyphRight}) {
    SCOPED_TRACE(int(layout));
    auto* b = new TepRegionSpeedButton(form);
    b->SetParent(form);
    b->SetBounds(20, 20, 80, 44);
    b->SetGlyph(tallGlyph.get());
    b->SetLayout(layout);
    b->SetParentFont(false);
    b->Font()->SetQuality(fqNonAntialiased);
    b->Font()->SetColor(clBlack);
    b->SetCaption("Ab");
    form->Show();
    Pump();
    // Inside the push button's frame: the glyph's white and the caption's black.
    int whiteLeft = 80, whiteRight = -1, blackLeft = 80, blackRight = -1;
    size_t black = 0;
    const TPoint origin = b->ClientToScreen({0, 0});
    for (int y = 3; y < 41; ++y)
      for (int x = 3; x < 77; ++x) {
        const COLORREF c = ScreenPixel(origin.X + x, origin.Y + y);
        if (c == RGB(255, 255, 255)) whiteLeft = std::min(whiteLeft, x), whiteRight = std::max(whiteRight, x);
        if (c == RGB(0, 0, 0)) blackLeft = std::min(blackLeft, x), blackRight = std::max(blackRight, x), ++black;
      }
    EXPECT_EQ(black, skintest::TextPixels(b->Font(), "Ab", 0, 0, 40, 40).size());
    if (layout == blGlyphLeft)
      EXPECT_GT(blackLeft, whiteRight);
    else
      EXPECT_LT(blackRight, whiteLeft);
    delete b;
  }
}

// One pattern serves every held-down button: made at the first paint that
// needs it, kept while any button lives, freed with the last, and made again
// in new system colours.
TEST_F(RegionSpeedButtonTest, HeldDownButtonsShareOnePatternThatGoesWithTheLast) {
  auto* a = Button("A", 20, 1);
  auto* b = Button("B", 60, 2);
  EXPECT_EQ(TepRegionSpeedButton::SharedDownPattern(), nullptr);
  form->Show();
  Pump();
  EXPECT_EQ(TepRegionSpeedButton::SharedDownPattern(), nullptr);  // nobody is held down
  a->SetDown(true);
  b->SetDown(true);
  Pump();
  const TBitmap* shared = TepRegionSpeedButton::SharedDownPattern();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->Width(), 8);
  delete a;
  b->Invalidate();
  Pump();
  EXPECT_EQ(TepRegionSpeedButton::SharedDownPattern(), shared);

  const int highlight = COLOR_BTNHIGHLIGHT;
  const COLORREF plum = RGB(120, 40, 90);
  const SysColourRestore restore(highlight);
  ASSERT_TRUE(SetSysColors(1, &highlight, &plum));
  Pump();
  const TPoint at = b->ClientToScreen({15, 15});
  const COLORREF here = ScreenPixel(at.X, at.Y), next = ScreenPixel(at.X + 1, at.Y);
  EXPECT_TRUE(here == plum || next == plum) << here << " " << next;
  EXPECT_TRUE(here == ColorToRGB(clBtnFace) || next == ColorToRGB(clBtnFace)) << here << " " << next;

  delete b;
  EXPECT_EQ(TepRegionSpeedButton::SharedDownPattern(), nullptr);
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
  COLORREF At(TControl* b, int x, int y) {
    const TPoint p = b->ClientToScreen({x, y});
    return ScreenPixel(p.X, p.Y);
  }
  std::vector<COLORREF> Picture(TControl* b) {
    const TPoint o = b->ClientToScreen({-2, -2});
    std::vector<COLORREF> pixels;
    for (int y = 0; y < b->Height() + 4; ++y)
      for (int x = 0; x < b->Width() + 4; ++x) pixels.push_back(ScreenPixel(o.X + x, o.Y + y));
    return pixels;
  }
};

// The face of each state of a 30 x 30 disc with a strip of four 8 x 8
// images (up red, disabled navy, pressed blue, held down lime; the strip's
// key fuchsia), centred: the pixel at (15, 15) names the image drawn. The
// held-down pattern alternates clBtnHighlight and clBtnFace, so it shows in
// one of two neighbouring face pixels beside the glyph. The corners outside
// the disc hold the edge, sunken when pressed or held down.
TEST_F(SpeedButtonOnScreenTest, EachStateShowsItsImagePatternAndEdge) {
  auto strip = skintest::Solid(32, 8, clRed);
  const TColor images[] = {clRed, clNavy, clBlue, clLime};
  for (int i = 1; i < 4; ++i) {
    strip->Canvas()->Brush()->SetColor(images[i]);
    strip->Canvas()->FillRect({8 * i, 0, 8 * i + 8, 8});
  }
  strip->Canvas()->SetPixel(0, 7, clFuchsia);
  enum Edge { kRaised, kSunken, kAnyEdge };
  struct Case {
    const char* state;
    bool flat, down, enabled, over, held;
    TColor image;
    bool pattern;
    Edge edge;
  } cases[] = {
      {"up", false, false, true, false, false, clRed, false, kRaised},
      {"pressed inside its shape", false, false, true, true, true, clBlue, false, kSunken},
      {"held down", false, true, true, false, false, clLime, true, kSunken},
      {"held down and pressed again", false, true, true, true, true, clLime, true, kSunken},
      {"disabled", false, false, false, false, false, clNavy, false, kRaised},
      {"disabled while held down", false, true, false, false, false, clNavy, false, kRaised},
      {"flat, the pointer over it", true, false, true, true, false, clRed, false, kAnyEdge},
      {"flat and held down, the pointer away", true, true, true, false, false, clLime, true, kAnyEdge},
      {"flat and held down, the pointer over it", true, true, true, true, false, clLime, false, kAnyEdge},
  };
  form->Show();
  std::vector<COLORREF> edges[2];  // the corners as the first raised and sunken rows show them
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    InjectMouseMove(form->ClientToScreen({300, 200}));
    auto* b = Button(30, 30, true);
    b->SetGlyph(strip.get());
    b->SetFlat(c.flat);
    b->SetGroupIndex(c.down ? 1 : 0);
    b->SetDown(c.down);
    b->SetEnabled(c.enabled);
    Pump();
    const TPoint centre = b->ClientToScreen({15, 15});
    if (c.over) InjectMouseMove(centre);
    if (c.held) InjectMouseButton(TPointerButton::Left, true, centre);
    Pump();
    EXPECT_EQ(At(b, 15, 15), ColorToRGB(c.image));
    const bool pattern = At(b, 7, 15) == ColorToRGB(clBtnHighlight) || At(b, 8, 15) == ColorToRGB(clBtnHighlight);
    EXPECT_EQ(pattern, c.pattern);
    if (c.edge != kAnyEdge) {
      std::vector<COLORREF> corners;
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
          if ((x - 14.5) * (x - 14.5) + (y - 14.5) * (y - 14.5) > 16 * 16) corners.push_back(At(b, x, y));
      if (edges[c.edge].empty()) edges[c.edge] = corners;
      EXPECT_TRUE(corners == edges[c.edge]);
    }
    if (c.held) InjectMouseButton(TPointerButton::Left, false, form->ClientToScreen({300, 200}));
    delete b;
  }
  EXPECT_TRUE(edges[kRaised] != edges[kSunken]);
}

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
