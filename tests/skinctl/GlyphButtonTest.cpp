// The glyph buttons' shared state: which frame of the strip shows, and what
// a button keeps of the pointer when it is disabled.
#include <gtest/gtest.h>

#include <functional>

#include "skinctl/ButtonCControl.h"
#include "skinctl/ButtonGControl.h"
#include "skinctl/ButtonGTControl.h"
#include "skinctl/GlyphButton.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

TEST(GlyphButtonTest, TheFrameFollowsHoverPressAndTheFrameCount) {
  TGlyphButtonState s(nullptr);
  struct Case {
    int frames;
    bool hovered, pressed, enabled;
    int frame;
  } cases[] = {
      {4, true, true, true, 3},  {3, true, true, true, 2},  {4, true, false, true, 2},
      {2, true, false, true, 1}, {4, false, false, true, 1}, {4, false, false, false, 4},
      {1, false, false, false, 1},
  };
  for (const Case& c : cases) {
    s.numGlyphs = c.frames;
    s.hovered = c.hovered;
    s.pressed = c.pressed;
    EXPECT_EQ(s.Frame(c.enabled), c.frame) << c.frames << c.hovered << c.pressed << c.enabled;
  }
}

// Which frame of a strip of one to four each mode shows: frame 3 pressed
// with more than three frames, frame 2 hovered with more than two, frame 1
// enabled, else the last.
TEST(GlyphButtonTest, EachModeShowsItsFrameOrTheOneBefore) {
  using enum TButtonDrawMode;
  struct Case {
    TButtonDrawMode mode;
    int frames, frame;
  } cases[] = {
      {Normal, 4, 1},   {Normal, 1, 1},   {Hover, 4, 2},    {Hover, 3, 2},    {Hover, 2, 1},
      {Pressed, 4, 3},  {Pressed, 3, 2},  {Pressed, 2, 1},  {Pressed, 1, 1},  {Disabled, 4, 4},
      {Disabled, 3, 3}, {Disabled, 2, 2}, {Disabled, 1, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TGlyphButtonState::FrameOf(c.mode, c.frames), c.frame) << int(c.mode) << " of " << c.frames;
}

// Each base with a face that draws its glyph: three 20 x 20 frames, red,
// lime and blue, so the frame on screen is known by one pixel.
template <class Base>
class TFace : public Base {
 public:
  using Base::Base;

 protected:
  void PaintFace() override { this->DrawButtonGlyph(); }
};

std::unique_ptr<TBitmap> ThreeFrames() { return skintest::ThreeFrameStrip(); }

class GlyphButtonBasesTest : public ControlFixture {
 protected:
  template <class Base>
  TControl* Place() {
    auto* b = new TFace<Base>(form);
    b->SetName("Glyph");
    b->SetBounds(10, 10, 20, 20);
    b->SetGlyph(ThreeFrames().get());
    b->SetNumGlyphs(3);
    b->SetParent(form);
    Watch(b);
    b->OnMouseEnter = b->OnMouseLeave = nullptr;
    form->Show();
    Pump();
    return b;
  }
  COLORREF Face() { return ScreenPixel(20, 20); }

  struct Kind {
    const char* name;
    std::function<TControl*(GlyphButtonBasesTest&)> place;
  };
  static std::vector<Kind> Kinds() {
    return {{"windowless, hover on enter", [](GlyphButtonBasesTest& t) { return t.Place<TButtonGControl>(); }},
            {"windowless, hover by moves", [](GlyphButtonBasesTest& t) { return t.Place<TButtonGTControl>(); }},
            {"windowed", [](GlyphButtonBasesTest& t) { return t.Place<TButtonCControl>(); }}};
  }
};

// With three frames the last, blue, is the disabled one: a hover from
// before the disabling neither shows while disabled nor after.
TEST_F(GlyphButtonBasesTest, ADisabledButtonDropsItsHoverAndShowsItsFirstFrameWhenEnabledAgain) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    TControl* b = kind.place(*this);
    InjectMouseMove(OnForm(19, 19));
    InjectMouseMove(OnForm(20, 20));
    ASSERT_EQ(Face(), COLORREF(clLime));
    b->SetEnabled(false);
    Pump();
    EXPECT_EQ(Face(), COLORREF(clBlue));
    b->SetEnabled(true);
    Pump();
    EXPECT_EQ(Face(), COLORREF(clRed));
    InjectMouseMove(OnForm(100, 100));
    delete b;
    Pump();
  }
}

// Disabling ends a press: the release that follows clicks nothing.
TEST_F(GlyphButtonBasesTest, APressEndedByDisablingClicksNothingOnItsRelease) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    TControl* b = kind.place(*this);
    InjectMouseMove(OnForm(19, 19));
    InjectMouseMove(OnForm(20, 20));
    InjectMouseButton(TPointerButton::Left, true, OnForm(20, 20));
    b->SetEnabled(false);
    InjectMouseMove(OnForm(21, 21));
    InjectMouseButton(TPointerButton::Left, false, OnForm(21, 21));
    EXPECT_EQ(Take(), (std::vector<std::string>{"down Glyph 10,10"}));
    InjectMouseMove(OnForm(100, 100));
    delete b;
    Pump();
  }
}

}  // namespace
