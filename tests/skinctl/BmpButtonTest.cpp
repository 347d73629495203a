// The picture button: which glyph shows in which state, where the face
// reacts (opaque pixels of the glyph drawn, never its row 0 or column 0),
// the sounds, the hover timer, and the press that slides off the face.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/media/PlaySound.h"
#include "skinctl/BmpButton.h"
#include "tests/skinctl/SkinFixture.h"
#include "tests/support/SoundFixtures.h"

namespace {

using skintest::Glyph;

constexpr TRect kHole{30, 10, 40, 20};  // keyed pixels inside the glyphs

// Counts the faces it paints.
class TCountingButton : public TepSpecialButton {
 public:
  using TepSpecialButton::TepSpecialButton;
  int paints = 0;

 protected:
  void PaintFace() override {
    ++paints;
    TepSpecialButton::PaintFace();
  }
};

class BmpButtonTest : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    SetSoundRecorder();
    button = new TCountingButton(form);
    button->SetName("Play");
    button->SetBounds(20, 20, 48, 32);
    button->SetUpGlyph(Glyph(48, 32, clLime, clFuchsia, kHole).get());
    button->SetActiveGlyph(Glyph(48, 32, clYellow, clFuchsia, kHole).get());
    button->SetDownGlyph(Glyph(48, 32, clBlue, clFuchsia, kHole).get());
    button->SetParent(form);
    Watch(button);
    button->OnMouseEnter = button->OnMouseLeave = nullptr;
    form->Show();
    Pump();
    log.clear();
  }
  void TearDown() override {
    PlaySoundImage(nullptr, 0, 0);
    ControlFixture::TearDown();
  }

  TepWavePlayer* Player(const char* name) {
    auto* p = new TepWavePlayer(form);
    p->SetName(name);
    p->SetOptions(WavePlayOption(wpoAsync));
    const std::string bytes =
        testsupport::WavBytes(testsupport::ToneSamples(8000, 80, {{440, 0.5}}), 8000, 1, 16);
    TMemoryStream s;
    s.WriteBuffer(bytes.data(), int64_t(bytes.size()));
    s.SetPosition(0);
    p->Wave()->LoadFromStream(s);
    return p;
  }

  void Move(int x, int y) { InjectMouseMove(OnForm(20 + x, 20 + y)); }
  COLORREF Face() { return ScreenPixel(20 + 5, 20 + 5); }
  size_t Starts() {
    size_t n = 0;
    for (const TSoundEvent& e : SoundRecording()) n += e.kind == TSoundEventKind::Start;
    return n;
  }

  TCountingButton* button = nullptr;
};

TEST_F(BmpButtonTest, EachStateShowsItsGlyphWithTheKeyColourLeftOut) {
  EXPECT_EQ(Face(), COLORREF(clLime));
  EXPECT_EQ(ScreenPixel(20 + 35, 20 + 15), ColorToRGB(clBtnFace));  // the hole shows the Color
  EXPECT_EQ(ScreenPixel(20, 20 + 31), ColorToRGB(clBtnFace));       // and so does the key pixel
  button->SetTransparent(true);
  Pump();
  EXPECT_EQ(ScreenPixel(20 + 35, 20 + 15), COLORREF(clWhite));  // or, transparent, the form
  EXPECT_EQ(Face(), COLORREF(clLime));
  Move(5, 5);
  EXPECT_EQ(Face(), COLORREF(clYellow));
  InjectMouseButton(TPointerButton::Left, true, OnForm(25, 25));
  EXPECT_EQ(Face(), COLORREF(clBlue));
  InjectMouseButton(TPointerButton::Left, false, OnForm(25, 25));
  EXPECT_EQ(Face(), COLORREF(clYellow));
  Move(100, 100);
  EXPECT_EQ(Face(), COLORREF(clLime));
  button->SetEnabled(false);
  Pump();
  EXPECT_EQ(Face(), COLORREF(clLime));  // disabled without UnEnGlyph: the normal picture
  button->SetUnEnGlyph(Glyph(48, 32, clGray).get());
  EXPECT_EQ(Face(), COLORREF(clGray));
  EXPECT_EQ(button->DrawnGlyph(), 0);
}

