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

// The fireworks colour of index i, in sixty-fourths times four: black up to
// 63, then red rises, then green on full red, then blue on full yellow.
SDL_Color FireColour(int i) {
  const int red = std::clamp(i - 64, 0, 63);
  const int green = std::clamp(i - 128, 0, 63);
  const int blue = std::clamp(i - 192, 0, 63);
  return SDL_Color{Uint8(red * 4), Uint8(green * 4), Uint8(blue * 4), 0};
}

uint32_t FireRgb(int i) {
  const SDL_Color c = FireColour(i);
  return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
}

TFireworks::Particle Rocket(int vx, int vy) {
  TFireworks::Particle rocket;
  rocket.x = 400 * 64;
  rocket.y = 200 * 64;
  rocket.vx = vx;
  rocket.vy = vy;
  rocket.life = 500;
  rocket.kind = TFireworks::kRocket;
  return rocket;
}

// Runs burst-and-draw over a lone rocket until it bursts; the number of
// frames it took, or -1 when it did not burst within the limit.
int FramesToBurst(TFireworks& fw, Picture& picture, int limit) {
  const int freeBefore = fw.FreeCount();
  for (int frame = 1; frame <= limit; ++frame) {
    fw.BurstAndDraw(picture.data(), W);
    if (fw.FreeCount() < freeBefore) return frame;
  }
  return -1;
}

TEST(Fireworks, PaletteRunsFromBlackThroughRedAndYellowToWhite) {
  const auto palette = TFireworks::Palette();
  for (int i = 0; i < 256; ++i) {
    const SDL_Color expected = FireColour(i);
    ASSERT_EQ(palette[i].r, expected.r) << i;
    ASSERT_EQ(palette[i].g, expected.g) << i;
    ASSERT_EQ(palette[i].b, expected.b) << i;
  }
  // The turns of the ramp.
  const std::pair<int, uint32_t> turns[] = {{63, 0x000000}, {64, 0x000000}, {65, 0x040000},
                                            {127, 0xFC0000}, {128, 0xFC0000}, {129, 0xFC0400},
                                            {191, 0xFCFC00}, {192, 0xFCFC00}, {255, 0xFCFCFC}};
  for (const auto& [index, rgb] : turns) EXPECT_EQ(FireRgb(index), rgb) << index;
}

TEST(Fireworks, ABurstMakesTheSparkCountOfSparksAroundTheRocketsVelocity) {
  struct Case {
    int sparkCount;
    int sparks;  // what the pool of 15 leaves room for beside the rocket
    int vx, vy;  // the rocket's
  };
  // Rockets far faster than a spark's offset, so a spark that lost the
  // rocket's velocity lies far outside the ring of offsets.
  const Case cases[] = {{5, 5, 1000, 0},
                        {1, 1, 0, -1000},
                        {256, TFireworks::kPoolSize - 1, -1000, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sparkCount);
    SeedStageRandom(uint32_t(c.sparkCount));
    TFireworks fw;
    fw.SetSparkCount(c.sparkCount);
    const TFireworks::Particle rocket = Rocket(c.vx, c.vy);
    ASSERT_TRUE(fw.AddParticle(rocket));
    Picture picture;
    ASSERT_GT(FramesToBurst(fw, picture, 4000), 0);
    const auto live = fw.LiveParticles();
    ASSERT_EQ(int(live.size()), c.sparks + 1);
    for (const auto& p : live) {
      EXPECT_EQ(p.x, rocket.x);
      EXPECT_EQ(p.y, rocket.y);
      if (p.kind == TFireworks::kRocket) {
        EXPECT_EQ(p.life, 1);  // leaves at the next move
        continue;
      }
      ASSERT_EQ(p.kind, TFireworks::kSpark);
      const int dvx = p.vx - rocket.vx;
      const int dvy = p.vy - rocket.vy;
      EXPECT_GE(dvx, -256);
      EXPECT_LE(dvx, 255);
      EXPECT_GE(dvy, -256);
      EXPECT_LE(dvy, 255);
      EXPECT_GT(dvx * dvx + dvy * dvy, 12288) << dvx << "," << dvy;
      EXPECT_LT(dvx * dvx + dvy * dvy, 65536) << dvx << "," << dvy;
      EXPECT_GE(p.life, 16);
      EXPECT_LE(p.life, 47);
    }
    fw.Move();
    for (const auto& p : fw.LiveParticles()) EXPECT_EQ(p.kind, TFireworks::kSpark);
    EXPECT_EQ(int(fw.LiveParticles().size()), c.sparks);
  }
}

