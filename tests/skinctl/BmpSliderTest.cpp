// The bitmap slider: its layout and ticks for the audio screen's 337 x 40
// slider, the ruler built from its pieces, values by keys, code, held
// presses and drags, the vertical mapping, and the images it takes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/ui/Messages.h"
#include "skinctl/BmpSlider.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

using skintest::Glyph;
using skintest::Solid;

class BmpSliderTest : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    slider = new TepBMPSlider(form);
    slider->SetName("Volume");
    slider->SetBounds(10, 10, 337, 40);
    slider->SetColor(clWhite);
    slider->SetNumThumbStates(1);
    slider->SetImage(0, Glyph(40, 15, clBlue, clFuchsia).get());
    slider->SetIncrement(5);
    slider->SetParent(form);
    slider->OnChange = [this](TObject*) { ++changes; };
    form->Show();
    Pump();
  }

  TPoint OnSlider(int x, int y) { return slider->ClientToScreen({x, y}); }
  COLORREF Pixel(int x, int y) { return ScreenPixel(10 + x, 10 + y); }

  TepBMPSlider* slider = nullptr;
  int changes = 0;
};

TEST_F(BmpSliderTest, TheAudioScreenSliderIsLaidOutWithItsTicks) {
  EXPECT_EQ(slider->RulerSize(), (TPoint{325, 0}));
  EXPECT_TRUE(slider->Ruler()->Empty());
  EXPECT_EQ(slider->Thumb()->BoundsRect(), Rect(6, 6, 46, 21));
  EXPECT_EQ(slider->GetRulerLength(), 285);
  EXPECT_EQ(slider->PointsRect(), Rect(6, 22, 331, 39));
  slider->SetValue(50);
  EXPECT_EQ(slider->GetThumbOffset(), 148);  // round(142.5) + 6, halves to even
  Pump();
  for (int v = 0; v <= 100; v += 5) {
    const int x = int(std::lrint(285.0 * v / 100)) + 26;
    const bool end = v == 0 || v == 100;
    SCOPED_TRACE(v);
    EXPECT_EQ(Pixel(x, 28), end ? COLORREF(clBlack) : COLORREF(clWhite));
    for (int y = 29; y <= 31; ++y) EXPECT_EQ(Pixel(x, y), COLORREF(clBlack));
    EXPECT_EQ(Pixel(x, 32), COLORREF(clWhite));
    EXPECT_EQ(Pixel(x + 1, 30), COLORREF(clWhite));
  }
}

TEST_F(BmpSliderTest, TheRulerTilesItsMiddleBetweenItsEnds) {
  // A 10-pixel ruler whose column i has red i: the 20-pixel ruler of a
  // 32-pixel slider takes pieces from 0, 2 and 4 to 0, 8 and 14.
  auto source = Solid(10, 3, clBlack);
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 3; ++y) source->Canvas()->SetPixel(x, y, RGB(x, 100, 0));
  slider->SetWidth(32);
  slider->SetImage(1, source.get());
  ASSERT_EQ(slider->Ruler()->Width(), 20);
  std::vector<int> columns;
  for (int x = 0; x < 20; ++x) columns.push_back(GetRValue(slider->Ruler()->Canvas()->Pixel(x, 1)));
  EXPECT_EQ(columns, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 2, 3, 4, 5, 6, 7, 4, 5, 6, 7, 8, 9}));

  // No middle part: the two ends only, nothing divides by it.
  slider->SetEdgeSize(4);
  slider->SetImage(1, Solid(8, 3, clRed).get());
  EXPECT_EQ(slider->Ruler()->Canvas()->Pixel(0, 0), COLORREF(clRed));
  EXPECT_EQ(slider->Ruler()->Canvas()->Pixel(19, 0), COLORREF(clRed));
  EXPECT_EQ(slider->Ruler()->Canvas()->Pixel(10, 0), COLORREF(clBlack));
}

TEST_F(BmpSliderTest, EdgeSizesAsLongAsTheRulerAreRefused) {
  slider->SetImage(1, Solid(10, 3, clRed).get());
  slider->SetEdgeSize(5);
  EXPECT_EQ(slider->EdgeSize(), 2);
  slider->SetEdgeSize(4);
  EXPECT_EQ(slider->EdgeSize(), 4);
  slider->SetEdgeSize(-1);  // accepted; the pieces clip to both pictures
  EXPECT_EQ(slider->EdgeSize(), -1);
  EXPECT_EQ(slider->Ruler()->Width(), 325);
  EXPECT_EQ(slider->Ruler()->Canvas()->Pixel(324, 1), COLORREF(clRed));
}