// Up lime, Active yellow, Down blue, UnEn gray: the pixel at (5, 5) names
// the glyph drawn. Each row is one of the four steps that choose it, with
// the glyphs the row leaves empty.
TEST_F(BmpButtonTest, EachStateDrawsTheGlyphItsStepChooses) {
  struct Case {
    const char* step;
    bool enabled, over, held;
    std::string empty;
    TColor seen;
    int drawn;  // 0 UnEnGlyph, 1 UpGlyph, 2 ActiveGlyph, 3 DownGlyph
  } cases[] = {
      {"1: pressed over it", true, true, true, "", clBlue, 3},
      {"2: pressed without DownGlyph, so ActiveGlyph", true, true, true, "Down", clYellow, 2},
      {"3: pressed without DownGlyph or ActiveGlyph, so UpGlyph", true, true, true, "Down Active", clLime, 1},
      {"2: over it", true, true, false, "", clYellow, 2},
      {"3: over it without ActiveGlyph, so UpGlyph", true, true, false, "Active", clLime, 1},
      {"3: the pointer away", true, false, false, "", clLime, 1},
      {"4: disabled", false, false, false, "", clGray, 0},
      {"4: disabled with the pointer over it", false, true, false, "", clGray, 0},
      {"4: disabled without UnEnGlyph, so UpGlyph", false, false, false, "UnEn", clLime, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    const auto glyph = [&c](const char* name, TColor face) {
      return c.empty.find(name) != std::string::npos ? nullptr : Glyph(48, 32, face, clFuchsia, kHole);
    };
    button->SetUpGlyph(glyph("Up", clLime).get());
    button->SetActiveGlyph(glyph("Active", clYellow).get());
    button->SetDownGlyph(glyph("Down", clBlue).get());
    button->SetUnEnGlyph(glyph("UnEn", clGray).get());
    button->SetEnabled(c.enabled);
    Pump();
    if (c.over) Move(5, 5);
    if (c.held) InjectMouseButton(TPointerButton::Left, true, OnForm(25, 25));
    button->Invalidate();  // a press without DownGlyph repaints nothing by itself
    Pump();
    EXPECT_EQ(Face(), ColorToRGB(c.seen));
    EXPECT_EQ(int(button->DrawnGlyph()), c.drawn);
    if (c.held) InjectMouseButton(TPointerButton::Left, false, OnForm(200, 200));
    Move(200, 200);
    button->SetEnabled(true);
  }
}

TEST_F(BmpButtonTest, OnlyOpaquePixelsInsideRowAndColumnZeroCountAsTheFace) {
  struct Case {
    int x, y;
    bool over;
  } cases[] = {{1, 1, true}, {0, 5, false}, {5, 0, false}, {47, 31, true}, {48, 5, false},
               {35, 15, false},  // the hole
               {29, 15, true}};
  for (const Case& c : cases) {
    Move(c.x, c.y);
    EXPECT_EQ(button->Hovered(), c.over) << c.x << "," << c.y;
    EXPECT_EQ(button->IsOverFace(c.x, c.y), c.over);
    Move(200, 200);
  }
  Move(35, 15);
  InjectMouseButton(TPointerButton::Left, true, OnForm(20 + 35, 20 + 15));
  InjectMouseButton(TPointerButton::Left, false, OnForm(20 + 35, 20 + 15));
  EXPECT_TRUE(Take().empty());  // a press on the hole does nothing at all
}

TEST_F(BmpButtonTest, AClickRunsTheSoundThenOnClickThenOnMouseUp) {
  button->SetClickSound(Player("Click"));
  button->SetActiveSound(Player("Hover"));
  Move(5, 5);
  EXPECT_EQ(Starts(), 1u);  // the hover sound
  Move(6, 6);
  EXPECT_EQ(Starts(), 1u);  // once per hover
  InjectMouseButton(TPointerButton::Left, true, OnForm(26, 26));
  InjectMouseButton(TPointerButton::Left, false, OnForm(26, 26));
  EXPECT_EQ(Starts(), 2u);
  EXPECT_EQ(Take(), (std::vector<std::string>{"down Play 6,6", "click Play", "up Play 6,6"}));
  delete button->ClickSound();  // a freed player is dropped
  EXPECT_EQ(button->ClickSound(), nullptr);
  InjectClick(OnForm(26, 26));
  EXPECT_EQ(Starts(), 2u);
}

TEST_F(BmpButtonTest, APressThatSlidesOffEndsWithOnMouseUpButNoClick) {
  button->SetClickSound(Player("Click"));
  Move(5, 5);
  InjectMouseButton(TPointerButton::Left, true, OnForm(25, 25));
  Move(100, 5);
  EXPECT_FALSE(button->Hovered());
  EXPECT_EQ(Face(), COLORREF(clLime));  // the pressed face goes with the pointer
  InjectMouseButton(TPointerButton::Left, false, OnForm(120, 25));
  EXPECT_EQ(Take(), (std::vector<std::string>{"down Play 5,5", "up Play 100,5"}));
  EXPECT_EQ(Starts(), 0u);
  InjectMouseButton(TPointerButton::Right, false, OnForm(25, 25));  // other buttons: nothing
  EXPECT_TRUE(Take().empty());
}

TEST_F(BmpButtonTest, WithoutAnActiveGlyphAHoverRepaintsNothingButStillSounds) {
  button->SetActiveGlyph(nullptr);
  button->SetActiveSound(Player("Hover"));
  Pump();
  const int painted = button->paints;
  Move(5, 5);
  Pump();
  EXPECT_TRUE(button->Hovered());
  EXPECT_EQ(button->paints, painted);
  EXPECT_EQ(Face(), COLORREF(clLime));
  EXPECT_EQ(Starts(), 1u);
  Move(100, 100);
  Pump();
  EXPECT_FALSE(button->Hovered());
  EXPECT_EQ(button->paints, painted);

  // With a hover glyph the same way in and out repaints each time.
  button->SetActiveGlyph(Glyph(48, 32, clYellow, clFuchsia, kHole).get());
  Pump();
  const int withGlyph = button->paints;
  Move(5, 5);
  Pump();
  EXPECT_EQ(button->paints, withGlyph + 1);
  Move(100, 100);
  Pump();
  EXPECT_EQ(button->paints, withGlyph + 2);
}

TEST_F(BmpButtonTest, TheHoverTimerEndsAHoverTheLeaveNotificationMissed) {
  TDrivenClockScope driven;
  Move(5, 5);
  // The pointer goes away without the button hearing of it.
  button->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(6, 6));
  InjectMouseMove({900, 700});
  button->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(7, 7));
  ASSERT_TRUE(button->Hovered());
  const uint64_t start = NowMs();
  while (button->Hovered() && NowMs() - start < 2000) MainLoop().HandleMessage();
  EXPECT_FALSE(button->Hovered());
  EXPECT_EQ(NowMs() - start, 500u);
  EXPECT_EQ(Face(), COLORREF(clLime));
}

