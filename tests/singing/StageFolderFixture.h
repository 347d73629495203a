// A program folder with the stage's picture folders and small photos, a
// stage window to render into, the stage's numbers seeded and driven time:
// the fixture of the stage background tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/gfx/Canvas.h"
#include "singing/DisplayMovie.h"
#include "singing/StageDisplays.h"
#include "singing/StageRandom.h"
#include "singing/StageWindow.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/stage/StagePictures.h"

class StageFolderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramPathOverride(dir_.file("Larkspur"));
    stagepictures::MakeStagePlugins(dir_.path(), 200, 100);
    SeedStageRandom(7);
  }
  void TearDown() override { SetProgramPathOverride(""); }

  std::string Plugins(const std::string& rest) { return dir_.path() + "/data/plugins/" + rest; }
  void Photo(const std::string& rest, int width, int height, int variant = 0) {
    TBitmap b;
    stagepictures::PaintStagePhoto(b, width, height, variant);
    ASSERT_TRUE(stagepictures::SaveJpeg(b, Plugins(rest)));
  }
  // A photo of one colour (0x00RRGGBB).
  void SolidPhoto(const std::string& rest, uint32_t colour, int width = 200, int height = 100) {
    TBitmap b;
    b.SetPixelFormat(pf32bit);
    b.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
      auto* row = static_cast<uint32_t*>(b.ScanLine(y));
      std::fill(row, row + width, colour);
    }
    ASSERT_TRUE(stagepictures::SaveJpeg(b, Plugins(rest)));
  }
  std::unique_ptr<CDisplayMovie> Open(int kind, const std::string& imageSet = "") {
    std::string error;
    auto display = OpenStageDisplay(kind, &window_, window_.ClientRect(), imageSet, error);
    EXPECT_TRUE(display) << error;
    return display;
  }
  // Frames at the singing screen's tick, with a few notes on the lane.
  void RenderFrames(CDisplayMovie& display, int frames) {
    display.SetStartTick(GetTickCount());
    display.SetWindow(48, 72, 0, 2000);
    display.AddNote(0, 600, 60);
    display.AddNote(700, 1500, 67);
    for (int f = 0; f < frames; ++f) {
      Sleep(100);
      display.MatchVoicePitch(f % 3 == 0 ? -1 : 7, 4, 12);
      ASSERT_TRUE(display.Render()) << "frame " << f;
    }
  }

  testsupport::TempDir dir_;
  TDrivenClockScope clock_;
  TBitmapStageWindow window_{160, 80};
};
