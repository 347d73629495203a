// The splash's image transition (the orders of its modes, its repaints, the
// area it covers) and the copy of the screen it starts from.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Picture.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Image.h"
#include "singing/ImageTransition.h"
#include "singing/ScreenCapture.h"
#include "singing/TransitionRandom.h"
#include "tests/singing/HeadlessScreen.h"
#include "tests/singing/SurfacePixels.h"

using namespace stagetest;

namespace {

// An image that notes, at each repaint, which pixels of its picture hold
// the source's by then.
class TWatchedImage : public TImage {
 public:
  TWatchedImage(TComponent* owner, TBitmap& source) : TImage(owner), source_(source) {}

  void Repaint() override {
    shown.push_back(Revealed());
    TImage::Repaint();
  }

  // Per position (y·width + x of the source), whether the picture has it.
  std::vector<bool> Revealed() {
    TBitmap& picture = *Picture()->Bitmap();
    const int w = std::min(picture.Width(), source_.Width());
    const int h = std::min(picture.Height(), source_.Height());
    std::vector<bool> revealed(size_t(source_.Width()) * source_.Height(), false);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        revealed[size_t(y) * source_.Width() + x] =
            PixelAt(picture, x, y) == PixelAt(source_, x, y);
    return revealed;
  }

  std::vector<std::vector<bool>> shown;

 private:
  TBitmap& source_;
};

size_t Count(const std::vector<bool>& revealed) {
  return size_t(std::count(revealed.begin(), revealed.end(), true));
}

// The counter values at which a transition of passes (their pixel counts)
// repaints: every 10000 and at the end of each pass.
std::vector<size_t> RepaintsAt(const std::vector<size_t>& passes) {
  std::vector<size_t> at;
  size_t done = 0;
  for (size_t pass : passes) {
    for (size_t c = done + 1; c <= done + pass; ++c)
      if (c % 10000 == 0) at.push_back(c);
    done += pass;
    at.push_back(done);
  }
  return at;
}

// A 31-bit generator of the test's own, so runs can be repeated.
TRandomDraw Seeded(uint32_t seed) {
  return [generator = std::mt19937(seed)]() mutable { return uint32_t(generator() >> 1); };
}

class Transition : public HeadlessScreen {
 protected:
  void SetUp() override {
    HeadlessScreen::SetUp();
    SetTransitionRandom(Seeded(1));
  }
  void TearDown() override {
    SetTransitionRandom({});
    delete form_;
    HeadlessScreen::TearDown();
  }

  // A source of w x h pixels, each a colour of its own, and an image of the
  // picture size on a shown form, black.
  TWatchedImage* Stage(int w, int h, int pictureW = -1, int pictureH = -1) {
    source_.SetPixelFormat(pf32bit);
    source_.SetSize(w, h);
    for (int y = 0; y < h; ++y) {
      auto* row = static_cast<uint32_t*>(source_.ScanLine(y));
      for (int x = 0; x < w; ++x) row[x] = uint32_t(y * w + x + 1);
    }
    delete form_;
    form_ = new TForm(nullptr);
    form_->SetBounds(0, 0, 600, 500);
    form_->SetBorderStyle(bsNone);
    auto* image = new TWatchedImage(form_, source_);
    image->SetBounds(10, 10, 500, 450);
    image->SetParent(form_);
    TBitmap* picture = image->Picture()->Bitmap();
    picture->SetPixelFormat(pf32bit);
    picture->SetSize(pictureW < 0 ? w : pictureW, pictureH < 0 ? h : pictureH);
    form_->Show();
    return image;
  }

  void Play(TWatchedImage* image, int w, int h, int mode) {
    PlayImageTransition(image, image->Picture(), w, h, &source_, mode, 1000);
  }

