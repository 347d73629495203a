// Unpacking archives from the network: every item lands flat in the target
// folder or is skipped, and nothing outside that folder changes, whatever
// the archive holds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/wait.h>

#include <filesystem>
#include <functional>

#include "importtool/SampleArchive.h"
#include "tests/importtool/ChildRun.h"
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
  TUnpackResult Unpack(const std::vector<TZipItem>& items, const TUnpackLimits& limits = {},
                       const TUnpackWatch& watch = {}) {
    EXPECT_TRUE(WriteZip(archive, items));
    return UnpackArchiveFlat(archive, target, limits, watch);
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
      // Control characters and line breaks never reach a file name.
      {{{"a\nb\r\tc\x01\x7f.mid", "7"}}, {{"a_b__c__.mid", "7"}}},
      // Nor does a name that would pass for one of the unpacker's own temporary files.
      {{{".unpack-1-2.tmp", "8"}, {"x/.unpack-song.mid", "9"}}, {{"_unpack-1-2.tmp", "8"}, {"_unpack-song.mid", "9"}}},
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

// Items of `size` bytes named 0.mid, 1.mid, ...
std::vector<TZipItem> Songs(int count, size_t size) {
  std::vector<TZipItem> items;
  for (int i = 0; i < count; ++i) items.push_back({std::to_string(i) + ".mid", std::string(size, char('a' + i % 26))});
  return items;
}

TUnpackLimits Limits(uint64_t items, uint64_t itemBytes, uint64_t totalBytes) {
  TUnpackLimits limits;
  limits.itemCount = items;
  limits.itemBytes = itemBytes;
  limits.totalBytes = totalBytes;
  return limits;
}

// A limit is reached by what it names and passed by one more; an archive past
// one is refused whole, what was in the folder before untouched.
TEST_F(SampleArchiveTest, AnArchivePastALimitIsRefusedWholeAndTheFolderKeepsWhatItHeld) {
  struct Case {
    const char* what;
    std::vector<TZipItem> items;
    TUnpackLimits limits;
    std::function<bool(const std::string&)> edit;  // applied to the written archive
    TUnpackStatus status;
  } cases[] = {
      {"three items, three allowed", Songs(3, 10), Limits(3, 1000, 5000), nullptr, TUnpackStatus::kUnpacked},
      {"four items, three allowed", Songs(4, 10), Limits(3, 1000, 5000), nullptr, TUnpackStatus::kDamaged},
      {"a folder entry counts as an item", {{"songs/", "", 040755}, {"a.mid", "1"}}, Limits(1, 1000, 5000), nullptr,
       TUnpackStatus::kDamaged},
      {"an item of the item limit", Songs(1, 1000), Limits(3, 1000, 5000), nullptr, TUnpackStatus::kUnpacked},
      {"an item one byte past it", {{"a.mid", "1"}, {"b.mid", std::string(1001, 'b')}}, Limits(3, 1000, 5000),
       nullptr, TUnpackStatus::kDamaged},
      {"items adding up to the total", Songs(2, 1000), Limits(3, 1000, 2000), nullptr, TUnpackStatus::kUnpacked},
      {"one byte past the total", {{"a.mid", std::string(1000, 'a')}, {"b.mid", std::string(1001, 'b')}},
       Limits(3, 2000, 2000), nullptr, TUnpackStatus::kDamaged},
      // The bounds hold on what the archive states, not on what it holds.
      {"an item stating 3 GB", Songs(2, 10), {}, [](const std::string& zip) { return SetStatedSize(zip, 1, 3u << 30); },
       TUnpackStatus::kDamaged},
      {"two entries sharing one item's data", {{"a.mid", "same"}, {"b.mid", "same"}}, {},
       [](const std::string& zip) { return ShareData(zip, 1, 0); }, TUnpackStatus::kDamaged},
      {"two items alike, stored apart", {{"a.mid", "same"}, {"b.mid", "same"}}, {}, nullptr, TUnpackStatus::kUnpacked},
      {"empty items, stored apart", {{"a.mid", ""}, {"b.mid", ""}}, {}, nullptr, TUnpackStatus::kUnpacked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::WriteFile(target + "/0.mid", "mine before");
    const auto before = Target();
    ASSERT_TRUE(WriteZip(archive, c.items));
    if (c.edit) {
      ASSERT_TRUE(c.edit(archive));
    }
    const TUnpackResult result = UnpackArchiveFlat(archive, target, c.limits);
    EXPECT_EQ(result.status, c.status) << result.reason;
    const auto after = Target();
    if (c.status == TUnpackStatus::kDamaged) {
      EXPECT_EQ(after, before);
    }
    for (const TZipItem& item : c.items) {
      if (c.status == TUnpackStatus::kUnpacked) {
        EXPECT_EQ(after.count(item.name) ? after.at(item.name) : "", item.data);
      }
    }
    fs::remove_all(target);
    fs::create_directories(target);
  }
}

// Unpacking 16 items of 64 KB, stopped once the first block is written: the
// file the archive would replace keeps its bytes and no item shows.
TEST_F(SampleArchiveTest, ACancelLeavesTheFolderAsItWasAndProgressCountsTheBytes) {
  testsupport::WriteFile(target + "/0.mid", "mine before");
  const auto before = Target();
  std::vector<std::pair<uint64_t, uint64_t>> told;
  TUnpackWatch watch;
  watch.progress = [&](uint64_t done, uint64_t total) { told.emplace_back(done, total); };
  watch.cancelled = [&] { return !told.empty(); };
  const TUnpackResult result = Unpack(Songs(16, 64 * 1024), {}, watch);
  EXPECT_EQ(result.status, TUnpackStatus::kCancelled);
  EXPECT_EQ(result.written, 0);
  EXPECT_EQ(Target(), before);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told.front(), std::make_pair(uint64_t(64 * 1024), uint64_t(16 * 64 * 1024)));

  told.clear();
  watch.cancelled = nullptr;
  EXPECT_EQ(UnpackArchiveFlat(archive, target, {}, watch).status, TUnpackStatus::kUnpacked);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), std::make_pair(uint64_t(16 * 64 * 1024), uint64_t(16 * 64 * 1024)));
  EXPECT_EQ(Target().size(), 16u);
}

