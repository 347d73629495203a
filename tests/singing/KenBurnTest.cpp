// What the slide show draws: photos taken in turn into its two slots, the
// motions, the samples about the fixed point, the fades and the zooms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

#include "singing/KenBurn.h"
#include "tests/singing/StageFolderFixture.h"
#include "tests/singing/SurfacePixels.h"

using namespace stagetest;

namespace {

using KenBurnTest = StageFolderFixture;

TEST_F(KenBurnTest, SlideShowTakesANewPhotoEverySevenSecondsIntoTheOtherSlot) {
  ForceDirectories(Plugins("slide/three"));
  const uint32_t colours[3] = {0xE00000, 0x00E000, 0x0000E0};
  SolidPhoto("slide/three/a.jpg", colours[0]);
  SolidPhoto("slide/three/b.jpg", colours[1]);
  SolidPhoto("slide/three/c.jpg", colours[2]);
  const uint32_t attached = GetTickCount();
  auto display = Open(skSlideShow, "three");
  ASSERT_TRUE(display);
  auto& slides = static_cast<CDisplayKenBurn&>(*display);
  const CKenBurn& burn = slides.Holder();
  // Which of the three photos a slot holds, by its colour.
  auto photoIn = [&](int slot) {
    SDL_Surface* image = burn.GetSlot(slot).image.get();
    const uint32_t p = PixelAt(image, 100, 50) & 0xFFFFFF;
    for (int i = 0; i < 3; ++i)
      if (std::abs(Red(p) - Red(colours[i])) + std::abs(Green(p) - Green(colours[i])) +
              std::abs(Blue(p) - Blue(colours[i])) < 30)
        return i;
    return -1;
  };
  ASSERT_EQ(photoIn(CKenBurn::kSlotA), 0);
  ASSERT_EQ(photoIn(CKenBurn::kSlotB), 1);
  EXPECT_EQ(slides.PhotoIndex(), 1);

  // At the timer's 100 ms, a change comes at the first tick more than 7 s
  // after the last; the photos go to slot A, B, A, ... in turn.
  struct Change {
    uint32_t at;  // ms after the display was attached
    int index;
    int inA, inB;
  };
  const Change expected[] = {{7100, 2, 2, 1}, {14200, 0, 2, 0}, {21300, 1, 1, 0}};
  std::vector<Change> seen;
  int index = slides.PhotoIndex();
  while (GetTickCount() - attached < 22000) {
    Sleep(100);
    ASSERT_TRUE(display->Render());
    if (slides.PhotoIndex() != index) {
      index = slides.PhotoIndex();
      seen.push_back({GetTickCount() - attached, index, photoIn(CKenBurn::kSlotA),
                      photoIn(CKenBurn::kSlotB)});
    }
  }
  ASSERT_EQ(seen.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].at, expected[i].at);
    EXPECT_EQ(seen[i].index, expected[i].index);
    EXPECT_EQ(seen[i].inA, expected[i].inA);
    EXPECT_EQ(seen[i].inB, expected[i].inB);
  }
}

TEST_F(KenBurnTest, SlideShowMotionsStayInTheirRanges) {
  CKenBurn burn;
  std::set<int> percents;
  for (int i = 0; i < 400; ++i) {
    burn.SetMotion(CKenBurn::kSlotA);
    const CKenBurn::Slot& s = burn.GetSlot(CKenBurn::kSlotA);
    for (float centre : {s.centreX, s.centreY}) {
      EXPECT_GE(centre, 0.0f);
      EXPECT_LE(centre, 0.99f + 1e-6f);
      EXPECT_NEAR(centre * 100, std::round(centre * 100), 1e-3);
    }
    EXPECT_EQ(s.startView, s.view);
    if (s.stepFactor > 1) {
      EXPECT_FLOAT_EQ(s.stepFactor, 1.002f);
      EXPECT_EQ(s.limit, -1);
      percents.insert(int(std::lround(s.view * 100)));
    } else {
      EXPECT_FLOAT_EQ(s.stepFactor, 0.998f);
      EXPECT_FLOAT_EQ(s.limit, s.view * s.view);
      percents.insert(int(std::lround(1 / s.view * 100)));
    }
  }
  for (int p : percents) EXPECT_TRUE((p >= 81 && p <= 90) || (p >= 110 && p <= 119)) << p;
  EXPECT_EQ(percents.size(), 20u);
}