TEST_F(BmpSliderTest, KeysJumpToMultiplesOfTheIncrement) {
  slider->SetFocus();
  struct Case {
    int from;
    WORD key;
    bool shift;
    int to;
  };
  const Case cases[] = {
      {7, VK_RIGHT, false, 10}, {7, VK_LEFT, false, 0},  {50, VK_HOME, false, 0},
      {50, VK_END, false, 100}, {7, VK_RIGHT, true, 7},  {50, VK_END, true, 50},
      {100, VK_RIGHT, false, 100}, {7, VK_UP, false, 7},
  };
  for (const Case& c : cases) {
    slider->SetValue(c.from);
    changes = 0;
    if (c.shift) InjectKey(VK_SHIFT, true);
    InjectKeyPress(c.key);
    if (c.shift) InjectKey(VK_SHIFT, false);
    Pump();
    SCOPED_TRACE(std::to_string(c.from) + " key " + std::to_string(c.key));
    EXPECT_EQ(slider->Value(), c.to);
    EXPECT_EQ(changes, c.to != c.from ? 1 : 0);
  }
  slider->SetOrientation(soVertical);
  slider->SetValue(50);
  InjectKeyPress(VK_UP);
  EXPECT_EQ(slider->Value(), 55);
  InjectKeyPress(VK_DOWN);
  InjectKeyPress(VK_DOWN);
  EXPECT_EQ(slider->Value(), 45);
}

TEST_F(BmpSliderTest, ValuesAreClampedAndOnlyChangesAreReported) {
  slider->SetValue(50);
  changes = 0;
  slider->SetValue(50);
  EXPECT_EQ(changes, 0);
  slider->SetValue(150);
  EXPECT_EQ(slider->Value(), 100);
  EXPECT_EQ(changes, 1);
  slider->SetValue(-3);
  EXPECT_EQ(slider->Value(), 0);
  EXPECT_EQ(slider->GetThumbOffset(), 6);
}

TEST_F(BmpSliderTest, RangesNarrowerThanOneIncrementAreRefused) {
  slider->SetIncrement(10);
  slider->SetValue(40);
  slider->SetMinValue(95);
  EXPECT_EQ(slider->MinValue(), 0);
  slider->SetMaxValue(5);
  EXPECT_EQ(slider->MaxValue(), 100);
  slider->SetIncrement(0);
  slider->SetIncrement(-5);
  EXPECT_EQ(slider->Increment(), 10);
  slider->SetMinValue(50);  // accepted; the value stays where it was
  EXPECT_EQ(slider->MinValue(), 50);
  EXPECT_EQ(slider->Value(), 40);
}

// A ruler of 285 pixels has room for at most 71 marks after the first: n
// marks after it leave (285 - (n + 1)) div n pixels between them, 3 for
// n = 71 and 2 for n = 72. Over 0..2,000,000,000 in steps of 1 the first
// multiplier k with 2,000,000,000 div k <= 71 is 27,777,778, so the marks
// stand at 0, 27,777,778, ... 71 x 27,777,778, and none at the maximum.
TEST_F(BmpSliderTest, AHugeRangeGetsAsManyMarksAsTheRulerHasRoomFor) {
  slider->SetMaxValue(2000000000);
  slider->SetIncrement(1);
  slider->SetValue(0);
  Pump();
  std::vector<int> expected;
  for (int64_t j = 0; j <= 71; ++j)
    expected.push_back(int(std::lrint(285.0 * double(j * 27777778) / 2e9)) + 26);
  std::vector<int> marked;
  for (int x = 0; x < 337; ++x)
    if (Pixel(x, 30) == COLORREF(clBlack)) marked.push_back(x);
  EXPECT_EQ(marked, expected);
  EXPECT_EQ(Pixel(26, 28), COLORREF(clBlack));  // the long mark of the minimum
  EXPECT_EQ(Pixel(expected.back(), 28), COLORREF(clWhite));
}

TEST_F(BmpSliderTest, AHeldPressBesideTheThumbJumpsEvery400Milliseconds) {
  TDrivenClockScope driven;
  std::vector<std::pair<uint64_t, int>> seen;
  const uint64_t start = NowMs();
  slider->OnChange = [&](TObject*) { seen.push_back({NowMs() - start, slider->Value()}); };
  // The pointer stays at 120: at 25 the thumb's right edge is 117, at 30
  // it is 132, past the pointer, and the jumps stop.
  InjectMouseButton(TPointerButton::Left, true, OnSlider(120, 10));
  while (NowMs() - start < 3000) MainLoop().HandleMessage();
  const std::vector<std::pair<uint64_t, int>> expected = {{0, 5},     {400, 10},  {800, 15},
                                                          {1200, 20}, {1600, 25}, {2000, 30}};
  EXPECT_EQ(seen, expected);
  InjectMouseButton(TPointerButton::Left, false, OnSlider(120, 10));
  slider->SetValue(0);
  seen.clear();
  // Released, the repeat timer is gone: a second later nothing has moved.
  const uint64_t released = NowMs();
  bool woke = false;
  const TTimerId wake = MainLoop().SetTimer(1000, [&woke] { woke = true; });
  while (!woke) MainLoop().HandleMessage();
  MainLoop().KillTimer(wake);
  EXPECT_EQ(NowMs() - released, 1000u);
  EXPECT_TRUE(seen.empty());
}

