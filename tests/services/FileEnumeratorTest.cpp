// The folder walk on temporary trees: the order of its events, which files
// its extension list takes, cancelling, and trees with links that loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/SysUtils.h"
#include "services/FileEnumerator.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

class FileEnumeratorTest : public ::testing::Test {
 protected:
  // A file of `bytes` bytes at root/relative, its folders made.
  void Put(const std::string& relative, size_t bytes = 1) {
    const fs::path path = Root() + "/" + relative;
    fs::create_directories(path.parent_path());
    testsupport::WriteFile(path.string(), std::string(bytes, 'x'));
  }
  void Link(const std::string& relative, const std::string& target) {
    const fs::path path = Root() + "/" + relative;
    fs::create_directories(path.parent_path());
    fs::create_directory_symlink(target, path);
  }
  std::string Root() const { return dir_.path() + "/root"; }
  // root-relative, so the expected logs read short.
  std::string Short(const std::string& path) const {
    return path.rfind(Root(), 0) == 0 ? "~" + path.substr(Root().size()) : path;
  }

  // Runs a walk of `root` and logs its events as the UI thread saw them;
  // cancelAt > 0 cancels from the handler of that file.
  std::vector<std::string> Walk(const std::string& root, const std::string& extensions, int cancelAt = 0,
                                bool cancelBeforeStart = false) {
    std::vector<std::string> log;
    TTheadFileEnumerator walk;
    walk.RootFolder = root;
    walk.ExtensionList = extensions;
    walk.OnFile = [&](double& total, TStringList* files, bool cancelled, bool finished) {
      if (finished) {
        log.push_back(Format("end %d %.0f %d", files->Count(), total, int(cancelled)));
      } else if (log.empty()) {
        log.push_back("start");
      } else {
        log.push_back("file " + Short(files->Strings(files->Count() - 1)));
        if (files->Count() == cancelAt) walk.Cancel();
      }
    };
    walk.OnDirDone = [&](double& total, int folderFiles, const std::string& folder, bool cancelled, bool) {
      log.push_back(Format("dir %d %.0f %d ", folderFiles, total, int(cancelled)) + Short(folder));
    };
    if (cancelBeforeStart) walk.Cancel();
    walk.Start();
    walk.WaitFor();
    return log;
  }

  testsupport::TempDir dir_;
  TDrivenClockScope driven_;
};

TEST_F(FileEnumeratorTest, FilesOfAFolderComeBeforeItsSubFoldersLevelByLevel) {
  Put("b.mid", 10);
  Put("a.kar", 5);
  Put("notes.txt", 100);
  Put("one/c.mid", 1);
  Put("two/d.MIDI", 2);
  Put("two/deeper/e.mid", 3);
  Put(".hidden/f.mid", 4);  // dot-folders are walked too
  const std::vector<std::string> expected = {
      "start",
      "file ~/a.kar",
      "file ~/b.mid",
      "dir 2 15 0 ~",
      "file ~/.hidden/f.mid",
      "dir 1 19 0 ~/.hidden",
      "file ~/one/c.mid",
      "dir 1 20 0 ~/one",
      "file ~/two/d.MIDI",
      "dir 1 22 0 ~/two",
      "file ~/two/deeper/e.mid",
      "dir 1 25 0 ~/two/deeper",
      "end 6 25 0",
  };
  EXPECT_EQ(Walk(Root(), ".KAR,.MID,.MIDI"), expected);
  // A trailing delimiter on the root changes nothing.
  EXPECT_EQ(Walk(Root() + "/", ".KAR,.MID,.MIDI"), expected);
}

TEST_F(FileEnumeratorTest, ExtensionsMatchWithoutRegardToCase) {
  struct Case {
    const char* list;
    const char* file;
    bool found;
  };
  const Case cases[] = {
      {".KAR,.MID,.MIDI", "song.mid", true},
      {".KAR,.MID,.MIDI", "song.Mid", true},
      {".KAR,.MID,.MIDI", "song.midi", true},
      {".KAR,.MID,.MIDI", "song.kar", true},
      {".KAR,.MID,.MIDI", "song.mid.bak", false},
      {".KAR,.MID,.MIDI", "song", false},
      {".KAR,.MID,.MIDI", "song.mi", false},
      {".kar, .mid", "song.mid", false},  // blanks are not trimmed
      {".kar, .mid", "song.kar", true},
      {"", "song.wav", true},             // an empty list takes every file
      {"", "README", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " " + c.file);
    fs::remove_all(Root());
    Put(c.file, 7);
    const std::vector<std::string> log = Walk(Root(), c.list);
    EXPECT_EQ(log.back(), c.found ? "end 1 7 0" : "end 0 0 0");
  }
}

TEST_F(FileEnumeratorTest, AMissingRootGivesOnlyTheStartAndTheEnd) {
  EXPECT_EQ(Walk(Root() + "/nothing", ""), (std::vector<std::string>{"start", "end 0 0 0"}));
}

TEST_F(FileEnumeratorTest, ACancelEndsTheFolderInHandAndTakesNoOther) {
  for (const char* name : {"a.mid", "b.mid", "c.mid", "d.mid", "sub/e.mid"}) Put(name);
  EXPECT_EQ(Walk(Root(), ".MID", 2),
            (std::vector<std::string>{"start", "file ~/a.mid", "file ~/b.mid", "dir 2 2 1 ~", "end 2 2 1"}));
  // A cancel that comes before the walk begins is honoured at the first check.
  EXPECT_EQ(Walk(Root(), ".MID", 0, true), (std::vector<std::string>{"start", "end 0 0 1"}));
}

TEST_F(FileEnumeratorTest, LinksThatLoopEndTheWalkWithEveryFolderListedOnce) {
  Put("top.mid");
  Put("a/in-a.mid");
  Put("b/in-b.mid");
  Link("a/up", "..");         // back to the root
  Link("b/to-c", "../c");     // b and c link to each other
  Link("c/to-b", "../b");
  Put("c/in-c.mid");
  fs::create_symlink("nowhere.mid", Root() + "/broken.mid");  // a broken link is no file
  const std::vector<std::string> expected = {
      "start",
      "file ~/top.mid",
      "dir 1 1 0 ~",
      "file ~/a/in-a.mid",
      "dir 1 2 0 ~/a",
      "file ~/b/in-b.mid",
      "dir 1 3 0 ~/b",
      "file ~/c/in-c.mid",
      "dir 1 4 0 ~/c",
      "end 4 4 0",
  };
  EXPECT_EQ(Walk(Root(), ".MID"), expected);
}

// A folder typed in other letter case than the disk's is still found; the
// paths reported are the disk's, so each names a file that opens.
TEST_F(FileEnumeratorTest, ARootInOtherLetterCaseReportsThePathsOnTheDisk) {
  Put("Songs/a.mid");
  Put("Songs/Live/b.kar");
  const std::vector<std::string> log = Walk(Root() + "/SONGS", ".MID,.KAR");
  EXPECT_EQ(log, (std::vector<std::string>{"start", "file ~/Songs/a.mid", "dir 1 1 0 ~/Songs", "file ~/Songs/Live/b.kar",
                                           "dir 1 2 0 ~/Songs/Live", "end 2 2 0"}));
}

TEST_F(FileEnumeratorTest, SizesAddUpPastFourGigabytes) {
  Put("big.mid");
  fs::resize_file(Root() + "/big.mid", 5ull << 30);  // sparse: takes no room on the disk
  Put("small.mid", 3);
  EXPECT_EQ(Walk(Root(), ".MID").back(), "end 2 5368709123 0");
}

}  // namespace
