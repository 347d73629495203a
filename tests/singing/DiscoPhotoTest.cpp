// What the disco photo draws: its tiles, their shuffle and the photo's change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

#include "singing/DiscoPhoto.h"
#include "tests/singing/StageFolderFixture.h"
#include "tests/singing/SurfacePixels.h"

using namespace stagetest;

namespace {

using DiscoPhotoTest = StageFolderFixture;

TEST_F(DiscoPhotoTest, DiscoTilesCoverOnlyThePhotoAndTheirLookIsATable) {
  Photo("discophoto/narrow.jpg", 100, 60);
  auto display = Open(skDiscoPhoto, "narrow.jpg");
  ASSERT_TRUE(display);
  const CDiscoPhoto& disco = static_cast<CDisplayDiscophoto&>(*display).Holder();
  EXPECT_EQ(disco.Alphas(), (std::array<int, 8>{150, 157, 165, 172, 180, 187, 195, 202}));
  EXPECT_EQ(std::set<int>(disco.Order().begin(), disco.Order().end()).size(), 8u);
  for (uint32_t c : disco.Colors()) EXPECT_EQ(c & 0xFF, 100u);
  Sleep(100);
  ASSERT_TRUE(display->Render());
  for (int y = 0; y < 80; y += 5) EXPECT_EQ(PixelAt(window_.Picture(), 130, y), 0u) << y;
  EXPECT_EQ(PixelAt(window_.Picture(), 50, 70), 0u);  // below the photo
  EXPECT_NE(PixelAt(window_.Picture(), 2, 2), 0u);  // a tile's edge, untinted
}

TEST_F(DiscoPhotoTest, DiscoPhotoChangesEverySevenSeconds) {
  ForceDirectories(Plugins("discophoto/two"));
  Photo("discophoto/two/one.jpg", 200, 100, 1);
  Photo("discophoto/two/two.jpg", 200, 100, 2);
  auto display = Open(skDiscoPhoto, "two");
  ASSERT_TRUE(display);
  auto& disco = static_cast<CDisplayDiscophoto&>(*display);
  EXPECT_EQ(disco.PhotoIndex(), 0);
  Sleep(7000);
  display->Render();
  EXPECT_EQ(disco.PhotoIndex(), 0);  // not more than 7 s yet
  Sleep(1);
  display->Render();
  EXPECT_EQ(disco.PhotoIndex(), 1);
  Sleep(7001);
  display->Render();
  EXPECT_EQ(disco.PhotoIndex(), 0);
}

TEST_F(DiscoPhotoTest, DiscoTilesReshuffleEvery300Milliseconds) {
  SolidPhoto("discophoto/grey.jpg", 0xC8C8C8, 160, 80);
  auto display = Open(skDiscoPhoto, "grey.jpg");
  ASSERT_TRUE(display);
  const CDiscoPhoto& disco = static_cast<CDisplayDiscophoto&>(*display).Holder();
  std::vector<uint32_t> changes;  // ticks at which the tiles' order changed
  for (int frame = 0; frame < 60; ++frame) {
    Sleep(100);
    const auto drawn = disco.Order();
    ASSERT_TRUE(display->Render());
    // Each tile shows the photo at the alpha of its table entry; its corner
    // is outside the tinted box.
    for (int k = 0; k < CDiscoPhoto::kTiles; ++k) {
      const int x = (k % 4) * 40 + 2;
      const int y = (k / 4) * 40 + 2;
      const int alpha = 150 + drawn[size_t(k)] * 60 / 8;
      ASSERT_NEAR(Red(PixelAt(window_.Picture(), x, y)), 200 * alpha / 255, 3)
          << "frame " << frame << " tile " << k;
    }
    if (disco.Order() != drawn) changes.push_back(GetTickCount());
  }
  // 6 s of frames: a shuffle every third frame. Twenty swaps now and then
  // give back the order they started from, so a few may not show.
  EXPECT_GE(changes.size(), 16u);
  EXPECT_LE(changes.size(), 20u);
  for (size_t i = 1; i < changes.size(); ++i)
    EXPECT_EQ((changes[i] - changes[i - 1]) % 300, 0u) << changes[i] - changes[i - 1];
}

}  // namespace
