/*
 * Exercises two folder helpers on a temporary folder. For IsDirectoryEmpty, any entry, whether a
 * sub-folder or a dot-file, makes a folder non-empty, and a missing path reads as empty.
 * ListFilesOfDirectory returns the full paths of files only, in name order, and takes an attribute
 * filter.
 */
#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "services/DirectoryTools.h"
#include "tests/support/TestSupport.h"

TEST(DirectoryTools, EmptinessCountsEveryEntry) {
  testsupport::TempDir dir;
  EXPECT_TRUE(IsDirectoryEmpty(dir.path()));
  EXPECT_TRUE(IsDirectoryEmpty(dir.file("missing")));
  ASSERT_TRUE(CreateDir(dir.file("sub")));
  EXPECT_FALSE(IsDirectoryEmpty(dir.path())) << "a folder holding only a sub-folder";
  EXPECT_TRUE(IsDirectoryEmpty(dir.file("sub") + "/"));
  testsupport::WriteFile(dir.file("sub/.hidden"), "x");
  EXPECT_FALSE(IsDirectoryEmpty(dir.file("sub")));
}

TEST(DirectoryTools, ListsTheFilesByNameWithTheirFullPaths) {
  testsupport::TempDir dir;
  for (const char* name : {"b.jpg", "A.jpeg", "c.JPG", ".hidden.jpg"}) testsupport::WriteFile(dir.file(name), "x");
  ASSERT_TRUE(CreateDir(dir.file("folder.jpg")));
  auto all = ListFilesOfDirectory(dir.path(), 0);
  ASSERT_EQ(all->Count(), 4);
  EXPECT_EQ((*all)[0], dir.file(".hidden.jpg"));
  EXPECT_EQ((*all)[1], dir.file("A.jpeg"));
  EXPECT_EQ((*all)[2], dir.file("b.jpg"));
  EXPECT_EQ((*all)[3], dir.file("c.JPG"));
  // With 0 the dot-file is listed; with faArchive it is left out, which leaves 3 of the 4 files.
  auto visible = ListFilesOfDirectory(dir.path() + "/", faArchive);
  EXPECT_EQ(visible->Count(), 3) << "hidden files only when asked for";
  EXPECT_EQ(ListFilesOfDirectory(dir.file("missing"), 0)->Count(), 0);
}
