#include "services/FileVersion.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Files.h"
#include "tests/support/TestSupport.h"

namespace {

std::string Version(const std::string& file, bool* found) {
  // The parts are seeded with 9, so a result of zeros shows that the call overwrote all four.
  uint16_t major = 9, minor = 9, release = 9, build = 9;
  *found = GetFileVersionNumbers(file, major, minor, release, build);
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(release) + "." +
         std::to_string(build);
}

}  // namespace

TEST(FileVersion, TheRunningProgramHasTheProjectsVersion) {
  bool found = false;
  // The build part is expected to be 0 after the project's version.
  EXPECT_EQ(Version(GetProgramPath(), &found), LARKSPUR_PROJECT_VERSION ".0");
  EXPECT_TRUE(found);
  // Another name for the same file counts.
  testsupport::TempDir dir;
  ASSERT_EQ(::symlink(GetProgramPath().c_str(), dir.file("Larkspur").c_str()), 0);
  EXPECT_EQ(Version(dir.file("Larkspur"), &found), LARKSPUR_PROJECT_VERSION ".0");
  EXPECT_TRUE(found);
}

TEST(FileVersion, OtherFilesHaveNone) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir.file("copy"), "not the program");
  // The cases include a file that is not the program, a different executable, a missing file and
  // an empty path.
  for (const std::string& file : {dir.file("copy"), std::string("/bin/sh"), dir.file("missing"), std::string()}) {
    bool found = true;
    EXPECT_EQ(Version(file, &found), "0.0.0.0") << file;
    EXPECT_FALSE(found);
  }
}
