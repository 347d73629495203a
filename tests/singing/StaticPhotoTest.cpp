// The still photo on the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

#include "platform/gfx/Jpeg.h"
#include "singing/StaticPhoto.h"
#include "tests/singing/StageFolderFixture.h"
#include "tests/singing/SurfacePixels.h"

using namespace stagetest;

namespace {

using StaticPhotoTest = StageFolderFixture;

TEST_F(StaticPhotoTest, StillPhotoIsShownAsDecoded) {
  auto display = Open(skPhoto);
  ASSERT_TRUE(display);
  // Advances the driven clock so that the next Render has a frame due.
  Sleep(100);
  ASSERT_TRUE(display->Render());
  TJPEGImage jpeg;
  jpeg.LoadFromFile(Plugins("photo/default.jpg"));
  TBitmap& decoded = *jpeg.Bitmap();
  // Comparing a grid of pixels at the same coordinates shows the window holds the decoded pixels
  // unshifted, with no scaling or colour change.
  for (int y = 0; y < 80; y += 9)
    for (int x = 0; x < 160; x += 11)
      ASSERT_EQ(PixelAt(window_.Picture(), x, y), PixelAt(decoded, x, y)) << x << "," << y;
}

}  // namespace