TEST(Fireworks, RocketsBurstSoonNearTheTopOfTheirClimbAndRarelyElsewhere) {
  // Near the top (-20 < vy < 20) a rocket bursts with a chance of 1/8 a
  // frame, besides the 1/128 that holds at any speed: on average after
  // about 7.6 frames, elsewhere after 128.
  struct Case {
    int vy;
    double lowMean, highMean;
  };
  const Case cases[] = {{0, 5, 11}, {19, 5, 11}, {-19, 5, 11}, {20, 90, 180}, {-20, 90, 180},
                        {600, 90, 180}};
  SeedStageRandom(17);
  Picture picture;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vy);
    constexpr int kRockets = 200;
    TFireworks fw;
    fw.SetSparkCount(4);
    double total = 0;
    for (int n = 0; n < kRockets; ++n) {
      ASSERT_TRUE(fw.AddParticle(Rocket(0, c.vy)));
      const int frames = FramesToBurst(fw, picture, 4000);
      ASSERT_GT(frames, 0);
      total += frames;
      while (!fw.LiveParticles().empty()) fw.Move();  // the rocket and its sparks leave
    }
    EXPECT_GT(total / kRockets, c.lowMean);
    EXPECT_LT(total / kRockets, c.highMean);
  }
}

TEST(Fireworks, AFlareStartsOnlyWhileTheSparkCountIsBetween97And159) {
  SeedStageRandom(23);
  TFireworks fw;
  int flares = 0;
  for (int frame = 0; frame < 10 * 5104; ++frame) {
    const int sparkCount = fw.SparkCount();  // the previous frame's
    const bool flaring = fw.FlashFrames() != 0;
    fw.AdvanceFrame();
    if (!flaring && fw.FlashFrames() != 0) {
      ++flares;
      EXPECT_EQ(fw.FlashFrames(), 60);
      EXPECT_GT(sparkCount, 96) << "frame " << frame;
      EXPECT_LT(sparkCount, 160) << "frame " << frame;
    }
  }
  // A chance of 1/512 a frame over about 1000 frames of each cycle.
  EXPECT_GE(flares, 6);
  EXPECT_LE(flares, 40);
}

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

// The blur reads the picture as one run of bytes: the column left of the
// first is the end of the row before, the column right of the last the start
// of the row after.
TEST(Fireworks, TheBlurWrapsItsEdgeColumnsIntoTheNeighbouringRows) {
  TFireworks fw;
  Picture right;
  right.at(799, 100) = 90;
  fw.Blur(right.data(), W);
  Picture left;
  left.at(0, 100) = 90;
  fw.Blur(left.data(), W);
  for (int y = 97; y <= 105; ++y) {
    for (int x : {0, 1, 797, 798, 799}) {
      const bool nearRight = (x >= 798 && y >= 100 && y <= 102) || (x == 0 && y >= 101 && y <= 103);
      const bool nearLeft = (x <= 1 && y >= 100 && y <= 102) || (x == 799 && y >= 99 && y <= 101);
      EXPECT_EQ(right.at(x, y), nearRight ? 9 : 0) << "right edge spot, " << x << "," << y;
      EXPECT_EQ(left.at(x, y), nearLeft ? 9 : 0) << "left edge spot, " << x << "," << y;
    }
  }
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

// A flare the simulation starts keeps the blur bright for 60 frames: the
// frame it starts on and the 59 after it.
TEST(Fireworks, FlareLastsSixtyFrames) {
  SeedStageRandom(23);
  TFireworks fw;
  int frame = 0;
  while (fw.FlashFrames() == 0 && frame < 10 * 5104) {
    fw.AdvanceFrame();
    ++frame;
  }
  ASSERT_NE(fw.FlashFrames(), 0) << "no flare in ten cycles";
  int flaring = 0;
  while (fw.FlashFrames() != 0 && flaring < 1000) {
    ++flaring;
    fw.AdvanceFrame();
  }
  EXPECT_EQ(flaring, 60);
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
  // The fire picture's own palette is the fireworks ramp.
  ASSERT_TRUE(fire->format->palette);
  ASSERT_EQ(fire->format->palette->ncolors, 256);
  for (int i = 0; i < 256; ++i) {
    const SDL_Color c = fire->format->palette->colors[i];
    ASSERT_EQ(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b, FireRgb(i)) << i;
  }
  const auto* pixels = static_cast<const uint8_t*>(fire->pixels);
  int lit = 0;
  for (int y = 0; y < 399; ++y) {
    for (int x = 0; x < 800; x += 3) {
      const uint32_t expected = FireRgb(pixels[y * fire->pitch + x]);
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
