// The voice marker's pictures: image lists as strips with white left out,
// and the marker's frames animating on the lane.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Clock.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "singing/DisplayNone.h"
#include "singing/SdlTools.h"
#include "singing/StageWindow.h"
#include "tests/singing/SurfacePixels.h"

using namespace stagetest;

namespace {

// A list of pictures w x h, white with a centred square of each colour.
void FillList(TImageList& list, int w, int h, std::initializer_list<TColor> colours) {
  list.SetWidth(w);
  list.SetHeight(h);
  TBitmap picture;
  picture.SetPixelFormat(pf32bit);
  picture.SetSize(w, h);
  for (TColor c : colours) {
    picture.Canvas()->Brush()->SetColor(clWhite);
    picture.Canvas()->FillRect(Rect(0, 0, w, h));
    picture.Canvas()->Brush()->SetColor(c);
    picture.Canvas()->FillRect(Rect(w / 4, h / 4, w - w / 4, h - h / 4));
    list.Add(&picture, nullptr);
  }
}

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

TEST(MarkerStrip, MarkerFramesAnimateInTheVoicesRow) {
  TDrivenClockScope clock;
  TImageList singing(nullptr), quiet(nullptr);
  FillList(singing, 10, 10, {clRed, clBlue});
  FillList(quiet, 8, 8, {clLime});
  TBitmapStageWindow window(100, 50);
  CDisplayNone display;
  ASSERT_TRUE(display.Attach(&window, window.ClientRect(), ""));
  display.SetMarkerImages(&singing, nullptr, &quiet);
  display.LoadMarkerImages();
  display.SetWindow(60, 64, 0, 1000);  // rows 10 pixels high
  display.AddNote(0, 1000, 62);
  display.SetStartTick(GetTickCount() - 500);  // marker and cursor at 50

  // No voice yet: the quiet picture, its top at the middle less half its height.
  ASSERT_TRUE(display.Render());
  EXPECT_EQ(PixelAt(window.Picture(), 54, 25), 0x00FF00u);
  // The picture's white corner shows the note bar under it.
  const uint32_t corner = PixelAt(window.Picture(), 57, 21);
  EXPECT_EQ(Red(corner), 0);
  EXPECT_NEAR(Green(corner), 128, 2);

  // Singing D: the row of 62 is y 20 to 30, the marker's top at 25 - 5.
  display.MatchVoicePitch(2, 4, 12);
  const uint32_t expected[3] = {0x0000FF, 0xFF0000, 0x0000FF};  // frames 1, 0, 1
  for (uint32_t colour : expected) {
    Sleep(100);
    display.SetStartTick(GetTickCount() - 500);
    ASSERT_TRUE(display.Render());
    EXPECT_EQ(PixelAt(window.Picture(), 55, 25), colour);
    EXPECT_EQ(PixelAt(window.Picture(), 55, 19), 0u);
  }

  // Without pictures for not singing, a dim box marks the voice.
  display.MatchVoicePitch(-1, -1, 12);
  Sleep(100);
  display.SetStartTick(GetTickCount() - 500);
  ASSERT_TRUE(display.Render());
  EXPECT_NEAR(Green(PixelAt(window.Picture(), 40, 15)), 50, 2);
}

TEST(MarkerStrip, AReplacementDisplayShowsTheMarkerPicturesOfTheOneItReplaces) {
  TDrivenClockScope clock;
  TImageList singing(nullptr), quiet(nullptr);
  FillList(singing, 10, 10, {clRed});
  FillList(quiet, 8, 8, {clBlue});
  TBitmapStageWindow window(100, 50);
  auto old = std::make_unique<CDisplayNone>();
  ASSERT_TRUE(old->Attach(&window, window.ClientRect(), ""));
  old->SetMarkerImages(&singing, nullptr, &quiet);
  old->LoadMarkerImages();
  old->SetWindow(60, 64, 0, 1000);
  old->AddNote(0, 1000, 62);

  CDisplayNone next;
  ASSERT_TRUE(next.Attach(&window, window.ClientRect(), ""));
  next.CopyState(*old);
  old.reset();
  // No voice yet: the quiet picture, not the red box drawn without one.
  next.SetStartTick(GetTickCount() - 500);
  ASSERT_TRUE(next.Render());
  EXPECT_EQ(PixelAt(window.Picture(), 54, 25), 0x0000FFu);
  // Singing D: the singing picture in the voice's row, not the green box.
  next.MatchVoicePitch(2, 4, 12);
  Sleep(100);
  next.SetStartTick(GetTickCount() - 500);
  ASSERT_TRUE(next.Render());
  EXPECT_EQ(PixelAt(window.Picture(), 55, 25), 0xFF0000u);
  EXPECT_EQ(PixelAt(window.Picture(), 45, 12), 0u);  // where the box would reach
}

}  // namespace
