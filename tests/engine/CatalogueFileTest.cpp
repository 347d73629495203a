// A process killed while it appends to, saves or repairs the catalogue loses
// no song: a child process works on the catalogue and kills itself (SIGKILL)
// at a chosen step of the write; the test then opens what it left. And two
// processes meeting on one catalogue in the worst order lose nothing either.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "engine/catalogue/CatalogueFile.h"
#include "engine/catalogue/EntryCollection.h"
#include "platform/core/Files.h"
#include "tests/engine/GoldenRecord.h"
#include "tests/engine/SongEntries.h"
#include "tests/support/TestSupport.h"

namespace {

// What the child does at the chosen step before it dies.
struct KillPlan {
  const char* step = "";
  int occurrence = 1;
  std::string tearFile;  // cut this many bytes off this file first, as a torn write
  int tearBytes = 0;
};
KillPlan plan;
int seen = 0;

void KillAtStep(const char* step) {
  if (std::strcmp(step, plan.step) != 0 || ++seen != plan.occurrence) return;
  if (!plan.tearFile.empty()) {
    if (::truncate(plan.tearFile.c_str(), FileSizeByName(plan.tearFile) - plan.tearBytes) != 0) _exit(3);
  }
  ::raise(SIGKILL);
}

void AddSong(UMidiEntryCollection& catalogue, int n) {
  auto entry = song_test::MakeEntry(1000 + n, static_cast<uint32_t>(n) * 2654435761u, "Song " + std::to_string(n));
  catalogue.AddIfNew(entry);
}

std::vector<std::string> Titles(const std::string& path, int32_t& ratingOfFirst) {
  UMidiEntryCollection catalogue;
  catalogue.Open(path);
  std::vector<std::string> titles;
  for (int32_t i = 0; i < catalogue.Count(); ++i) titles.push_back(catalogue.Item(i)->Entry->Title);
  ratingOfFirst = catalogue.Count() > 0 ? catalogue.Item(0)->Entry->Rating : -1;
  return titles;
}

// A catalogue of songs 1 to 3, saved.
void SaveThreeSongs(const std::string& path) {
  UMidiEntryCollection catalogue;
  ASSERT_TRUE(catalogue.Open(path));
  for (int n = 1; n <= 3; ++n) AddSong(catalogue, n);
  ASSERT_TRUE(catalogue.Save());
}

std::vector<std::string> SongTitles(int from, int to) {
  std::vector<std::string> titles;
  for (int n = from; n <= to; ++n) titles.push_back("Song " + std::to_string(n));
  return titles;
}

}  // namespace