// On a file system with too little room the unpacking is refused before a
// byte is written; when the room runs out while writing (here the file
// system's last inode), what was written goes. Either way it is told as a
// lack of space, not as damage.
TEST_F(SampleArchiveTest, AFullDiskIsToldAsSuchAndLeavesNothingOfTheArchive) {
  struct Case {
    const char* what;
    std::string options;
    std::vector<TZipItem> items;
    bool written;  // whether bytes were written before the lack of room showed
  } cases[] = {
      {"too small from the start", "size=256k", Songs(2, 200 * 1024), false},
      // The root, the archive and two items fill the four inodes: the third finds none.
      {"full part way", "size=1m,nr_inodes=4", Songs(3, 1000), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TChildRun run = RunInChild(
        [&] {
          if (!WriteZip(archive, c.items)) return std::string("the archive did not fit");
          bool written = false;
          TUnpackWatch watch;
          watch.progress = [&](uint64_t, uint64_t) { written = true; };
          const TUnpackResult result = UnpackArchiveFlat(archive, target, {}, watch);
          std::string left;
          for (const auto& [name, bytes] : Target()) left += " " + name;
          return std::to_string(int(result.status)) + (written ? " written" : "") + left;
        },
        target, c.options);
    if (run.skipped) GTEST_SKIP() << "no user namespace to mount a small file system in";
    EXPECT_EQ(run.said, std::to_string(int(TUnpackStatus::kNoSpace)) + (c.written ? " written" : ""));
  }
}

// A killed unpacking leaves its temporary file; the next one removes such
// files of processes that no longer run, and nothing else.
TEST_F(SampleArchiveTest, TheTemporaryFilesOfAKilledUnpackingGoAtTheNextStart) {
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string dead = std::to_string(gone), running = std::to_string(getpid());
  const std::string stale = ".unpack-" + dead + "-7.tmp";
  testsupport::WriteFile(target + "/" + stale, "half a song");
  const std::map<std::string, std::string> kept = {
      {".unpack-" + running + "-999999.tmp", "still being written"},
      {".unpack-" + dead + "-8.tmp.mid", "not the unpacker's name"},
      {".unpack-notes.txt", "nor this"},
      {".unpack-" + dead + "-9.tmp", "link -> " + victim},
      {".unpack-" + dead + "-10.tmp", "dir"},
  };
  for (const auto& [name, what] : kept) {
    if (what == "dir") {
      fs::create_directory(target + "/" + name);
    } else if (what.rfind("link -> ", 0) == 0) {
      fs::create_symlink(victim, target + "/" + name);
    } else {
      testsupport::WriteFile(target + "/" + name, what);
    }
  }
  EXPECT_EQ(Unpack({{"a.mid", "A"}}).status, TUnpackStatus::kUnpacked);
  auto expected = kept;
  expected["a.mid"] = "A";
  EXPECT_EQ(Target(), expected);
  EXPECT_EQ(testsupport::ReadFile(victim), "precious");
}

}  // namespace
