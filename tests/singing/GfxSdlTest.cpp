// The SDL layer: surfaces over window bitmaps, colour keys, alpha, palettes,
// blits and the SDL_gfx boxes and lines, on software surfaces only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "singing/DisplayNone.h"
#include "singing/GfxHwndMapper.h"
#include "singing/GfxSdl.h"
#include "singing/StageWindow.h"
#include "tests/singing/SurfacePixels.h"

using namespace stagetest;

namespace {

TEST(WindowSurface, IsOnePixelLargerThanItsRectangleAndShowsInTheWindow) {
  TBitmapStageWindow window(800, 400);
  GFXHwndMapper mapper(&window, nullptr);
  ASSERT_EQ(mapper.GetStatus(), GFXHwndMapper::kReady);
  SDL_Surface* s = mapper.Surface();
  EXPECT_EQ(GfxSurfaceWidth(s), 801);
  EXPECT_EQ(GfxSurfaceHeight(s), 401);
  EXPECT_EQ(GfxBytesPerPixel(s), 4);
  EXPECT_EQ(GfxSurfacePitch(s), 801 * 4);
  EXPECT_FALSE(GfxMustLock(s));
  EXPECT_EQ(GfxLockSurface(s), 0);
  GfxUnlockSurface(s);

  SDL_Rect r{10, 20, 5, 3};
  GfxFillRect(s, &r, 0x00336699);
  PixelAt(s, 799, 399) = 0x00ABCDEF;
  mapper.Present(0, 0);
  EXPECT_EQ(window.Presents(), 1);
  TBitmap& shown = window.Picture();
  EXPECT_EQ(PixelAt(shown, 10, 20), 0x336699u);
  EXPECT_EQ(PixelAt(shown, 14, 22), 0x336699u);
  EXPECT_EQ(PixelAt(shown, 15, 22), 0u);
  EXPECT_EQ(PixelAt(shown, 799, 399), 0xABCDEFu);

  // Presenting elsewhere shifts the frame.
  mapper.Present(-10, -20);
  EXPECT_EQ(PixelAt(shown, 0, 0), 0x336699u);
}

TEST(WindowSurface, GrowsButNeverShrinks) {
  TBitmapStageWindow window(800, 400);
  GFXHwndMapper mapper(&window, nullptr);
  SDL_Surface* first = mapper.Surface();
  PixelAt(first, 3, 3) = 0x123456;
  TRect smaller = Rect(0, 0, 640, 300);
  mapper.Resize(&smaller);
  EXPECT_EQ(mapper.Surface(), first);
  EXPECT_EQ(PixelAt(mapper.Surface(), 3, 3), 0x123456u);

  TRect wider = Rect(0, 0, 801, 400);
  mapper.Resize(&wider);
  ASSERT_EQ(mapper.GetStatus(), GFXHwndMapper::kReady);
  EXPECT_EQ(GfxSurfaceWidth(mapper.Surface()), 802);
  EXPECT_EQ(GfxSurfaceHeight(mapper.Surface()), 401);

  // Without a rectangle the window's client area decides.
  window.SetClientSize(900, 410);
  mapper.Resize(nullptr);
  EXPECT_EQ(GfxSurfaceWidth(mapper.Surface()), 901);
  EXPECT_EQ(GfxSurfaceHeight(mapper.Surface()), 411);
}

TEST(WindowSurface, WithoutWindowOrBitmapNothingIsDrawn) {
  GFXHwndMapper none(nullptr, nullptr);
  EXPECT_EQ(none.GetStatus(), GFXHwndMapper::kNoBitmap);
  EXPECT_EQ(none.Surface(), nullptr);
  none.Present(0, 0);  // nothing to show, nowhere to show it

  // A bitmap too large to make: the window keeps its picture and a display
  // over it draws nothing.
  TBitmapStageWindow window(40, 30);
  const TRect huge = Rect(0, 0, 40000, 30);
  GFXHwndMapper mapper(&window, &huge);
  EXPECT_EQ(mapper.GetStatus(), GFXHwndMapper::kNoBitmap);
  EXPECT_NE(mapper.LastError(), 0u);

  CDisplayNone display;
  ASSERT_TRUE(display.Attach(&window, huge, ""));
  display.SetWindow(48, 72, 0, 1000);
  display.AddNote(0, 500, 60);
  EXPECT_FALSE(display.Render());
  EXPECT_EQ(window.Presents(), 0);
}

TEST(SdlLayer, ColourKeyLeavesItsColourOut) {
  SDL_Surface* src = RgbSurface(4, 1, 0xFFFFFF);
  PixelAt(src, 1, 0) = 0xFF0000;
  PixelAt(src, 3, 0) = 0x0000FF;
  SDL_Surface* dst = RgbSurface(4, 1, 0x00FF00);
  EXPECT_EQ(GfxSetColorKey(src, SDL_SRCCOLORKEY, 0xFFFFFF), 0);
  EXPECT_EQ(GfxBlit(src, nullptr, dst, nullptr), 0);
  EXPECT_EQ(PixelAt(dst, 0, 0), 0x00FF00u);
  EXPECT_EQ(PixelAt(dst, 1, 0), 0xFF0000u);
  EXPECT_EQ(PixelAt(dst, 2, 0), 0x00FF00u);
  EXPECT_EQ(PixelAt(dst, 3, 0), 0x0000FFu);
  GfxFreeSurface(src);
  GfxFreeSurface(dst);
}

TEST(SdlLayer, PerSurfaceAlphaBlendsAndBlitRectanglesPickAFrame) {
  // A strip of three 2 x 2 frames: red, green, blue.
  SDL_Surface* strip = RgbSurface(6, 2);
  const uint32_t colours[3] = {0xFF0000, 0x00FF00, 0x0000FF};
  for (int k = 0; k < 3; ++k) {
    SDL_Rect frame{Sint16(2 * k), 0, 2, 2};
    GfxFillRect(strip, &frame, colours[k]);
  }
  SDL_Surface* dst = RgbSurface(8, 8);
  SDL_Rect source{2, 0, 2, 2};
  SDL_Rect at{5, 6, 0, 0};
  GfxBlit(strip, &source, dst, &at);
  EXPECT_EQ(PixelAt(dst, 5, 6), 0x00FF00u);
  EXPECT_EQ(PixelAt(dst, 6, 7), 0x00FF00u);
  EXPECT_EQ(PixelAt(dst, 4, 6), 0u);
  EXPECT_EQ(at.w, 2);  // the part drawn; the frame is clipped at the edge below
  SDL_Rect clipped{7, 7, 0, 0};
  GfxBlit(strip, &source, dst, &clipped);
  EXPECT_EQ(clipped.w, 1);
  EXPECT_EQ(clipped.h, 1);

  // Half transparent red over white.
  SDL_Surface* white = RgbSurface(2, 2, 0xFFFFFF);
  SDL_Rect red{0, 0, 2, 2};
  GfxSetAlpha(strip, SDL_SRCALPHA, 128);
  GfxBlit(strip, &red, white, nullptr);
  const uint32_t p = PixelAt(white, 0, 0);
  EXPECT_EQ(Red(p), 255);
  EXPECT_NEAR(Green(p), 128, 2);
  EXPECT_NEAR(Blue(p), 128, 2);
  GfxFreeSurface(strip);
  GfxFreeSurface(dst);
  GfxFreeSurface(white);
}

TEST(SdlLayer, PaletteColoursAnEightBitSurface) {
  SDL_Surface* indexed = GfxCreateSurface(0, 3, 1, 8, 0, 0, 0, 0);
  ASSERT_NE(indexed, nullptr);
  SDL_Color colours[2] = {{10, 20, 30, 0}, {200, 100, 50, 0}};
  EXPECT_EQ(GfxSetColors(indexed, colours, 5, 2), 1);
  auto* bytes = static_cast<uint8_t*>(GfxSurfacePixels(indexed));
  bytes[0] = 5;
  bytes[1] = 6;
  bytes[2] = 0;
  SDL_Surface* dst = RgbSurface(3, 1, 0xFFFFFF);
  GfxBlit(indexed, nullptr, dst, nullptr);
  EXPECT_EQ(PixelAt(dst, 0, 0), 0x0A141Eu);
  EXPECT_EQ(PixelAt(dst, 1, 0), 0xC86432u);
  EXPECT_EQ(PixelAt(dst, 2, 0), 0u);  // entries not set are black
  GfxFreeSurface(indexed);
  GfxFreeSurface(dst);
}

TEST(SdlLayer, BoxesCoverBothCornersAndBlendBelowFullAlpha) {
  SDL_Surface* a = RgbSurface(10, 10, 0x0000FF);
  SDL_Surface* b = RgbSurface(10, 10, 0x0000FF);
  GfxBox(a, 2, 3, 5, 6, GfxColor(255, 0, 0, 128));
  GfxBox(b, 2, 3, 5, 6, 0xFF000080);
  EXPECT_EQ(std::memcmp(a->pixels, b->pixels, size_t(a->pitch) * 10), 0);
  const uint32_t inside = PixelAt(a, 5, 6);
  EXPECT_NEAR(Red(inside), 128, 2);
  EXPECT_EQ(Green(inside), 0);
  EXPECT_NEAR(Blue(inside), 127, 2);
  EXPECT_EQ(PixelAt(a, 1, 3), 0x0000FFu);
  EXPECT_EQ(PixelAt(a, 6, 6), 0x0000FFu);
  EXPECT_EQ(PixelAt(a, 5, 7), 0x0000FFu);

  // Opaque, with the corners given the other way round and running off the
  // surface.
  GfxBox(a, 12, 9, 8, 8, GfxColor(0, 255, 0, 255));
  EXPECT_EQ(PixelAt(a, 8, 8), 0x00FF00u);
  EXPECT_EQ(PixelAt(a, 9, 9), 0x00FF00u);
  EXPECT_EQ(PixelAt(a, 7, 8), 0x0000FFu);
  GfxFreeSurface(a);
  GfxFreeSurface(b);
}

TEST(SdlLayer, VerticalLinesIncludeBothEnds) {
  SDL_Surface* s = RgbSurface(6, 8);
  GfxVLine(s, 3, 2, 5, GfxColor(0, 0, 250, 255));
  for (int y = 0; y < 8; ++y) EXPECT_EQ(PixelAt(s, 3, y), y >= 2 && y <= 5 ? 250u : 0u) << y;
  EXPECT_EQ(PixelAt(s, 2, 3), 0u);
  GfxVLine(s, 1, 6, 1, GfxColor(255, 255, 255, 128));  // ends in either order, blended
  EXPECT_NEAR(Red(PixelAt(s, 1, 1)), 128, 2);
  EXPECT_NEAR(Red(PixelAt(s, 1, 6)), 128, 2);
  GfxFreeSurface(s);
}

// SDL's own word on its video: the driver's name while it runs.
bool SdlVideoRuns() {
  char name[32];
  return SDL_VideoDriverName(name, sizeof name) != nullptr;
}

TEST(SdlLayer, VideoRunsWhileDisplaysLiveAndStartsAgainForALaterDisplay) {
  ASSERT_EQ(CDisplayNone::LiveDisplays(), 0);
  EXPECT_FALSE(GfxVideoStarted());
  EXPECT_FALSE(SdlVideoRuns());
  {
    CDisplayNone first;
    EXPECT_TRUE(GfxVideoStarted());
    EXPECT_TRUE(SdlVideoRuns());
    {
      // The replacement is made before the display it replaces goes.
      CDisplayNone second;
      EXPECT_EQ(CDisplayNone::LiveDisplays(), 2);
    }
    EXPECT_TRUE(SdlVideoRuns());
  }
  EXPECT_FALSE(GfxVideoStarted());
  EXPECT_FALSE(SdlVideoRuns());
  // The flag was cleared with the shut-down: a display made later (the
  // singing screen made anew) runs with video again, and its end ends it.
  {
    CDisplayNone again;
    EXPECT_TRUE(GfxVideoStarted());
    EXPECT_TRUE(SdlVideoRuns());
  }
  EXPECT_FALSE(SdlVideoRuns());
}

TEST(SdlLayer, VideoStartsWithTheDummyDriverAndLeavesTheEnvironmentAsItWas) {
  ASSERT_EQ(CDisplayNone::LiveDisplays(), 0);
  for (const char* before : {"x11", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(before ? before : "unset");
    if (before)
      setenv("SDL_VIDEODRIVER", before, 1);
    else
      unsetenv("SDL_VIDEODRIVER");
    {
      CDisplayNone display;
      char name[32] = "";
      ASSERT_TRUE(SDL_VideoDriverName(name, sizeof name));
      EXPECT_STREQ(name, "dummy");
      const char* now = std::getenv("SDL_VIDEODRIVER");
      if (before)
        EXPECT_STREQ(now, before);
      else
        EXPECT_EQ(now, nullptr);
    }
  }
  unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
