// The fireworks: particles, discs, the sinking blur, the frame counters, and
// the fireworks display over a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/core/Clock.h"
#include "singing/DisplayFire.h"
#include "singing/Fireworks.h"
#include "singing/StageRandom.h"
#include "singing/StageWindow.h"
#include "tests/singing/SurfacePixels.h"

using namespace stagetest;

namespace {

constexpr int W = TFireworks::kWidth;
constexpr int H = TFireworks::kHeight;

struct Picture {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(size_t(W) * H, 0);
  uint8_t& at(int x, int y) { return bytes[size_t(y) * W + x]; }
  uint8_t* data() { return bytes.data(); }
};

TEST(Fireworks, DiscIsBrightAtTheCentreAndRoundedAtItsRows) {
  Picture p;
  TFireworks::DrawDisc(p.data(), W, 100, 50, 8);
  // Half-width of rows -8 .. 8 (0: nothing drawn).
  const int halfWidths[17] = {0, 3, 5, 6, 6, 7, 7, 7, 8, 7, 7, 7, 6, 6, 5, 3, 0};
  for (int dy = -8; dy <= 8; ++dy) {
    const int a = halfWidths[dy + 8];
    for (int dx = -9; dx <= 9; ++dx) {
      const int expected =
          std::abs(dx) <= a && a > 0 ? 255 - 4 * std::abs(dx) - 4 * std::abs(dy) : 0;
      ASSERT_EQ(p.at(100 + dx, 50 + dy), expected) << dx << "," << dy;
    }
  }
  EXPECT_EQ(p.at(100, 50), 255);
}

TEST(Fireworks, BlurFadesAndSinksThePicture) {
  TFireworks fw;
  Picture zero;
  fw.Blur(zero.data(), W);
  for (uint8_t b : zero.bytes) ASSERT_EQ(b, 0);

  Picture full;
  std::fill(full.bytes.begin(), full.bytes.end(), 255);
  fw.Blur(full.data(), W);
  EXPECT_EQ(full.at(0, 0), 255);  // rows 0 and 1 are not written
  EXPECT_EQ(full.at(799, 1), 255);
  EXPECT_EQ(full.at(400, 200), 254);  // 2295 / 9 - 1
  EXPECT_EQ(full.at(0, 3), 254);
  // The two corners whose reads run off the picture lose one byte's worth.
  EXPECT_EQ(full.at(0, 2), 2040 / 9 - 1);
  EXPECT_EQ(full.at(799, 399), 2040 / 9 - 1);

  std::fill(full.bytes.begin(), full.bytes.end(), 255);
  fw.SetFlashFrames(TFireworks::kFlareFrames);
  fw.Blur(full.data(), W);
  EXPECT_EQ(full.at(400, 200), 255);
  EXPECT_EQ(full.at(0, 2), 255);  // 2040 and up stay white while flaring

  // A bright spot spreads over a 3 x 3 block and sinks by one row.
  fw.SetFlashFrames(0);
  Picture spot;
  spot.at(300, 100) = 90;
  fw.Blur(spot.data(), W);
  for (int y = 98; y <= 104; ++y)
    for (int x = 298; x <= 302; ++x)
      EXPECT_EQ(spot.at(x, y), (y >= 100 && y <= 102 && std::abs(x - 300) <= 1) ? 9 : 0)
          << x << "," << y;
}

TEST(Fireworks, RocketsMoveUnderGravityAndLeaveAtTheSide) {
  TFireworks fw;
  ASSERT_EQ(fw.FreeCount(), TFireworks::kPoolSize);
  TFireworks::Particle rocket;
  rocket.x = 256 * 64;
  rocket.y = 128;
  rocket.vx = -128;
  rocket.vy = 600;
  rocket.life = 10000;
  rocket.kind = TFireworks::kRocket;
  ASSERT_TRUE(fw.AddParticle(rocket));
  fw.Move();
  auto live = fw.LiveParticles();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live[0].x >> 6, 254);
  EXPECT_EQ(live[0].y, 128 + 600);
  EXPECT_EQ(live[0].vy, 600 - 7);
  EXPECT_EQ(live[0].life, 9999);
  for (int i = 1; i < 124; ++i) fw.Move();
  ASSERT_EQ(fw.LiveParticles().size(), 1u);
  EXPECT_EQ(fw.LiveParticles()[0].x >> 6, 8);
  fw.Move();  // finds column 8, below 10
  EXPECT_TRUE(fw.LiveParticles().empty());
  EXPECT_EQ(fw.FreeCount(), TFireworks::kPoolSize);

