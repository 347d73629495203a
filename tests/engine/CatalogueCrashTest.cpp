// A process killed while it appends to or saves the catalogue loses no song:
// a child process works on the catalogue and kills itself (SIGKILL) at a
// chosen step of the write; the test then opens what it left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "engine/CatalogueFile.h"
#include "engine/EntryCollection.h"
#include "platform/core/Files.h"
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
    {
      UMidiEntryCollection catalogue;
      ASSERT_TRUE(catalogue.Open(path));
      for (int n = 1; n <= 3; ++n) AddSong(catalogue, n);
      ASSERT_TRUE(catalogue.Save());
    }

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
    // And the catalogue left behind saves and reads back whole.
    {
      UMidiEntryCollection catalogue;
      ASSERT_TRUE(catalogue.Open(path));
      ASSERT_TRUE(catalogue.Save());
    }
    EXPECT_EQ(Titles(path, rating), c.titles);
  }
}