// A disabled button keeps no hover from before: enabled again, it shows its
// normal glyph until the pointer moves.
TEST_F(BmpButtonTest, EnabledAgainItShowsTheUpGlyphUntilThePointerMoves) {
  Move(5, 5);
  ASSERT_EQ(Face(), COLORREF(clYellow));
  button->SetEnabled(false);
  Pump();
  EXPECT_FALSE(button->Hovered());
  button->SetEnabled(true);
  Pump();
  EXPECT_EQ(Face(), COLORREF(clLime));
  Move(6, 6);
  EXPECT_EQ(Face(), COLORREF(clYellow));
}

// The button holds the mouse through a press, so it hears the moves and the
// release even when it is disabled meanwhile (as a held page button is on
// the last page): it takes no hover and makes no click then, but the
// release still ends the hold with OnMouseUp.
TEST_F(BmpButtonTest, DisabledDuringAPressItMakesNoClickButStillReportsTheRelease) {
  button->SetClickSound(Player("Click"));
  Move(5, 5);
  InjectMouseButton(TPointerButton::Left, true, OnForm(25, 25));
  button->SetEnabled(false);
  Move(6, 6);
  EXPECT_FALSE(button->Hovered());
  InjectMouseButton(TPointerButton::Left, false, OnForm(26, 26));
  EXPECT_EQ(Take(), (std::vector<std::string>{"down Play 5,5", "up Play 6,6"}));
  EXPECT_EQ(Starts(), 0u);
}

// The press itself is not stale while the button is still held: enabled
// again, the button shows pressed once the pointer is back over it.
TEST_F(BmpButtonTest, EnabledAgainDuringAPressItShowsPressedOnceThePointerIsBack) {
  Move(5, 5);
  InjectMouseButton(TPointerButton::Left, true, OnForm(25, 25));
  button->SetEnabled(false);
  Pump();
  button->SetEnabled(true);
  Pump();
  EXPECT_EQ(Face(), COLORREF(clLime));
  Move(6, 6);
  EXPECT_EQ(Face(), COLORREF(clBlue));
  InjectMouseButton(TPointerButton::Left, false, OnForm(26, 26));
  EXPECT_EQ(Take(), (std::vector<std::string>{"down Play 5,5", "click Play", "up Play 6,6"}));
}

TEST_F(BmpButtonTest, AButtonWithoutGlyphsIsNeverHovered) {
  auto* bare = new TepBMPButton(form);
  bare->SetBounds(200, 20, 50, 50);
  bare->SetParent(form);
  Pump();
  InjectMouseMove(OnForm(220, 40));
  EXPECT_FALSE(bare->Hovered());
}

}  // namespace
