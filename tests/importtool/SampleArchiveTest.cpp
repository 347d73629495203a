// Unpacking archives from the network: every item lands flat in the target
// folder or is skipped, and nothing outside that folder changes, whatever
// the archive holds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "importtool/SampleArchive.h"
#include "tests/importtool/TreeSnapshot.h"
#include "tests/importtool/ZipBuilder.h"

namespace {

namespace fs = std::filesystem;

// A sandbox: root/outside/victim.mid beside root/data/music/default, the
// target, holding the archive "default.zip".
class SampleArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(target);
    fs::create_directories(dir.file("outside"));
    testsupport::WriteFile(victim, "precious");
  }
  std::map<std::string, std::string> Outside() {
    auto tree = SnapshotTree(dir.path());
    std::erase_if(tree, [](const auto& e) { return e.first.rfind("data/music/default", 0) == 0; });
    return tree;
  }
  std::map<std::string, std::string> Target() {
    auto tree = SnapshotTree(target);
    tree.erase("default.zip");
    return tree;
  }
  TUnpackResult Unpack(const std::vector<TZipItem>& items) {
    EXPECT_TRUE(WriteZip(archive, items));
    return UnpackArchiveFlat(archive, target);
  }

  testsupport::TempDir dir;
  std::string target = dir.file("data/music/default");
  std::string archive = target + "/default.zip";
  std::string victim = dir.file("outside/victim.mid");
};

TEST_F(SampleArchiveTest, HostileNamesLandFlatInTheTargetOrAreSkipped) {
  struct Case {
    std::vector<TZipItem> items;
    std::map<std::string, std::string> expected;  // the target afterwards
  } cases[] = {
      {{{"../x.mid", "1"}}, {{"x.mid", "1"}}},
      {{{"/abs/x.mid", "2"}}, {{"x.mid", "2"}}},
      {{{"..\\..\\x.mid", "3"}}, {{"x.mid", "3"}}},
      {{{"a/../../x.mid", "4"}}, {{"x.mid", "4"}}},
      {{{"../../outside/victim.mid", "5"}}, {{"victim.mid", "5"}}},
      {{{".", "6"}, {"..", "6"}, {"a/..", "6"}, {"songs\\.", "6"}}, {}},
      {{{"default.zip", "not me"}, {"x/default.zip", "nor me"}}, {}},
      {{{"songs/", "", 040755}}, {}},
      {{{"songs/a.mid", "A"}, {"songs/b.kar", "B"}}, {{"a.mid", "A"}, {"b.kar", "B"}}},
      // Stored as links: never made, whatever they point at.
      {{{"link.mid", "../../outside/victim.mid", 0120777}, {"abs.mid", "/etc/passwd", 0120777}}, {}},
      {{{"fifo.mid", "", 010644}}, {}},
  };
  for (const Case& c : cases) {
    const auto before = Outside();
    const TUnpackResult result = Unpack(c.items);
    EXPECT_EQ(result.status, TUnpackStatus::kUnpacked) << c.items.front().name;
    EXPECT_EQ(Target(), c.expected) << c.items.front().name;
    EXPECT_EQ(Outside(), before) << c.items.front().name;
    for (const auto& [name, _] : Target()) fs::remove(target + "/" + name);
  }
}

TEST_F(SampleArchiveTest, AnExistingLinkIsReplacedNotWrittenThrough) {
  fs::create_symlink(victim, target + "/x.mid");
  fs::create_symlink("../../../outside/victim.mid", target + "/y.mid");
  const auto before = Outside();
  const TUnpackResult result = Unpack({{"x.mid", "new x"}, {"songs/y.mid", "new y"}});
  EXPECT_EQ(result.status, TUnpackStatus::kUnpacked);
  EXPECT_EQ(result.written, 2);
  EXPECT_EQ(Target(), (std::map<std::string, std::string>{{"x.mid", "new x"}, {"y.mid", "new y"}}));
  EXPECT_EQ(Outside(), before);
  EXPECT_EQ(testsupport::ReadFile(victim), "precious");
}

TEST_F(SampleArchiveTest, AnItemFailingItsCheckEndsTheUnpackingAndLeavesNoPart) {
  const std::string song(5000, 'x');
  const TUnpackResult result =
      Unpack({{"first.mid", "kept"}, {"bad.mid", song, 0100644, true}, {"after.mid", "never"}});
  EXPECT_EQ(result.status, TUnpackStatus::kItemFailed);
  EXPECT_EQ(result.failedItem, "bad.mid");
  EXPECT_EQ(Target(), (std::map<std::string, std::string>{{"first.mid", "kept"}}));
}

TEST_F(SampleArchiveTest, ANameTooLongForTheFolderFailsItsItemAlone) {
  const auto before = Outside();
  const TUnpackResult result = Unpack({{"ok.mid", "1"}, {"x/" + std::string(3000, 'n') + ".mid", "2"}});
  EXPECT_EQ(result.status, TUnpackStatus::kItemFailed);
  EXPECT_EQ(Target(), (std::map<std::string, std::string>{{"ok.mid", "1"}}));
  EXPECT_EQ(Outside(), before);
}

TEST_F(SampleArchiveTest, AnArchiveThatIsNotOneOrIsCutCannotBeOpened) {
  testsupport::WriteFile(archive, "<html><body>Not found</body></html>");
  EXPECT_EQ(UnpackArchiveFlat(archive, target).status, TUnpackStatus::kCannotOpen);
  EXPECT_EQ(UnpackArchiveFlat(dir.file("missing.zip"), target).status, TUnpackStatus::kCannotOpen);

  ASSERT_TRUE(WriteZip(archive, {{"a.mid", std::string(3000, 'a')}, {"b.mid", std::string(3000, 'b')}}));
  fs::resize_file(archive, fs::file_size(archive) / 2);
  EXPECT_EQ(UnpackArchiveFlat(archive, target).status, TUnpackStatus::kCannotOpen);
  EXPECT_TRUE(Target().empty());
}

TEST_F(SampleArchiveTest, ADamagedItemBodyFailsItsCrc) {
  const std::string song(4000, 's');
  ASSERT_TRUE(WriteZip(archive, {{"s.mid", song}}));
  // Flip bytes in the middle of the compressed data, leaving the directory whole.
  std::string bytes = testsupport::ReadFile(archive);
  const size_t body = bytes.find("s.mid") + 5;
  for (size_t i = body + 2; i < body + 8; ++i) bytes[i] = char(~bytes[i]);
  testsupport::WriteFile(archive, bytes);
  const TUnpackResult result = UnpackArchiveFlat(archive, target);
  EXPECT_EQ(result.status, TUnpackStatus::kItemFailed);
  EXPECT_TRUE(Target().empty());
}

}  // namespace