TEST_F(KenBurnTest, SlideShowSamplesThePhotoAboutItsFixedPoint) {
  CKenBurn burn;
  ASSERT_TRUE(burn.MakeWorkSurface(4, 4));
  SDL_Surface* source = RgbSurface(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) PixelAt(source, x, y) = uint32_t(0x100000 * x + 0x10 * y + 1);
  SDL_Surface* work = burn.WorkSurface();
  EXPECT_FALSE(burn.RenderImage(source, 0, 0, 1.0f, 90));
  EXPECT_EQ(PixelAt(work, 3, 2), PixelAt(source, 3, 2) | 90u << 24);
  EXPECT_FALSE(burn.RenderImage(source, 0, 0, 0.5f, 40));  // twice the size
  EXPECT_EQ(PixelAt(work, 3, 3), PixelAt(source, 1, 1) | 40u << 24);
  EXPECT_EQ(PixelAt(work, 2, 1), PixelAt(source, 1, 0) | 40u << 24);
  // Half the size about the far corner: the first columns fall outside and
  // keep what they held.
  GfxFillRect(work, nullptr, 0x11);
  EXPECT_TRUE(burn.RenderImage(source, 0.99f, 0.99f, 2.0f, 200));
  EXPECT_EQ(PixelAt(work, 0, 3), 0x11u);
  EXPECT_EQ(PixelAt(work, 3, 3), PixelAt(source, 3, 3) | 200u << 24);
  GfxFreeSurface(source);
}

TEST_F(KenBurnTest, SlideShowFadesInTwoFramesBetweenZooms) {
  auto display = Open(skSlideShow, "one.jpg");  // missing: the default photo
  ASSERT_TRUE(display);
  auto& slides = static_cast<CDisplayKenBurn&>(*display);
  ASSERT_EQ(slides.Photos().size(), 1u);
  const CKenBurn& burn = slides.Holder();
  EXPECT_TRUE(burn.GetSlot(CKenBurn::kSlotA).image);
  EXPECT_TRUE(burn.GetSlot(CKenBurn::kSlotB).image);  // the one photo, twice
  ASSERT_EQ(GfxSurfaceWidth(burn.WorkSurface()), 161);
  int switches = 0;
  int fadeFrames = 0;
  int current = burn.Current();
  for (int f = 0; f < 2000 && switches < 3; ++f) {
    Sleep(34);
    ASSERT_TRUE(display->Render());
    if (!burn.Zooming()) ++fadeFrames;
    if (burn.Current() != current) {
      // The fade started at 0 drew two frames: the one that ended the zoom
      // and the one after, which started the next zoom.
      EXPECT_EQ(fadeFrames, 1);
      EXPECT_FLOAT_EQ(burn.FadePosition(), 0.5f);
      current = burn.Current();
      fadeFrames = 0;
      ++switches;
    }
  }
  EXPECT_EQ(switches, 3);
}

// A slot's zoom starts from its start view every time its turn comes, not
// from where its last zoom ended.
TEST_F(KenBurnTest, SlideShowZoomsStartFromTheirStartViews) {
  CKenBurn burn;
  ASSERT_TRUE(burn.MakeWorkSurface(40, 20));
  for (int slot : {CKenBurn::kSlotA, CKenBurn::kSlotB}) {
    burn.SetImage(slot, SurfacePtr(RgbSurface(40, 20, 0x808080)));
    burn.SetMotion(slot);
  }
  SurfacePtr display(RgbSurface(40, 20));
  int turns = 0;
  int current = burn.Current();
  for (int frame = 0; frame < 5000 && turns < 4; ++frame) {
    burn.Step(display.get());
    if (burn.Current() == current) continue;
    current = burn.Current();
    ++turns;
    // The turn's first zoom frame is drawn at once.
    const CKenBurn::Slot& zoomed = burn.GetSlot(current);
    const CKenBurn::Slot& other = burn.GetSlot(1 - current);
    EXPECT_FLOAT_EQ(zoomed.view, zoomed.startView * zoomed.stepFactor) << "turn " << turns;
    EXPECT_FLOAT_EQ(other.view, other.startView) << "turn " << turns;
  }
  EXPECT_EQ(turns, 4);
}

TEST_F(KenBurnTest, SlideShowWorkSurfaceFollowsTheDisplay) {
  auto display = Open(skSlideShow);
  ASSERT_TRUE(display);
  auto& slides = static_cast<CDisplayKenBurn&>(*display);
  window_.SetClientSize(300, 120);
  display->Resize(window_.ClientRect());
  EXPECT_EQ(GfxSurfaceWidth(slides.Holder().WorkSurface()), 301);
  EXPECT_EQ(GfxSurfaceHeight(slides.Holder().WorkSurface()), 121);
  Sleep(100);
  EXPECT_TRUE(display->Render());
}

}  // namespace