// A press pages only beyond the thumb: right of its right edge (left +
// width) or below its bottom (top + height); on those edges it does nothing.
TEST_F(BmpSliderTest, APressPagesOnlyBeyondTheThumbsEdge) {
  auto press = [this](int x, int y) {
    InjectMouseButton(TPointerButton::Left, true, OnSlider(x, y));
    InjectMouseButton(TPointerButton::Left, false, OnSlider(x, y));
  };
  ASSERT_EQ(slider->Thumb()->BoundsRect(), Rect(6, 6, 46, 21));
  press(46, 10);
  EXPECT_EQ(slider->Value(), 0);
  press(47, 10);
  EXPECT_EQ(slider->Value(), 5);
  slider->SetValue(50);  // the thumb from 148 to 188
  press(147, 10);
  EXPECT_EQ(slider->Value(), 45);

  slider->SetBounds(10, 10, 40, 200);
  slider->SetImage(2, Glyph(15, 20, clBlue).get());
  slider->SetOrientation(soVertical);
  slider->SetValue(50);  // the thumb from 90 to 110
  const int top = slider->Thumb()->Top(), left = slider->Thumb()->Left() + 5;
  ASSERT_EQ(top, 200 - 6 - 20 - 84);
  press(left, top + 20);
  EXPECT_EQ(slider->Value(), 50);
  press(left, top + 21);
  EXPECT_EQ(slider->Value(), 45);
  press(left, slider->Thumb()->Top() - 1);
  EXPECT_EQ(slider->Value(), 50);
}

// A second press soon after the first is a plain press and pages again;
// only a slider that takes double clicks sees the second press of one,
// and that does not page.
TEST_F(BmpSliderTest, TheSecondPressOfADoubleClickDoesNotPage) {
  TDrivenClockScope driven;
  auto press = [this] {
    InjectMouseButton(TPointerButton::Left, true, OnSlider(200, 10));
    InjectMouseButton(TPointerButton::Left, false, OnSlider(200, 10));
  };
  press();
  press();
  EXPECT_EQ(slider->Value(), 10);
  // Past the double-click time, so the next press starts afresh.
  bool later = false;
  const TTimerId wait = MainLoop().SetTimer(1000, [&later] { later = true; });
  while (!later) MainLoop().HandleMessage();
  MainLoop().KillTimer(wait);
  slider->SetControlStyle(slider->ControlStyle() | csDoubleClicks);
  slider->SetValue(0);
  press();
  press();
  EXPECT_EQ(slider->Value(), 5);
}

// Any button let go on the thumb ends its drag: the left button still held,
// the thumb then stays with the value instead of following the pointer.
TEST_F(BmpSliderTest, ADragEndsWithAnyButtonLetGoAndTheThumbStaysWithTheValue) {
  InjectMouseButton(TPointerButton::Left, true, OnSlider(16, 10));  // 10 pixels into the thumb
  InjectMouseMove(OnSlider(73, 10));
  ASSERT_EQ(slider->GetThumbOffset(), 63);
  ASSERT_EQ(slider->Value(), 20);  // round(57 x 100 / 285)
  InjectMouseButton(TPointerButton::Right, true, OnSlider(73, 10));
  InjectMouseButton(TPointerButton::Right, false, OnSlider(73, 10));
  InjectMouseMove(OnSlider(120, 10));
  EXPECT_EQ(slider->GetThumbOffset(), 63);
  EXPECT_EQ(slider->Value(), 20);
  InjectMouseButton(TPointerButton::Left, false, OnSlider(120, 10));
}

TEST_F(BmpSliderTest, DragsAreSmoothOrSnappedToIncrementsFromTheMinimum) {
  slider->SetMinValue(2);
  // Grab the thumb 10 pixels in and move it by 57 pixels: offset 63.
  InjectMouseButton(TPointerButton::Left, true, OnSlider(16, 10));
  InjectMouseMove(OnSlider(73, 10));
  EXPECT_EQ(slider->Value(), 22);  // round(57 x 98 / 285 = 19.6) from 2
  EXPECT_EQ(slider->GetThumbOffset(), 63);
  InjectMouseButton(TPointerButton::Left, false, OnSlider(73, 10));
  EXPECT_FALSE(slider->Thumb()->Down());

  slider->SetOptions(SliderOption(soShowPoints));
  slider->SetValue(2);
  const int grabbed = slider->GetThumbOffset() + 10;
  InjectMouseButton(TPointerButton::Left, true, OnSlider(grabbed, 10));
  EXPECT_TRUE(slider->Thumb()->Down());
  InjectMouseMove(OnSlider(grabbed + 57, 10));
  EXPECT_EQ(slider->Value(), 22);  // round(19.6) = 20, a multiple of 5, from 2
  EXPECT_EQ(slider->GetThumbOffset(), slider->GetOffsetByValue(22));
  InjectMouseMove(OnSlider(grabbed + 1000, 10));
  EXPECT_EQ(slider->Value(), 97);  // the largest multiple from 2 the range holds
  InjectMouseButton(TPointerButton::Left, false, OnSlider(grabbed + 1000, 10));
}

