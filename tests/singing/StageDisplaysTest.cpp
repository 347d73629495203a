// Each kind of stage background built and rendered from a fixed seed, and
// clean failures for missing or unreadable pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

#include "tests/singing/StageFolderFixture.h"
#include "tests/singing/SurfacePixels.h"

using namespace stagetest;

namespace {

using StageDisplaysTest = StageFolderFixture;

TEST_F(StageDisplaysTest, EveryKindRendersTheSameFramesFromTheSameSeed) {
  for (int kind : {int(skSlideShow), int(skDiscoPhoto), int(skFireworks), int(skPhoto),
                   int(skBlackScreen), 9}) {
    SCOPED_TRACE(testing::Message() << "kind " << kind);
    TBitmap frames[2];
    for (TBitmap& frame : frames) {
      SeedStageRandom(42);
      auto display = Open(kind);
      ASSERT_TRUE(display);
      RenderFrames(*display, 6);
      frame.Assign(&window_.Picture());
      window_.Picture().Canvas()->Brush()->SetColor(clBlack);
      window_.Picture().Canvas()->FillRect(window_.ClientRect());
    }
    ASSERT_EQ(frames[0].Width(), 160);
    for (int y = 0; y < 80; ++y)
      ASSERT_EQ(std::memcmp(frames[0].ScanLine(y), frames[1].ScanLine(y), 160 * 4), 0) << y;
    // Something of the background or the lane is on the stage.
    int lit = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 160; ++x) lit += PixelAt(frames[0], x, y) != 0;
    EXPECT_GT(lit, 100);
  }
  EXPECT_EQ(CDisplayMovie::LiveDisplays(), 0);
}

TEST_F(StageDisplaysTest, MissingOrUnreadablePicturesFailTheSwitchCleanly) {
  const std::pair<int, const char*> kinds[] = {
      {skSlideShow, "slide"}, {skDiscoPhoto, "discophoto"}, {skPhoto, "photo"}};
  for (const auto& [kind, folder] : kinds) {
    SCOPED_TRACE(folder);
    const std::string set = std::string(folder) + "/broken";
    ForceDirectories(Plugins(set));
    testsupport::WriteFile(Plugins(set + "/garbage.jpg"), "not a picture at all");
    std::string error;
    EXPECT_FALSE(OpenStageDisplay(kind, &window_, window_.ClientRect(), "broken", error));
    EXPECT_FALSE(error.empty());

    // Without the default picture an unknown image set has nothing to show.
    DeleteFile(Plugins(std::string(folder) + "/default.jpg"));
    error.clear();
    EXPECT_FALSE(OpenStageDisplay(kind, &window_, window_.ClientRect(), "missing", error));
    EXPECT_NE(error.find("default.jpg"), std::string::npos) << error;
  }
  EXPECT_EQ(window_.Presents(), 0);
  EXPECT_EQ(CDisplayMovie::LiveDisplays(), 0);
  // The kinds that need no pictures still open.
  EXPECT_TRUE(Open(skFireworks));
  EXPECT_TRUE(Open(skBlackScreen));
}

}  // namespace