TEST(CatalogueCrash, NoSongIsLostWhenTheWriterIsKilled) {
  enum Action { kAppend, kSave };
  struct Case {
    const char* name;
    Action action;
    KillPlan plan;
    std::vector<std::string> titles;  // what must be there afterwards
    int32_t rating;                   // of the first song: 5 once the save is in place
    bool keptAside;
  } cases[] = {
      {"record written, not yet counted", kAppend, {"append", 1, "", 0}, SongTitles(1, 6), 0, false},
      {"record torn", kAppend, {"append", 1, "*", 100}, SongTitles(1, 5), 0, true},
      {"save half written", kSave, {"record", 3, "", 0}, SongTitles(1, 5), 0, false},
      {"save written, not in place", kSave, {"saved", 1, "", 0}, SongTitles(1, 5), 0, false},
      {"save in place, folder not synced", kSave, {"renamed", 1, "", 0}, SongTitles(1, 5), 5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    const std::string path = dir.file("jukebox.dat");
    SaveThreeSongs(path);

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      plan = c.plan;
      if (plan.tearFile == "*") plan.tearFile = path;
      UMidiEntryCollection catalogue;
      catalogue.Open(path);
      AddSong(catalogue, 4);  // appended and confirmed before the kill
      AddSong(catalogue, 5);
      catalogue.Item(0)->Entry->Rating = 5;  // in memory only: reaches the file with a save
      SetCatalogueStepHook(KillAtStep);
      if (c.action == kAppend)
        AddSong(catalogue, 6);
      else
        catalogue.Save();
      _exit(0);  // not killed: the step was never reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed at its step";

    int32_t rating = -1;
    EXPECT_EQ(Titles(path, rating), c.titles);
    EXPECT_EQ(rating, c.rating);
    EXPECT_EQ(FileExists(path + ".bad"), c.keptAside);
    // And the catalogue left behind saves and reads back whole, and the
    // next save takes away what the killed one left.
    {
      UMidiEntryCollection catalogue;
      ASSERT_TRUE(catalogue.Open(path));
      ASSERT_TRUE(catalogue.Save());
    }
    EXPECT_EQ(Titles(path, rating), c.titles);
    EXPECT_FALSE(FileExists(dir.file("jukebox.001_TMP")));
  }
}

TEST(CatalogueCrash, NoReadableSongIsLostWhenTheRepairIsKilled) {
  // Three songs saved, two appended, and a sixth torn by a crash.
  std::string damaged;
  {
    testsupport::TempDir dir;
    const std::string path = dir.file("jukebox.dat");
    SaveThreeSongs(path);
    UMidiEntryCollection catalogue;
    ASSERT_TRUE(catalogue.Open(path));
    for (int n = 4; n <= 6; ++n) AddSong(catalogue, n);
    damaged = testsupport::ReadFile(path);
    damaged.resize(damaged.size() - 100);
  }
  const KillPlan plans[] = {
      {"kept aside", 1, "", 0}, {"record", 1, "", 0}, {"record", 4, "", 0}, {"saved", 1, "", 0}, {"renamed", 1, "", 0},
  };
  for (const auto& killAt : plans) {
    SCOPED_TRACE(std::string(killAt.step) + " " + std::to_string(killAt.occurrence));
    testsupport::TempDir dir;
    const std::string path = dir.file("jukebox.dat");
    testsupport::WriteFile(path, damaged);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      plan = killAt;
      SetCatalogueStepHook(KillAtStep);
      UMidiEntryCollection catalogue;
      catalogue.Open(path);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed at its step";

    int32_t rating = -1;
    EXPECT_EQ(Titles(path, rating), SongTitles(1, 5));
    EXPECT_EQ(testsupport::ReadFile(path + ".bad"), damaged);
  }
}

namespace {

// The child's end of two pipes: it says when it has opened the catalogue,
// then waits for the word to take the lock.
int toParent = -1;
int fromParent = -1;

void WaitBeforeTheLock(const char* step) {
  static bool waited = false;
  if (std::strcmp(step, "opened") != 0 || waited) return;
  waited = true;
  char byte = 'o';
  if (write(toParent, &byte, 1) != 1 || read(fromParent, &byte, 1) != 1) _exit(3);
}

}  // namespace

TEST(CatalogueCrash, ALockIsNeverTakenOnACatalogueASaveHasReplaced) {
  testsupport::TempDir dir;
  const std::string path = dir.file("jukebox.dat");
  UMidiEntryCollection first;
  ASSERT_TRUE(first.Open(path));
  for (int n = 1; n <= 3; ++n) AddSong(first, n);

  int opened[2], go[2];
  ASSERT_EQ(pipe(opened), 0);
  ASSERT_EQ(pipe(go), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The second process opens the file while the first holds it, and takes
    // the lock only after the first has saved and let go.
    // The copy of the first's descriptor would hold its lock for this process too.
    close(dynamic_cast<TFileStream&>(*first.GetStream()).Handle());
    toParent = opened[1];
    fromParent = go[0];
    SetCatalogueStepHook(WaitBeforeTheLock);
    try {
      UMidiEntryCollection second;
      second.Open(path);
      AddSong(second, 5);
      _exit(second.Count() == 5 ? 0 : 10 + second.Count());
    } catch (const Exception&) {
      _exit(2);
    }
  }
  char byte = 0;
  ASSERT_EQ(read(opened[0], &byte, 1), 1);
  AddSong(first, 4);
  ASSERT_TRUE(first.Save());  // renames a new file over the one the child has open
  ASSERT_EQ(write(go[1], &byte, 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

  int32_t rating = -1;
  EXPECT_EQ(Titles(path, rating), SongTitles(1, 5));
  for (int fd : {opened[0], opened[1], go[0], go[1]}) close(fd);
}

// The catalogue header byte for byte (GoldenRecord.h), written from values
// and read back into them.
TEST(RecordLayout, CatalogueByteForByte) {
  // The count's four bytes follow the 33-byte version block and a block header.
  EXPECT_EQ(kCatalogueCountOffset, 63);
  TMemoryStream header;
  ASSERT_TRUE(WriteCatalogueHeader(header, 0x01020304));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(header.Memory()), static_cast<size_t>(header.Size())),
            golden_record::GoldenHeader(0x01020304));

  // A catalogue file written by hand opens with its song, and saves back to the same bytes.
  testsupport::TempDir dir;
  const std::string path = dir.file("jukebox.dat");
  const std::string file = golden_record::GoldenHeader(1) + golden_record::GoldenRecord();
  testsupport::WriteFile(path, file);
  UMidiEntryCollection catalogue;
  ASSERT_TRUE(catalogue.Open(path));
  ASSERT_EQ(catalogue.Count(), 1);
  EXPECT_FALSE(catalogue.Repaired());
  golden_record::ExpectGoldenFields(*catalogue.Item(0)->Entry);
  EXPECT_EQ(catalogue.Item(0)->RecordOffset, 67);
  ASSERT_TRUE(catalogue.Save());
  EXPECT_EQ(testsupport::ReadFile(path), file);
}
