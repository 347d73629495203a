// The photo lists of image sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

#include "singing/StagePhotos.h"
#include "tests/singing/StageFolderFixture.h"
#include "tests/singing/SurfacePixels.h"

using namespace stagetest;

namespace {

using StagePhotosTest = StageFolderFixture;

// Turns each full path into its bare file name, in the same order, so the cases can be compared
// with short expected lists.
std::vector<std::string> Names(const std::vector<std::string>& paths) {
  std::vector<std::string> names;
  for (const auto& p : paths) names.push_back(ExtractFileName(p));
  return names;
}

TEST_F(StagePhotosTest, ImageSetsNameAJpegFileOrAFolderOfThemElseTheDefault) {
  // This makes "inner.jpg" a folder inside "set", so the "set" case checks that only files are
  // listed, even when a folder has a JPEG name.
  ForceDirectories(Plugins("photo/set/inner.jpg"));
  ForceDirectories(Plugins("photo/empty"));
  // Each file holds only "x": the listing goes by names and extensions and never reads the
  // pictures.
  for (const char* name : {"photo/night.jpeg", "photo/cover.png", "photo/set/b.JPG",
                           "photo/set/a.jpg", "photo/set/notes.txt"})
    testsupport::WriteFile(Plugins(name), "x");
  struct Case {
    const char* folder;
    const char* imageSet;
    std::vector<std::string> photos;
  };
  const Case cases[] = {
      {"photo", "", {"default.jpg"}},  // no "default" entry in the folder
      {"photo", "night.jpeg", {"night.jpeg"}},
      {"photo", "NIGHT.JPEG", {"night.jpeg"}},  // found whatever the case
      {"photo", "cover.png", {"default.jpg"}},
      {"photo", "missing", {"default.jpg"}},
      {"photo", "set", {"a.jpg", "b.JPG"}},  // files only, JPEG only
      {"photo", "empty", {"default.jpg"}},
      {"slide", "", {"stage-1.jpg", "stage-2.jpg", "stage-3.jpg"}},  // "default" is a folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " / " + c.imageSet);
    const auto photos = ListStagePhotos(c.folder, c.imageSet);
    EXPECT_EQ(Names(photos), c.photos);
    // Every case expects at least one photo, so photos[0] exists; rfind at 0 tests a prefix, so
    // even the default is a full path under the plugins folder.
    EXPECT_EQ(photos[0].rfind(dir_.path() + "/data/plugins/", 0), 0u);
  }
}

}  // namespace
