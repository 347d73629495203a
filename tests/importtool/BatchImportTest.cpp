// The batch import: every song file under the music folder whose key the
// catalogue does not know is added once, whatever lies around it.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <set>

#include "engine/catalogue/EntryCollection.h"
#include "importtool/BatchImport.h"
#include "platform/core/Exceptions.h"
#include "tests/importtool/ChildRun.h"
#include "tests/importtool/SongFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

class BatchImportTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(music); }

  void Put(const std::string& relative, const std::string& bytes) {
    fs::create_directories(fs::path(music + "/" + relative).parent_path());
    testsupport::WriteFile(music + "/" + relative, bytes);
  }
  // Imports, recording each song reported as added.
  int Import() {
    added.clear();
    return BatchImportFolder(catalogue, music, [this](const std::string& path, int total, int index) {
      added.push_back(path);
      EXPECT_EQ(total, found);
      EXPECT_LT(index, total);
      if (onProgress) onProgress();
    });
  }
  int SongsInCatalogue() {
    UMidiEntryCollection songs;
    songs.Open(catalogue);
    return songs.Count();
  }
  std::set<std::string> Added() const { return {added.begin(), added.end()}; }

  testsupport::TempDir dir;
  std::string music = dir.file("data/music");
  std::string catalogue = dir.file("data/jukebox.dat");
  std::vector<std::string> added;
  int found = 0;
  std::function<void()> onProgress;
};

TEST_F(BatchImportTest, AddsEachNewSongOnceAndNothingTheSecondTime) {
  Put("default/a.mid", NumberedSong(1));
  Put("x/sub/b.KAR", NumberedSong(2));
  Put("c.midi", NumberedSong(3));
  Put("copy-of-a.mid", NumberedSong(1));  // a's key: not a new song
  Put("broken.mid", "MThd but nothing else");
  Put("notes.txt", NumberedSong(4));
  Put("x/song.mid.bak", NumberedSong(5));
  found = 5;
  EXPECT_EQ(Import(), 5);
  EXPECT_EQ(added.size(), 3u);
  const std::set<std::string> firstCopyOfA = {music + "/c.midi", music + "/copy-of-a.mid", music + "/x/sub/b.KAR"};
  EXPECT_EQ(Added(), firstCopyOfA) << "breadth first: the copy of a is met before a itself";
  EXPECT_EQ(SongsInCatalogue(), 3);

  EXPECT_EQ(Import(), 5);
  EXPECT_TRUE(added.empty());
  EXPECT_EQ(SongsInCatalogue(), 3);
}

TEST_F(BatchImportTest, ASongThatCannotBeReadIsSkipped) {
  for (int i = 0; i < 4; ++i) Put("s" + std::to_string(i) + ".mid", NumberedSong(10 + i));
  fs::create_symlink(dir.file("nowhere.mid"), music + "/dangling.mid");
  // The second song vanishes while the first is being reported.
  onProgress = [this] { fs::remove(music + "/s1.mid"); };
  found = 4;  // the dangling link is not listed
  EXPECT_EQ(Import(), 4);
  EXPECT_EQ(Added(), (std::set<std::string>{music + "/s0.mid", music + "/s2.mid", music + "/s3.mid"}));
  EXPECT_EQ(SongsInCatalogue(), 3);
}

TEST_F(BatchImportTest, ALinkLoopIsWalkedOnce) {
  Put("a/song.mid", NumberedSong(20));
  Put("a/b/deep.mid", NumberedSong(21));
  fs::create_directory_symlink("..", music + "/a/b/up");
  fs::create_directory_symlink(music, music + "/a/again");
  found = 2;
  EXPECT_EQ(Import(), 2);
  EXPECT_EQ(Added(), (std::set<std::string>{music + "/a/song.mid", music + "/a/b/deep.mid"}));
}

TEST_F(BatchImportTest, ACatalogueHeldByAnotherProgramIsNotTouched) {
  Put("a.mid", NumberedSong(30));
  { UMidiEntryCollection songs; songs.Open(catalogue); }
  const std::string before = testsupport::ReadFile(catalogue);

  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Holds the catalogue as the jukebox does, until told to let go.
    const int fd = open(catalogue.c_str(), O_RDWR);
    char c = flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
    if (write(ready[1], &c, 1) != 1 || read(release[0], &c, 1) < 0) _exit(2);
    _exit(0);
  }
  char held = 0;
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');
  EXPECT_THROW(Import(), EFOpenError);
  EXPECT_TRUE(added.empty());
  EXPECT_EQ(testsupport::ReadFile(catalogue), before);
  char go = 'x';
  EXPECT_EQ(write(release[1], &go, 1), 1);
  int status = 0;
  waitpid(child, &status, 0);
  for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
}

// The catalogue lies on a file system of 8 KB that fills after a few songs:
// the message says how many of the songs found never reached the catalogue
// and why.
TEST_F(BatchImportTest, SongsLeftOutByAFullDiskAreCountedInTheMessage) {
  constexpr int kSongs = 40;
  for (int i = 0; i < kSongs; ++i) Put("s" + std::to_string(i) + ".mid", NumberedSong(300 + i, 40));
  const std::string small = dir.file("small");
  fs::create_directories(small);
  const TChildRun run = RunInChild(
      [&] {
        std::string message = "no error";
        try {
          BatchImportFolder(small + "/jukebox.dat", music, nullptr);
        } catch (const Exception& e) {
          message = e.Message();
        }
        UMidiEntryCollection songs;
        songs.Open(small + "/jukebox.dat");
        return std::to_string(songs.Count()) + "\n" + message;
      },
      small, "size=8k");
  if (run.skipped) GTEST_SKIP() << "no user namespace to mount a small file system in";
  const size_t cut = run.said.find('\n');
  ASSERT_NE(cut, std::string::npos) << run.said;
  const int catalogued = std::stoi(run.said.substr(0, cut));
  const std::string message = run.said.substr(cut + 1);
  ASSERT_GT(catalogued, 0);
  ASSERT_LT(catalogued, kSongs);
  const std::string left = std::to_string(kSongs - catalogued) + " of the " + std::to_string(kSongs) +
                           " song files found were not added to the catalogue";
  EXPECT_NE(message.find(left), std::string::npos) << message;
  EXPECT_NE(message.find("No space left on device"), std::string::npos) << message;
  // The songs that were added reached the file as they were added, so the
  // closing save has nothing to write and must not be reported as failed.
  EXPECT_EQ(message.find("could not be saved"), std::string::npos) << message;
}

}  // namespace
