// The breadth-first folder walk on temporary trees: the order it lists
// folders and files in, links that loop, and folders it cannot list.
#include "platform/core/FolderWalk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/core/Unprivileged.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

class FolderWalkTest : public ::testing::Test {
 protected:
  std::string Root() const { return dir_.path() + "/root"; }
  void Put(const std::string& relative) {
    const fs::path path = Root() + "/" + relative;
    fs::create_directories(path.parent_path());
    testsupport::WriteFile(path.string(), "x");
  }
  void Link(const std::string& relative, const std::string& target) {
    const fs::path path = Root() + "/" + relative;
    fs::create_directories(path.parent_path());
    fs::create_directory_symlink(target, path);
  }

  // "folder: file file ..." a line for each folder listed, paths relative to
  // Root() ("~" for it), whatever form of it the walk was given.
  std::vector<std::string> Walk(const std::string& root) const {
    std::vector<std::string> lines;
    TFolderWalk walk(root);
    std::string folder;
    std::vector<TDirEntry> files;
    while (walk.Next(folder, files)) {
      std::string line = "~" + folder.substr(Root().size()) + ":";
      for (const TDirEntry& file : files) line += " " + file.Name;
      lines.push_back(line);
    }
    return lines;
  }

  testsupport::TempDir dir_;
};

TEST_F(FolderWalkTest, FoldersComeLevelByLevelEachWithItsFiles) {
  Put("b.mid");
  Put("A.kar");
  Put("two/deeper/e.mid");
  Put("two/d.mid");
  Put("one/c.mid");
  Put(".hidden/f.mid");
  fs::create_directories(Root() + "/empty");
  const std::vector<std::string> expected = {
      "~/: A.kar b.mid",
      "~/.hidden/: f.mid",
      "~/empty/:",
      "~/one/: c.mid",
      "~/two/: d.mid",
      "~/two/deeper/: e.mid",
  };
  EXPECT_EQ(Walk(Root()), expected);
  EXPECT_EQ(Walk(Root() + "/"), expected) << "a trailing delimiter on the root changes nothing";
}

TEST_F(FolderWalkTest, LinksAreFollowedButNoFolderIsListedTwice) {
  Put("top.mid");
  Put("a/in-a.mid");
  Link("a/up", "..");      // back to the root
  Link("b/to-c", "../c");  // b and c link to each other
  Link("c/to-b", "../b");
  Put("c/in-c.mid");
  fs::create_directories(dir_.path() + "/outside");
  testsupport::WriteFile(dir_.path() + "/outside/far.mid", "x");
  Link("a/far", dir_.path() + "/outside");  // a folder outside, listed under the link's path
  fs::create_symlink("nowhere", Root() + "/broken");  // a broken link is neither file nor folder
  EXPECT_EQ(Walk(Root()), (std::vector<std::string>{
                              "~/: top.mid",
                              "~/a/: in-a.mid",
                              "~/b/:",
                              "~/c/: in-c.mid",
                              "~/a/far/: far.mid",
                          }));
}

TEST_F(FolderWalkTest, AFolderThatCannotBeListedIsPassedOver) {
  EXPECT_TRUE(Walk(Root() + "/missing").empty());
  Put("file.mid");
  EXPECT_TRUE(Walk(Root() + "/file.mid").empty()) << "a file is no folder to list";

  Put("closed/secret.mid");
  Put("open/song.mid");
  testsupport::OpenToEveryone(dir_.path());
  testsupport::OpenToEveryone(Root());
  testsupport::OpenToEveryone(Root() + "/open");
  ASSERT_EQ(::chmod((Root() + "/closed").c_str(), 0), 0);
  // Run where permissions hold, also when the tests run as root.
  const int listed = testsupport::RunUnprivileged([&] {
    const std::vector<std::string> lines = Walk(Root());
    return lines == std::vector<std::string>{"~/: file.mid", "~/open/: song.mid"} ? 0 : 1;
  });
  ::chmod((Root() + "/closed").c_str(), 0755);
  EXPECT_EQ(listed, 0);
}

}  // namespace
