// The frame animation: square frames from a strip, one frame per tick,
// nothing while hidden, start and stop events, and counts that draw
// nothing instead of dividing by zero.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "skinctl/AniImage.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

const TColor kFrames[] = {clRed, clLime, clBlue, clYellow};

// 96 x 24: four frames in the colours above, each keyed fuchsia at its
// bottom-left pixel.
std::unique_ptr<TBitmap> Strip() {
  auto strip = skintest::Solid(96, 24, clBlack);
  for (int i = 0; i < 4; ++i) {
    strip->Canvas()->Brush()->SetColor(kFrames[i]);
    strip->Canvas()->FillRect({24 * i, 0, 24 * i + 24, 24});
    strip->Canvas()->SetPixel(24 * i, 23, clFuchsia);
  }
  return strip;
}

class AniImageTest : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    anim = new TepAniImage(form);
    anim->SetLeft(10);
    anim->SetTop(10);
    anim->SetParent(form);
    anim->SetGlyph(Strip().get());
    anim->OnStart = [this](TObject*) { log.push_back("start"); };
    anim->OnStop = [this](TObject*) { log.push_back("stop"); };
    form->Show();
    Pump();
  }
  COLORREF Shown() { return ScreenPixel(10 + 12, 10 + 12); }
  TepAniImage* anim = nullptr;
};

TEST_F(AniImageTest, AStripOfSquareFramesSizesTheControlToOne) {
  EXPECT_EQ(anim->NumGlyphs(), 4);
  EXPECT_EQ(anim->Width(), 24);
  EXPECT_EQ(anim->Height(), 24);
  EXPECT_EQ(Shown(), COLORREF(clRed));
  EXPECT_EQ(ScreenPixel(10, 10 + 23), COLORREF(clWhite));  // the key shows the form
}

TEST_F(AniImageTest, FramesCycleOnePerTickAndNotWhileHidden) {
  TDrivenClockScope driven;
  anim->SetInterval(50);
  anim->SetActive(true);
  std::vector<COLORREF> seen;
  for (int i = 0; i < 5; ++i) {
    const uint64_t due = NowMs() + 50;
    while (NowMs() < due) MainLoop().HandleMessage();
    Pump();
    seen.push_back(Shown());
  }
  EXPECT_EQ(seen, (std::vector<COLORREF>{COLORREF(clLime), COLORREF(clBlue), COLORREF(clYellow),
                                         COLORREF(clRed), COLORREF(clLime)}));
  anim->SetVisible(false);
  const int frame = anim->GlyphNum();
  const uint64_t due = NowMs() + 200;
  while (NowMs() < due) MainLoop().HandleMessage();
  EXPECT_EQ(anim->GlyphNum(), frame);
}

TEST_F(AniImageTest, StartAndStopFireOncePerChange) {
  anim->SetActive(true);
  anim->SetActive(true);
  anim->SetActive(false);
  anim->SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"start", "stop"}));
  form->BeginLoad();
  auto* read = new TepAniImage(form);  // built as a stored form would be
  read->OnStart = [this](TObject*) { log.push_back("start read"); };
  read->SetActive(true);  // while the form is read: quiet
  form->EndLoad();
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(read->Active());
}

TEST_F(AniImageTest, FrameCountsAndNumbers) {
  anim->SetNumGlyphs(2);  // frames 48 wide now; the control keeps its size
  EXPECT_EQ(anim->Width(), 24);
  EXPECT_EQ(Shown(), COLORREF(clRed));
  anim->SetGlyphNum(2);
  EXPECT_EQ(Shown(), COLORREF(clBlue));
  anim->SetGlyphNum(3);  // above the count: ignored
  EXPECT_EQ(anim->GlyphNum(), 2);
  anim->SetGlyphNum(0);  // accepted, shows no frame
  EXPECT_EQ(anim->GlyphNum(), 0);
  EXPECT_EQ(Shown(), COLORREF(clWhite));
  anim->SetNumGlyphs(0);  // draws nothing, divides by nothing
  EXPECT_EQ(Shown(), COLORREF(clWhite));
  anim->SetGlyph(skintest::Solid(10, 30, clNavy).get());  // narrower than high: one frame
  EXPECT_EQ(anim->NumGlyphs(), 1);
  EXPECT_EQ(anim->Width(), 10);
  EXPECT_EQ(anim->Height(), 30);
}

TEST_F(AniImageTest, StretchDrawsTheFrameOverTheWholeControl) {
  anim->SetBounds(10, 10, 48, 48);
  anim->SetStretch(true);
  Pump();
  EXPECT_EQ(ScreenPixel(10 + 40, 10 + 40), COLORREF(clRed));
  EXPECT_EQ(ScreenPixel(10 + 0, 10 + 47), COLORREF(clWhite));  // the key, stretched
  // Every frame fills the control edge to edge with its own colour and
  // nothing of its neighbours.
  for (int frame = 1; frame <= 4; ++frame) {
    SCOPED_TRACE(frame);
    anim->SetGlyphNum(frame);
    Pump();
    for (TPoint p : {TPoint{0, 0}, TPoint{47, 0}, TPoint{47, 45}, TPoint{24, 24}, TPoint{2, 45}})
      EXPECT_EQ(ScreenPixel(10 + p.X, 10 + p.Y), COLORREF(kFrames[frame - 1])) << p.X << "," << p.Y;
    EXPECT_EQ(ScreenPixel(10 + 0, 10 + 47), COLORREF(clWhite));
  }
}

}  // namespace