  // A particle whose life runs out leaves at that move.
  rocket.vx = 0;
  rocket.life = 2;
  fw.AddParticle(rocket);
  fw.Move();
  EXPECT_EQ(fw.LiveParticles().size(), 1u);
  fw.Move();
  EXPECT_TRUE(fw.LiveParticles().empty());
}

TEST(Fireworks, PoolNeverGrowsAndLaunchesStopWhenItIsUsedUp) {
  SeedStageRandom(11);
  TFireworks fw;
  for (int i = 0; i < 20; ++i) fw.LaunchRocket();
  EXPECT_EQ(fw.LiveParticles().size(), size_t(TFireworks::kPoolSize));
  EXPECT_EQ(fw.FreeCount(), 0);
  for (const auto& p : fw.LiveParticles()) {
    EXPECT_EQ(p.kind, TFireworks::kRocket);
    EXPECT_GE(p.x >> 6, 256);
    EXPECT_LE(p.x >> 6, 383);
    EXPECT_GE(p.vy, 340);
    EXPECT_LT(p.vy, 540);
  }
  Picture p;
  for (int frame = 0; frame < 400; ++frame) {
    fw.Step(p.data(), W);
    ASSERT_EQ(int(fw.LiveParticles().size()) + fw.FreeCount(), TFireworks::kPoolSize);
  }
}

TEST(Fireworks, SparkCountGrowsEvery16FramesAndTheCycleRestarts) {
  SeedStageRandom(3);
  TFireworks fw;
  fw.AdvanceFrame();
  EXPECT_EQ(fw.SparkCount(), 1);
  for (int f = 2; f <= 16; ++f) fw.AdvanceFrame();
  EXPECT_EQ(fw.SparkCount(), 2);
  for (int f = 17; f <= 4080; ++f) fw.AdvanceFrame();
  EXPECT_EQ(fw.SparkCount(), 256);
  for (int f = 4081; f <= 5104; ++f) fw.AdvanceFrame();
  EXPECT_EQ(fw.SparkCount(), 256);
  EXPECT_EQ(fw.FrameCounter(), 0);
  fw.AdvanceFrame();
  EXPECT_EQ(fw.SparkCount(), 1);
}

TEST(Fireworks, FlareLastsSixtyFrames) {
  TFireworks fw;
  fw.SetFlashFrames(TFireworks::kFlareFrames);
  for (int f = 0; f < 59; ++f) fw.AdvanceFrame();
  EXPECT_EQ(fw.FlashFrames(), 1);
  fw.AdvanceFrame();
  EXPECT_EQ(fw.FlashFrames(), 0);
}

TEST(FireworksDisplay, PictureSitsCentredAtTheBottomOfTheDisplay) {
  TDrivenClockScope clock;
  SeedStageRandom(5);
  TBitmapStageWindow window(800, 400);  // a display surface of 801 x 401
  CDisplayFire display;
  ASSERT_TRUE(display.Attach(&window, window.ClientRect(), "ignored"));
  for (int f = 0; f < 40; ++f) {
    Sleep(100);
    ASSERT_TRUE(display.Render());
  }
  SDL_Surface* fire = display.FireSurface();
  const auto palette = TFireworks::Palette();
  const auto* pixels = static_cast<const uint8_t*>(fire->pixels);
  int lit = 0;
  for (int y = 0; y < 399; ++y) {
    for (int x = 0; x < 800; x += 3) {
      const SDL_Color c = palette[pixels[y * fire->pitch + x]];
      const uint32_t expected = uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
      ASSERT_EQ(PixelAt(window.Picture(), x, y + 1), expected) << x << "," << y;
      lit += expected != 0;
    }
  }
  EXPECT_GT(lit, 0);
}

TEST(FireworksDisplay, ReplacingFireworksWithFireworksKeepsEachPoolItsOwn) {
  TDrivenClockScope clock;
  TBitmapStageWindow window(320, 200);
  auto first = std::make_unique<CDisplayFire>();
  ASSERT_TRUE(first->Attach(&window, window.ClientRect(), ""));
  for (int f = 0; f < 5; ++f) {
    Sleep(50);
    first->Render();
  }
  auto second = std::make_unique<CDisplayFire>();
  ASSERT_TRUE(second->Attach(&window, window.ClientRect(), ""));
  second->CopyState(*first);
  first.reset();
  for (int f = 0; f < 50; ++f) {
    Sleep(50);
    ASSERT_TRUE(second->Render());
  }
  const TFireworks* fw = second->Fireworks();
  EXPECT_EQ(int(fw->LiveParticles().size()) + fw->FreeCount(), TFireworks::kPoolSize);
}

}  // namespace