TEST_F(BmpSliderTest, AVerticalSliderHasItsMaximumAtTheTop) {
  slider->SetBounds(10, 10, 40, 200);
  slider->SetImage(2, Glyph(15, 20, clBlue).get());
  slider->SetOrientation(soVertical);
  EXPECT_EQ(slider->GetRulerLength(), 188 - 20);
  EXPECT_EQ(slider->GetOffsetByValue(100), 6);
  EXPECT_EQ(slider->GetOffsetByValue(0), 200 - 6 - 20);
  EXPECT_EQ(slider->GetValueByOffset(6), 100);
  EXPECT_EQ(slider->GetValueByOffset(6 + 84), 50);
  slider->SetValue(100);
  EXPECT_EQ(slider->Thumb()->Top(), 6);
  EXPECT_EQ(slider->Thumb()->Width(), 15);
}

TEST_F(BmpSliderTest, AThumbAsLongAsTheRulerMapsEverythingToTheMinimum) {
  slider->SetWidth(52);  // ruler 40, thumb 40
  EXPECT_EQ(slider->GetRulerLength(), 0);
  EXPECT_EQ(slider->GetValueByOffset(30), 0);
  slider->SetValue(60);
  EXPECT_EQ(slider->GetThumbOffset(), 6);
}

TEST_F(BmpSliderTest, TheThumbFollowsItsImageOnlyWhenItIsSet) {
  auto thumbPixel = [this] { return slider->Thumb()->Picture()->Canvas()->Pixel(5, 5); };
  EXPECT_EQ(thumbPixel(), COLORREF(clBlue));
  slider->GetImage(0)->Assign(Glyph(40, 15, clLime).get());
  EXPECT_EQ(thumbPixel(), COLORREF(clBlue));
  slider->SetImage(0, slider->GetImage(0));  // a safe copy onto itself
  EXPECT_EQ(thumbPixel(), COLORREF(clLime));
  EXPECT_EQ(slider->GetImage(0)->Width(), 40);
  EXPECT_EQ(slider->UserImages(), 1);
  slider->SetImage(0, nullptr);
  EXPECT_EQ(slider->UserImages(), 0);
  EXPECT_TRUE(slider->GetImage(0)->Empty());
}

TEST_F(BmpSliderTest, UserImagesTellLoadingWhichPicturesToApply) {
  auto* fresh = new TepBMPSlider(nullptr);
  EXPECT_FALSE(fresh->StoresUserImages());
  fresh->BeginLoad();
  fresh->GetImage(0)->Assign(Glyph(30, 12, clRed).get());
  TMemoryStream stored;
  const uint8_t bits = 0x01;
  stored.WriteBuffer(&bits, 1);
  stored.SetPosition(0);
  fresh->ReadUserImages(stored);
  EXPECT_TRUE(fresh->Thumb()->Picture()->Empty());
  fresh->EndLoad();
  EXPECT_EQ(fresh->Thumb()->Picture()->Canvas()->Pixel(3, 3), COLORREF(clRed));
  EXPECT_EQ(fresh->Thumb()->Width(), 15);  // two states by default
  TMemoryStream written;
  fresh->WriteUserImages(written);
  EXPECT_EQ(written.Size(), 1);
  delete fresh;
}

TEST_F(BmpSliderTest, ATransparentThumbTakesPressesOnlyOnItsOpaquePixels) {
  slider->SetImage(0, Glyph(40, 15, clBlue, clFuchsia, {0, 0, 10, 15}).get());
  slider->SetThumbTransparent(true);
  Pump();
  const TRect t = slider->Thumb()->BoundsRect();
  EXPECT_EQ(WindowFromPoint(OnSlider(t.Left + 20, t.Top + 7)), slider->Thumb()->Handle());
  EXPECT_EQ(WindowFromPoint(OnSlider(t.Left + 5, t.Top + 7)), slider->Handle());
  slider->SetThumbTransparent(false);
  EXPECT_EQ(WindowFromPoint(OnSlider(t.Left + 5, t.Top + 7)), slider->Thumb()->Handle());
}

}  // namespace