  TBitmap source_;
  TForm* form_ = nullptr;
};

TEST_F(Transition, SweepRevealsEachPixelOnceOverTheEvenColumnsThenTheOddOnes) {
  struct Case {
    int w, h;
  };
  for (const Case c : {Case{150, 101}, Case{200, 100}, Case{7, 3}, Case{1, 1}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    TWatchedImage* image = Stage(c.w, c.h);
    Play(image, c.w, c.h, 1);
    const size_t evenColumns = size_t((c.w + 1) / 2) * c.h;
    const std::vector<size_t> expected = RepaintsAt({evenColumns, size_t(c.w) * c.h - evenColumns});
    ASSERT_EQ(image->shown.size(), size_t(c.w * c.h / 10000 + 2));
    // A pixel copied twice would leave another one out: the revealed pixels
    // at each repaint are as many as the copies so far.
    for (size_t i = 0; i < expected.size(); ++i)
      EXPECT_EQ(Count(image->shown[i]), expected[i]) << i;
  }
}

TEST_F(Transition, WithoutSwapsTheSweepGoesRightOverTheEvenColumnsAndBackOverTheOdd) {
  SetTransitionRandom([] { return 0u; });  // every swap keeps slot 0 in place
  TWatchedImage* image = Stage(9, 4);
  Play(image, 9, 4, 1);
  ASSERT_EQ(image->shown.size(), 2u);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 9; ++x) EXPECT_EQ(image->shown[0][size_t(y) * 9 + x], x % 2 == 0) << x;
  EXPECT_EQ(Count(image->shown[1]), 36u);
}

// Over the splash's 432 x 397, the share of the first 10000 pixels revealed
// that come from elsewhere than the slots revealed: a slot is moved by s
// random swaps of n slots with a chance of 1 - e^(-2s/n), and a moved pixel
// comes from outside the 10000 with a chance of 1 - 10000/n.
TEST_F(Transition, TheSplashsDissolvesMoveAsManyPixelsAsTheirSwapsDo) {
  constexpr int W = 432, H = 397;
  constexpr double n = W * H;
  struct Case {
    int mode;
    double swapsPerSlot;
    std::vector<int> firstColumns;  // the slot columns of the first 10000 copies
  };
  std::vector<int> even, all;
  for (int c = 0; c <= 50; c += 2) even.push_back(c);
  for (int c = 0; c <= 25; ++c) all.push_back(c);
  // The program's own generator: its 31 bits reach every slot. With 15-bit
  // draws the swaps would stay within the top 76 rows.
  SetTransitionRandom({});
  for (const Case& c : {Case{1, 0.5, even}, Case{2, 3, all}}) {
    SCOPED_TRACE(c.mode);
    TWatchedImage* image = Stage(W, H);
    Play(image, W, H, c.mode);
    const std::vector<bool>& first = image->shown[0];
    ASSERT_EQ(Count(first), 10000u);
    std::vector<bool> ownSlots(size_t(n), false);
    size_t slots = 0;
    for (int column : c.firstColumns)
      for (int y = 0; y < H && slots < 10000; ++y, ++slots) ownSlots[size_t(y) * W + column] = true;
    ASSERT_EQ(slots, 10000u);
    size_t fromElsewhere = 0;
    for (size_t k = 0; k < first.size(); ++k) fromElsewhere += first[k] && !ownSlots[k];
    const double expected = (1 - std::exp(-2 * c.swapsPerSlot)) * (1 - 10000 / n);
    EXPECT_NEAR(fromElsewhere / 10000.0, expected, 0.04);
  }
}

TEST_F(Transition, DissolveRevealsEachPixelOnceAndRepaintsAtTheEnd) {
  struct Case {
    int w, h;
  };
  for (const Case c : {Case{4, 2}, Case{150, 101}, Case{100, 100}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    TWatchedImage* image = Stage(c.w, c.h);
    Play(image, c.w, c.h, 2);
    const std::vector<size_t> expected = RepaintsAt({size_t(c.w) * c.h});
    ASSERT_EQ(image->shown.size(), size_t(c.w * c.h / 10000 + 1));
    for (size_t i = 0; i < expected.size(); ++i)
      EXPECT_EQ(Count(image->shown[i]), expected[i]) << i;
  }
}

TEST_F(Transition, SpiralStartsAtTheCentreAndCoversTheArea) {
  struct Case {
    int w, h;
  };
  for (const Case c : {Case{60, 40}, Case{61, 41}, Case{150, 101}, Case{1, 1}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    std::vector<std::vector<bool>> byMode[2];
    for (int mode : {3, 4}) {
      TWatchedImage* image = Stage(c.w, c.h);
      Play(image, c.w, c.h, mode);
      ASSERT_GE(image->shown.size(), 2u);
      // The first copy, the centre, repaints at once.
      ASSERT_EQ(Count(image->shown[0]), 1u);
      EXPECT_TRUE(image->shown[0][size_t(c.h / 2) * c.w + c.w / 2]);
      // The spiral ends once its radius reaches half the diagonal, so the
      // far corner pixel of a size may stay as it was; all else is revealed.
      const std::vector<bool>& last = image->shown.back();
      for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
          const bool corner = (x == 0 || x == c.w - 1) && (y == 0 || y == c.h - 1);
          if (!corner) {
            ASSERT_TRUE(last[size_t(y) * c.w + x]) << x << "," << y;
          }
        }
      byMode[mode - 3] = image->shown;
    }
    EXPECT_EQ(byMode[0], byMode[1]);
  }
}

TEST_F(Transition, OtherModesSweepAsMode1) {
  std::vector<std::vector<bool>> sweep;
  for (int mode : {1, 0, 7, -1, 5}) {
    SCOPED_TRACE(mode);
    SetTransitionRandom(Seeded(99));
    TWatchedImage* image = Stage(120, 90);
    Play(image, 120, 90, mode);
    if (mode == 1)
      sweep = image->shown;
    else
      EXPECT_EQ(image->shown, sweep);
  }
  EXPECT_EQ(sweep.size(), 3u);
}

TEST_F(Transition, TheAreaIsCutToTheSourceAndAnEmptyAreaOnlyRepaints) {
  // A source of 30 x 20 in a 60 x 50 picture, asked for 50 x 50.
  for (int mode : {1, 2, 3}) {
    SCOPED_TRACE(mode);
    TWatchedImage* image = Stage(30, 20, 60, 50);
    Play(image, 50, 50, mode);
    EXPECT_EQ(Count(image->shown.back()), 600u);
    TBitmap& picture = *image->Picture()->Bitmap();
    for (int y = 0; y < 50; ++y)
      for (int x = 30; x < 60; ++x) ASSERT_EQ(PixelAt(picture, x, y), 0u) << x << "," << y;
    for (int y = 20; y < 50; ++y) ASSERT_EQ(PixelAt(picture, 5, y), 0u) << y;
  }
  struct Case {
    int mode, w, h;
    size_t repaints;
  };
  for (const Case c :
       {Case{1, 0, 20, 2}, Case{1, 30, 0, 2}, Case{2, 0, 20, 1}, Case{3, 30, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " " << c.w << "x" << c.h);
    TWatchedImage* image = Stage(30, 20);
    Play(image, c.w, c.h, c.mode);
    ASSERT_EQ(image->shown.size(), c.repaints);
    EXPECT_EQ(Count(image->shown.back()), 0u);
  }
}

// A picture smaller than the area takes the pixels that fall inside it, each
// in its own place; the rest of the area lands nowhere.
TEST_F(Transition, APictureSmallerThanTheAreaTakesOnlyItsOwnPixels) {
  for (int mode : {1, 2, 3}) {
    SCOPED_TRACE(mode);
    TWatchedImage* image = Stage(30, 20, 20, 15);
    Play(image, 30, 20, mode);
    TBitmap& picture = *image->Picture()->Bitmap();
    ASSERT_EQ(picture.Width(), 20);
    ASSERT_EQ(picture.Height(), 15);
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 20; ++x) ASSERT_EQ(PixelAt(picture, x, y), PixelAt(source_, x, y)) << x << "," << y;
  }
}

TEST_F(Transition, TheWindowShowsThePictureAsItIsRevealed) {
  TWatchedImage* image = Stage(40, 30);
  Play(image, 40, 30, 2);
  for (int y = 0; y < 30; y += 7)
    for (int x = 0; x < 40; x += 9)
      EXPECT_EQ(ScreenRgb(10 + x, 10 + y), PixelAt(source_, x, y)) << x << "," << y;
}

TEST_F(Transition, ScreenCaptureCopiesTheScreenAndKeepsWhatLiesOutsideIt) {
  form_ = new TForm(nullptr);
  form_->SetBounds(1000, 700, 24, 68);
  form_->SetBorderStyle(bsNone);
  form_->SetColor(clRed);
  form_->Show();
  Pump();

  TBitmap shot;
  shot.SetPixelFormat(pf32bit);
  CaptureScreen(&shot, 990, 690, 20, 20);
  ASSERT_EQ(shot.Width(), 20);
  ASSERT_EQ(shot.Height(), 20);
  EXPECT_EQ(PixelAt(shot, 15, 15), 0xFF0000u);  // the form
  EXPECT_NE(PixelAt(shot, 5, 5), 0xFF0000u);    // the desktop beside it

  // Partly off the 1024 x 768 screen: the pixels outside keep their colour.
  shot.SetSize(40, 30);
  shot.Canvas()->Brush()->SetColor(clBlue);
  shot.Canvas()->FillRect(Rect(0, 0, 40, 30));
  CaptureScreen(&shot, 1004, 750, 40, 30);
  EXPECT_EQ(PixelAt(shot, 0, 0), 0xFF0000u);
  EXPECT_EQ(PixelAt(shot, 19, 17), 0xFF0000u);
  EXPECT_EQ(PixelAt(shot, 20, 0), 0x0000FFu);
  EXPECT_EQ(PixelAt(shot, 5, 18), 0x0000FFu);
  EXPECT_EQ(PixelAt(shot, 39, 29), 0x0000FFu);
}

}  // namespace
