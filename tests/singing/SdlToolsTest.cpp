// The voice marker's pictures: image lists as strips with white left out.
#include <gtest/gtest.h>

#include <memory>

#include "platform/gfx/ImageList.h"
#include "singing/SdlTools.h"
#include "tests/singing/MarkerPictures.h"
#include "tests/singing/SurfacePixels.h"

using namespace stagetest;

namespace {

TEST(MarkerStrip, PicturesSideBySideWithWhiteLeftOut) {
  TImageList list(nullptr);
  FillList(list, 30, 20, {clRed, clLime, clBlue, clYellow});
  SurfacePtr strip(ImageListToSurface(&list, 255));
  ASSERT_TRUE(strip);
  EXPECT_EQ(GfxSurfaceWidth(strip.get()), 120);
  EXPECT_EQ(GfxSurfaceHeight(strip.get()), 20);
  EXPECT_EQ(PixelAt(strip.get(), 2 * 30 + 15, 10) & 0xFFFFFF, 0x0000FFu);

  SDL_Surface* stage = RgbSurface(30, 20, 0x202020);
  SDL_Rect frame{30, 0, 30, 20};  // the second picture
  GfxBlit(strip.get(), &frame, stage, nullptr);
  EXPECT_EQ(PixelAt(stage, 15, 10), 0x00FF00u);
  EXPECT_EQ(PixelAt(stage, 2, 2), 0x202020u);  // white: the stage shows through
  GfxFreeSurface(stage);

  TImageList empty(nullptr);
  EXPECT_EQ(ImageListToSurface(&empty, 255), nullptr);
  EXPECT_EQ(ImageListToSurface(nullptr, 255), nullptr);
}

}  // namespace
