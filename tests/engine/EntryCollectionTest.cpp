// The song catalogue: its file as songs are added, changed and saved, files
// it cannot read completely, the lock, and the search by key.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "engine/catalogue/BlockStream.h"
#include "engine/catalogue/CatalogueFile.h"
#include "engine/catalogue/EntryCollection.h"
#include "platform/core/Files.h"
#include "tests/engine/SongEntries.h"
#include "tests/support/TestSupport.h"

using song_test::MakeEntry;
using song_test::RecordBytes;

namespace {

// Builds header bytes for a given song count with the same writer the catalogue uses, so an
// expected file is just a header followed by record bytes.
std::string Header(int32_t count) {
  TMemoryStream stream;
  WriteCatalogueHeader(stream, count);
  return std::string(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

// Copies the four bytes at kCatalogueCountOffset in host byte order; the contents must reach past
// that offset.
int32_t StoredCount(const std::string& file) {
  int32_t count = -1;
  std::memcpy(&count, file.data() + kCatalogueCountOffset, 4);
  return count;
}

// Titles in index order, which is the order every comparison below expects.
std::vector<std::string> Titles(UMidiEntryCollection& catalogue) {
  std::vector<std::string> titles;
  for (int32_t i = 0; i < catalogue.Count(); ++i) titles.push_back(catalogue.Item(i)->Entry->Title);
  return titles;
}

// Sizes count up from firstSize and each key is the size times 7919, so a later lookup can
// recompute a song's key from its size; with firstSize 100 the second title gets size 101 and key
// 799819.
void AddSongs(UMidiEntryCollection& catalogue, std::initializer_list<const char*> titles, int32_t firstSize = 100) {
  int32_t size = firstSize;
  for (const char* title : titles) {
    auto entry = MakeEntry(size, static_cast<uint32_t>(size) * 7919u, title);
    // In a void helper, ASSERT_TRUE returns only from this helper; the calling test goes on, with
    // the failure recorded.
    ASSERT_TRUE(catalogue.AddIfNew(entry));
    ++size;
  }
}

// Each test gets a fresh temporary folder with jukebox.dat inside it; the save's temporary file,
// jukebox.001_TMP, sits beside it.
class Catalogue : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  std::string path = dir.file("jukebox.dat");
};

}  // namespace

TEST_F(Catalogue, NewFileCountsEveryAppendAndSaves) {
  UMidiEntryCollection catalogue;
  ASSERT_TRUE(catalogue.Open(path));
  // Opening a path with no file creates the file, holding only a header that counts zero songs.
  EXPECT_EQ(testsupport::ReadFile(path), Header(0));

  AddSongs(catalogue, {"One", "Two"});
  const std::string one = RecordBytes(*catalogue.Item(0)->Entry);
  const std::string two = RecordBytes(*catalogue.Item(1)->Entry);
  // Each add appends its record and raises the stored count at once, so the file already matches
  // before any save.
  EXPECT_EQ(testsupport::ReadFile(path), Header(2) + one + two);
  // The second record starts right after the header and the first record.
  EXPECT_EQ(catalogue.Item(1)->RecordOffset, static_cast<int64_t>(Header(0).size() + one.size()));
  EXPECT_FALSE(catalogue.Item(1)->Pending);

  // With the file already current, the save closes the stream, keeps the same bytes and leaves no
  // temporary file behind.
  ASSERT_TRUE(catalogue.Save());
  EXPECT_EQ(catalogue.GetStream(), nullptr);
  EXPECT_EQ(testsupport::ReadFile(path), Header(2) + one + two);
  EXPECT_FALSE(FileExists(dir.file("jukebox.001_TMP")));
}

TEST_F(Catalogue, AddIfNewFindAndLocations) {
  UMidiEntryCollection catalogue;
  ASSERT_TRUE(catalogue.Open(path));
  AddSongs(catalogue, {"One", "Two", "Three"});
  const std::string before = testsupport::ReadFile(path);

  // This entry has Two's size and key but another title; the key alone marks it as known, so it is
  // refused and nothing is written.
  auto again = MakeEntry(101, 101u * 7919u, "Two again");
  EXPECT_FALSE(catalogue.AddIfNew(again));
  // The refusal does not move from the pointer, so the entry is still owned here.
  ASSERT_TRUE(again);  // the caller keeps it
  EXPECT_EQ(testsupport::ReadFile(path), before);

  EXPECT_EQ(catalogue.Find(101, 101u * 7919u), catalogue.Item(1));
  // A lookup needs both the size and the key to match; size 101 with key 0 finds nothing.
  EXPECT_EQ(catalogue.Find(101, 0), nullptr);
  EXPECT_EQ(catalogue.FindEntry(102, 102u * 7919u)->Title, "Three");

  const std::string at = "/music/Two.mid";
  // The path is compared to the entry's stored location regardless of case.
  EXPECT_EQ(catalogue.LocationState("/MUSIC/two.MID", 101, 101u * 7919u), kSongAtThisLocation);
  EXPECT_EQ(catalogue.LocationState("/elsewhere/Two.mid", 101, 101u * 7919u), kSongElsewhere);
  // An unknown size and key give kSongUnknown whatever the path.
  EXPECT_EQ(catalogue.LocationState(at, 999, 1), kSongUnknown);
  // A key the catalogue lacks is refused. For a known song, the new path goes only into memory, as
  // the unchanged file below shows.
  EXPECT_FALSE(catalogue.AddLocation("/x.mid", 999, 1));
  EXPECT_TRUE(catalogue.AddLocation("/elsewhere/Two.mid", 101, 101u * 7919u));
  EXPECT_EQ(catalogue.LocationState("/elsewhere/Two.mid", 101, 101u * 7919u), kSongAtThisLocation);
  EXPECT_EQ(testsupport::ReadFile(path), before);  // kept in memory until written

  // A song first added as failed is found by its key but never written.
  auto failed = std::make_unique<TMidiMemoryEntry>(555, 5, MakeEntry(555, 5, "Broken"));
  // A failed item is indexed so its key is found, but it is never appended.
  failed->Failed = true;
  catalogue.Add(std::move(failed));
  TMidiMemoryEntry* first = catalogue.Find(555, 5);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(testsupport::ReadFile(path), before);
  // Of two items with one key, the search finds the first in index order.
  auto twin = std::make_unique<TMidiMemoryEntry>(555, 5, MakeEntry(555, 5, "Twin"));
  // With Pending cleared, Add has nothing to append for the twin; WriteAll below still writes it.
  twin->Pending = false;
  catalogue.Add(std::move(twin));
  EXPECT_EQ(catalogue.Find(555, 5), first);
  EXPECT_EQ(catalogue.Count(), 5);
  TMemoryStream all;
  // The three added songs plus the twin make 4; the header that WriteAll writes into the stream
  // carries that same count.
  EXPECT_EQ(catalogue.WriteAll(all), 4);  // not the failed one
  EXPECT_EQ(StoredCount(std::string(reinterpret_cast<const char*>(all.Memory()), static_cast<size_t>(all.Size()))), 4);
}

TEST_F(Catalogue, ChangedRecords) {
  {
    UMidiEntryCollection catalogue;
    ASSERT_TRUE(catalogue.Open(path));
    AddSongs(catalogue, {"One", "Two", "Three"});
    const std::string before = testsupport::ReadFile(path);

    // Same length: rewritten in place, every other byte as it was.
    TMidiMemoryEntry* two = catalogue.Item(1);
    // A new rating keeps the record's length, so Rewrite writes over the record at its
    // RecordOffset.
    two->Entry->Rating = 4;
    ASSERT_TRUE(two->Rewrite(*catalogue.GetStream()));
    std::string after = testsupport::ReadFile(path);
    ASSERT_EQ(after.size(), before.size());
    std::string expected = before;
    const std::string record = RecordBytes(*two->Entry);
    expected.replace(static_cast<size_t>(two->RecordOffset), record.size(), record);
    EXPECT_EQ(after, expected);

    // Longer: appended again; the old copy stays where it was.
    const int64_t oldOffset = two->RecordOffset;
    // An extra location lengthens the record, so it no longer fits its old slot.
    two->Entry->Locations.push_back("/second/place.mid");
    ASSERT_TRUE(two->Rewrite(*catalogue.GetStream()));
    // The longer copy starts at the old end of the file.
    EXPECT_EQ(two->RecordOffset, static_cast<int64_t>(after.size()));
    after = testsupport::ReadFile(path);
    // The comparison starts after the header, because the header's count has changed.
    EXPECT_EQ(after.substr(0, static_cast<size_t>(oldOffset)).substr(Header(0).size()),
              expected.substr(0, static_cast<size_t>(oldOffset)).substr(Header(0).size()));
    // The count covers the stale copy: three songs plus Two's appended record make 4 records.
    EXPECT_EQ(StoredCount(after), 4);
    // Closed without a save, as after a crash.
  }
  // The reopened catalogue lists three songs, and Two has both locations and rating 4, so the
  // later record for a key is the one kept. No .bad copy appears, so the stale record is not taken
  // for damage.
  UMidiEntryCollection reopened;
  ASSERT_TRUE(reopened.Open(path));
  EXPECT_EQ(Titles(reopened), (std::vector<std::string>{"One", "Two", "Three"}));
  EXPECT_EQ(reopened.Item(1)->Entry->Locations.size(), 2u);
  EXPECT_EQ(reopened.Item(1)->Entry->Rating, 4);
  EXPECT_FALSE(FileExists(path + ".bad"));
}

// Each case's loadResult is what LoadIndex returns on the same bytes: the count the header
// declares, or -2 where the header is not one it reads. In every case the readable records are
// kept.
TEST_F(Catalogue, FilesReadIncompletelyAreKeptAside) {
  const std::string one = RecordBytes(*MakeEntry(1, 1, "One"));
  const std::string two = RecordBytes(*MakeEntry(2, 2, "Two"));
  const std::string three = RecordBytes(*MakeEntry(3, 3, "Three"));
  struct Case {
    const char* name;
    std::string file;
    int32_t loadResult;
    std::vector<std::string> titles;
  } cases[] = {
      {"fewer records than the count", Header(3) + one + two + three.substr(0, 100), 3, {"One", "Two"}},
      // Every record that reads whole is kept, wherever the damage lies.
      {"a broken record part-way", Header(3) + one + "@garbage" + two, 3, {"One", "Two"}},
      {"another version", "@    STR[                   3]2.0" + Header(1).substr(33) + one, -2, {"One"}},
      {"records without a header", one + two, -2, {"One", "Two"}},
      {"torn bytes after the records", Header(2) + one + two + "@    BIN[", 2, {"One", "Two"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Open reads these bytes from disk, while LoadIndex reads the same bytes from memory.
    testsupport::WriteFile(path, c.file);
    {
      UMidiEntryCollection catalogue;
      TMemoryStream stream;
      stream.Write(c.file.data(), static_cast<int64_t>(c.file.size()));
      stream.SetPosition(0);
      EXPECT_EQ(catalogue.LoadIndex(stream), c.loadResult);
      // Open succeeds on an incomplete file; it keeps the original bytes as path.bad and lists
      // what it could read.
      ASSERT_TRUE(catalogue.Open(path));
      EXPECT_EQ(Titles(catalogue), c.titles);
      EXPECT_EQ(testsupport::ReadFile(path + ".bad"), c.file);
      // The song is added to the rebuilt file, and the catalogue is then closed without a save.
      AddSongs(catalogue, {"Four"}, 4);
    }
    // What was read, and what came after, reads back from a sound file.
    UMidiEntryCollection again;
    ASSERT_TRUE(again.Open(path));
    auto titles = c.titles;
    titles.push_back("Four");
    EXPECT_EQ(Titles(again), titles);
    // The rebuilt file's count matches its records. It reopens with no second damaged copy, which
    // would be named .bad.1.
    EXPECT_EQ(StoredCount(testsupport::ReadFile(path)), static_cast<int32_t>(titles.size()));
    EXPECT_FALSE(FileExists(path + ".bad.1"));
    // Removing .bad lets the next case's copy take the plain name again.
    ASSERT_TRUE(DeleteFile(path + ".bad"));
  }
}

namespace {

// Three songs, saved: the file and where each record starts and ends.
struct SavedThree {
  std::vector<std::string> titles{"One", "Two", "Three"};
  std::vector<std::string> records;
  std::string file = Header(3);
  std::vector<size_t> starts;
  SavedThree() {
    for (size_t i = 0; i < titles.size(); ++i) {
      starts.push_back(file.size());
      // Song i gets size i+1 and key (i+1)*7919, so the three records differ in size and key.
      records.push_back(RecordBytes(*MakeEntry(int32_t(i + 1), uint32_t(i + 1) * 7919u, titles[i])));
      file += records.back();
    }
  }
  // The song whose record holds the byte at `at`, -1 for the header.
  int SongAt(size_t at) const {
    // The test i-- > 0 is made before the decrement, so the unsigned index runs from size-1 down
    // to 0 without wrapping. The first start at or before the byte wins: a byte between starts[1]
    // and starts[2] gives 1, and a header byte gives -1.
    for (size_t i = starts.size(); i-- > 0;)
      if (at >= starts[i]) return int(i);
    return -1;
  }
};

}  // namespace

TEST_F(Catalogue, ADamagedByteCostsNoSongButTheOneItFellIn) {
  // Every byte of the file in turn, changed two ways: by one, and into the
  // '@' that begins every block.
  const SavedThree saved;
  // Reporting stops after five failures, so one broken rule does not flood the output.
  int failures = 0;
  for (size_t at = 0; at < saved.file.size() && failures < 5; ++at) {
    const char original = saved.file[at];
    for (char changed : {char(original + 1), '@'}) {
      // When the byte already is '@', only the increment is tried.
      if (changed == original) continue;
      std::string damaged = saved.file;
      damaged[at] = changed;
      TMemoryStream stream = song_test::StreamOf(damaged);
      UMidiEntryCollection catalogue;
      catalogue.LoadIndex(stream);
      // The song the byte fell in may read whole (a letter of its title
      // changed) or be lost; every other song is there, in its place.
      const int hit = saved.SongAt(at);
      std::vector<std::string> expected;
      for (int i = 0; i < 3; ++i)
        if (i != hit) expected.push_back(saved.titles[size_t(i)]);
      std::vector<std::string> titles = Titles(catalogue);
      // If all three songs survived, the hit song is dropped from the result, so a changed letter
      // in its title is accepted. A header hit (-1) still expects all three songs, unchanged.
      if (hit >= 0 && titles.size() == 3) titles.erase(titles.begin() + hit);
      if (titles != expected) {
        ++failures;
        ADD_FAILURE() << "byte " << at << " (song " << hit << ") changed to " << int(uint8_t(changed)) << ": read "
                      << testing::PrintToString(Titles(catalogue));
      }
    }
  }
}

TEST_F(Catalogue, ARepairSaysHowManySongsWereRecoveredAndLost) {
  const SavedThree saved;
  // Song -1 counts the offset from the start of the file, that is, inside the header.
  auto damage = [&](int song, size_t offset, char value) {
    std::string file = saved.file;
    file[(song < 0 ? 0 : saved.starts[size_t(song)]) + offset] = value;
    return file;
  };
  // A record begins with its two key blocks (34 bytes each); 25 bytes into
  // the title's header are the spaces before its length's digits, so a digit
  // there gives the title another length.
  const size_t inTitleLength = 2 * 34 + 25;
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> titles;
    int lost;
  } cases[] = {
      {"a length in the second song", damage(1, inTitleLength, '9'), {"One", "Three"}, 1},
      {"the first and the last song", damage(2, inTitleLength, '9').replace(saved.starts[0] + 34, 1, "x"), {"Two"}, 2},
      {"where the first song begins", damage(0, 0, 'x'), {"Two", "Three"}, 1},
      {"the version", damage(-1, 31, '7'), {"One", "Two", "Three"}, 0},
      {"the last song cut short", saved.file.substr(0, saved.file.size() - 50), {"One", "Two"}, 1},
      // Written, but killed before it was counted: no song the catalogue had.
      {"an append cut short", Header(2) + saved.records[0] + saved.records[1] + saved.records[2].substr(0, 200),
       {"One", "Two"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::WriteFile(path, c.file);
    UMidiEntryCollection catalogue;
    ASSERT_TRUE(catalogue.Open(path));
    // Every case counts as repaired, even the changed version byte, where no song is lost.
    EXPECT_TRUE(catalogue.Repaired());
    EXPECT_EQ(Titles(catalogue), c.titles);
    // The recovered count equals the songs actually listed.
    EXPECT_EQ(catalogue.SongsRecovered(), int32_t(c.titles.size()));
    EXPECT_EQ(catalogue.SongsLost(), c.lost);
    const std::string notice = catalogue.DamageNotice();
    // The notice uses the singular for exactly one song: "1 song was", otherwise "N songs were".
    const std::string recovered =
        c.titles.size() == 1 ? "1 song was" : std::to_string(c.titles.size()) + " songs were";
    EXPECT_NE(notice.find(recovered + " recovered, " + std::to_string(c.lost) + " could not be read"),
              std::string::npos)
        << notice;
    // The notice names the kept copy, in quotes.
    EXPECT_NE(notice.find("\"" + path + ".bad\""), std::string::npos) << notice;
    ASSERT_TRUE(DeleteFile(path + ".bad"));
  }
  // A sound catalogue has nothing to tell.
  UMidiEntryCollection sound;
  ASSERT_TRUE(sound.Open(path));
  EXPECT_FALSE(sound.Repaired());
  EXPECT_EQ(sound.DamageNotice(), "");
  EXPECT_EQ(sound.SongsLost(), 0);
}

TEST_F(Catalogue, RecordsPastTheCountAreReadAndCounted) {
  // A process killed between writing a record and counting it.
  const std::string one = RecordBytes(*MakeEntry(1, 1, "One"));
  const std::string two = RecordBytes(*MakeEntry(2, 2, "Two"));
  testsupport::WriteFile(path, Header(1) + one + two);
  UMidiEntryCollection catalogue;
  ASSERT_TRUE(catalogue.Open(path));
  EXPECT_EQ(Titles(catalogue), (std::vector<std::string>{"One", "Two"}));
  // Open raises the stored count to 2 in place. No .bad copy is made, since every record read
  // whole.
  EXPECT_EQ(testsupport::ReadFile(path), Header(2) + one + two);
  EXPECT_FALSE(FileExists(path + ".bad"));
}

TEST_F(Catalogue, OpenedOnlyOnceAtATime) {
  UMidiEntryCollection first;
  ASSERT_TRUE(first.Open(path));
  UMidiEntryCollection second;
  // While the first collection holds the file, a second Open throws rather than returning false.
  EXPECT_THROW(second.Open(path), EFOpenError);
  // Save closes the stream, which frees the file for the second collection.
  ASSERT_TRUE(first.Save());
  EXPECT_TRUE(second.Open(path));
}

TEST_F(Catalogue, AFailedSaveLeavesTheCatalogueAsItWas) {
  UMidiEntryCollection catalogue;
  ASSERT_TRUE(catalogue.Open(path));
  AddSongs(catalogue, {"One"});
  catalogue.Item(0)->Entry->PlayCount = 2;  // in memory: only a save writes it
  const std::string before = testsupport::ReadFile(path);
  ASSERT_TRUE(CreateDir(dir.file("jukebox.001_TMP")));  // the temporary file cannot be made
  EXPECT_FALSE(catalogue.Save());
  EXPECT_EQ(testsupport::ReadFile(path), before);
  ASSERT_NE(catalogue.GetStream(), nullptr);  // still open and in use
  // Appending still works on the open file after the failed save.
  AddSongs(catalogue, {"Two"}, 200);
  ASSERT_TRUE(RemoveDir(dir.file("jukebox.001_TMP")));
  // With the folder gone, the same save succeeds, and the reopened file holds both the in-memory
  // change's song and the appended one.
  EXPECT_TRUE(catalogue.Save());
  UMidiEntryCollection reopened;
  ASSERT_TRUE(reopened.Open(path));
  EXPECT_EQ(Titles(reopened), (std::vector<std::string>{"One", "Two"}));
}

TEST_F(Catalogue, ASaveWithNothingToWriteWritesNothing) {
  // A folder in the place of the save's temporary file: a save that writes
  // fails, as it does in a folder the user may not write to.
  const std::string temporary = dir.file("jukebox.001_TMP");
  {
    UMidiEntryCollection catalogue;
    ASSERT_TRUE(catalogue.Open(path));
    AddSongs(catalogue, {"One", "Two"});
    catalogue.Item(0)->Entry->Rating = 4;
    // Rewrite writes the rating at once, so nothing is left for a save to write.
    ASSERT_TRUE(catalogue.Rewrite(*catalogue.Item(0)));  // the file has it at once
    ASSERT_TRUE(CreateDir(temporary));
    const std::string before = testsupport::ReadFile(path);
    struct stat held {};
    ASSERT_EQ(stat(path.c_str(), &held), 0);
    // With nothing to write, the save makes no temporary file and does not replace the catalogue,
    // so the blocked path does not matter; the unchanged inode shows the file was left where it
    // was.
    EXPECT_TRUE(catalogue.Save()) << catalogue.LastError();
    EXPECT_EQ(catalogue.GetStream(), nullptr);
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, held.st_ino) << "the catalogue was replaced";
    EXPECT_EQ(testsupport::ReadFile(path), before);
  }
  // A change that only a save writes still needs the save, and says it failed.
  UMidiEntryCollection catalogue;
  ASSERT_TRUE(catalogue.Open(path));
  // Removing a song changes only memory, so this save must write the whole catalogue through the
  // blocked temporary path.
  ASSERT_TRUE(catalogue.Remove(catalogue.Item(0)));
  EXPECT_FALSE(catalogue.Save());
  EXPECT_TRUE(DirectoryExists(temporary)) << "not the program's own file";
}

TEST_F(Catalogue, ASaveRemovesWhatAKilledSaveLeftButNeverFollowsALink) {
  const std::string temporary = dir.file("jukebox.001_TMP");
  {
    UMidiEntryCollection catalogue;
    ASSERT_TRUE(catalogue.Open(path));
    AddSongs(catalogue, {"One", "Two"});
  }
  // Left by a save killed before its rename: the next save removes it,
  // even one that has nothing to write.
  testsupport::WriteFile(temporary, std::string(5000, 'x'));
  {
    UMidiEntryCollection catalogue;
    ASSERT_TRUE(catalogue.Open(path));
    // The leftover file is removed even though this save has nothing to write.
    EXPECT_TRUE(catalogue.Save());
  }
  EXPECT_FALSE(FileExists(temporary));

  // A link in its place is none of the program's: neither followed nor removed.
  const std::string elsewhere = dir.file("elsewhere.txt");
  testsupport::WriteFile(elsewhere, "keep me");
  // The link points at a file outside the catalogue's own.
  ASSERT_EQ(symlink(elsewhere.c_str(), temporary.c_str()), 0);
  const std::string before = testsupport::ReadFile(path);
  {
    UMidiEntryCollection catalogue;
    ASSERT_TRUE(catalogue.Open(path));
    ASSERT_TRUE(catalogue.Remove(catalogue.Item(0)));  // a change only a save writes
    EXPECT_FALSE(catalogue.Save());
    // The error names the temporary path it could not use.
    EXPECT_NE(catalogue.LastError().find(temporary), std::string::npos) << catalogue.LastError();
  }
  EXPECT_EQ(testsupport::ReadFile(elsewhere), "keep me");
  struct stat link {};
  // lstat examines the link itself, showing it was left in place rather than replaced.
  ASSERT_EQ(lstat(temporary.c_str(), &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode));
  EXPECT_EQ(testsupport::ReadFile(path), before);
}

TEST_F(Catalogue, WholeCatalogueChanges) {
  UMidiEntryCollection catalogue;
  ASSERT_TRUE(catalogue.Open(path));
  AddSongs(catalogue, {"Three", "Zero", "MinusOne", "Five"});
  const int32_t categories[] = {3, 0, -1, 5};
  for (int i = 0; i < 4; ++i) {
    TMidiEntry& entry = *catalogue.Item(i)->Entry;
    // Categories 0 and -1 are the ones RemoveUnclassified removes, so Zero and MinusOne go and
    // Three and Five stay.
    entry.Category = categories[i];
    // Play counts 0, 1, 0, 1: ResetPlayCounts returns 2, the two odd-indexed songs.
    entry.PlayCount = i % 2;
    // Every song but MinusOne gets a high score, so ClearHighScores returns 3.
    if (i != 2) entry.InsertHighScore(100 * (i + 1), "p");
    catalogue.Item(i)->Mark = true;
  }
  catalogue.ClearMarks();
  EXPECT_FALSE(catalogue.Item(0)->Mark);
  EXPECT_EQ(catalogue.ClearHighScores(), 3);
  EXPECT_EQ(catalogue.Item(3)->Entry->GetHighScore(0), 0);
  EXPECT_EQ(catalogue.ResetPlayCounts(), 2);
  EXPECT_EQ(catalogue.RemoveUnclassified(), 2);
  EXPECT_EQ(Titles(catalogue), (std::vector<std::string>{"Three", "Five"}));
  // Zero had size 101 and is gone; Five, size 103, now sits at index 1.
  EXPECT_EQ(catalogue.Find(101, 101u * 7919u), nullptr);
  EXPECT_EQ(catalogue.Find(103, 103u * 7919u), catalogue.Item(1));

  ASSERT_TRUE(catalogue.Save());
  UMidiEntryCollection reopened;
  ASSERT_TRUE(reopened.Open(path));
  EXPECT_EQ(Titles(reopened), (std::vector<std::string>{"Three", "Five"}));
  EXPECT_EQ(StoredCount(testsupport::ReadFile(path)), 2);
}

TEST_F(Catalogue, ARemovedSongIsNoLongerFoundByItsKey) {
  UMidiEntryCollection catalogue;
  ASSERT_TRUE(catalogue.Open(path));
  AddSongs(catalogue, {"One", "Two", "Three"});
  TMidiMemoryEntry* two = catalogue.Item(1);
  ASSERT_TRUE(catalogue.Remove(two));
  // Removing the same item again finds nothing and returns false.
  EXPECT_FALSE(catalogue.Remove(two));
  EXPECT_EQ(Titles(catalogue), (std::vector<std::string>{"One", "Three"}));
  // The key index is rebuilt: the freed song is not handed out again.
  EXPECT_EQ(catalogue.Find(101, 101u * 7919u), nullptr);
  // After the removal, Three (size 102) moves to index 1 and is found there.
  EXPECT_EQ(catalogue.Find(102, 102u * 7919u), catalogue.Item(1));
}

TEST_F(Catalogue, ARecordIsWrittenOverItselfOnlyWhenEveryBlockKeepsItsLength) {
  struct Case {
    const char* name;
    void (*change)(TMidiEntry&);
    bool inPlace;
  } cases[] = {
      {"rating and play count", [](TMidiEntry& e) { e.Rating = 5, e.PlayCount = 9; }, true},
      {"a text of the same length", [](TMidiEntry& e) { e.Title = "Owt"; }, true},
      // The same record size, but the boundary between title and artist moves.
      {"title one shorter, artist one longer", [](TMidiEntry& e) { e.Title = "Tw", e.Artist += "!"; }, false},
      {"a location longer", [](TMidiEntry& e) { e.Locations[0] += "x"; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh catalogue file.
    DeleteFile(path);
    UMidiEntryCollection catalogue;
    ASSERT_TRUE(catalogue.Open(path));
    AddSongs(catalogue, {"One", "Two", "Three"});
    const std::string before = testsupport::ReadFile(path);
    TMidiMemoryEntry& two = *catalogue.Item(1);
    const int64_t offset = two.RecordOffset;
    c.change(*two.Entry);
    ASSERT_TRUE(catalogue.Rewrite(two));
    const std::string after = testsupport::ReadFile(path);
    const std::string record = RecordBytes(*two.Entry);
    if (c.inPlace) {
      EXPECT_EQ(two.RecordOffset, offset);
      // In place: only the record's own bytes differ from before.
      EXPECT_EQ(after, std::string(before).replace(static_cast<size_t>(offset), record.size(), record));
    } else {
      EXPECT_EQ(two.RecordOffset, static_cast<int64_t>(before.size()));
      // Appended: the old bytes stay and the new record follows them. The header is skipped
      // because the count grows.
      EXPECT_EQ(after.substr(Header(0).size()), before.substr(Header(0).size()) + record);
    }
  }
}

TEST_F(Catalogue, ADamagedCatalogueIsReplacedByANewFileNotRewrittenInPlace) {
  // The header claims 3 songs, but one whole record and a torn block follow it.
  const std::string damaged = Header(3) + RecordBytes(*MakeEntry(1, 1, "One")) + "@torn";
  testsupport::WriteFile(path, damaged);
  struct stat original {};
  ASSERT_EQ(stat(path.c_str(), &original), 0);
  UMidiEntryCollection catalogue;
  ASSERT_TRUE(catalogue.Open(path));
  EXPECT_TRUE(catalogue.Repaired());
  EXPECT_FALSE(catalogue.ReadOnly());
  // The damaged bytes are kept, byte for byte, as path.bad.
  EXPECT_EQ(catalogue.DamagedCopy(), path + ".bad");
  EXPECT_EQ(testsupport::ReadFile(path + ".bad"), damaged);
  struct stat repaired {};
  ASSERT_EQ(stat(path.c_str(), &repaired), 0);
  // A new inode means a new file took the path, rather than the damaged one being written over.
  EXPECT_NE(repaired.st_ino, original.st_ino) << "the damaged file was written over";
  EXPECT_FALSE(FileExists(dir.file("jukebox.001_TMP")));
  // The collection works on the new file: it is locked and takes new songs.
  UMidiEntryCollection second;
  // The rebuilt file is locked just as a newly opened one would be.
  EXPECT_THROW(second.Open(path), EFOpenError);
  AddSongs(catalogue, {"Two"}, 2);
  // The new song follows One, and the count becomes 2.
  EXPECT_EQ(testsupport::ReadFile(path), Header(2) + RecordBytes(*MakeEntry(1, 1, "One")) +
                                             RecordBytes(*catalogue.Item(1)->Entry));
}

TEST_F(Catalogue, ADamagedCatalogueThatCannotBeRepairedIsOnlyRead) {
  const std::string damaged = Header(3) + RecordBytes(*MakeEntry(1, 1, "One")) + "@torn";
  struct Case {
    const char* name;
    void (*block)(const std::string& path);
    bool keptAside;
  } cases[] = {
      {"no copy can be kept aside",
       [](const std::string& path) {
         // With .bad and .bad.1 through .bad.999 all taken, there is no free name for a copy.
         testsupport::WriteFile(path + ".bad", "");
         for (int n = 1; n <= 999; ++n) testsupport::WriteFile(path + ".bad." + std::to_string(n), "");
       },
       false},
      {"the new file cannot be made", [](const std::string& path) { CreateDir(ChangeFileExt(path, ".001_TMP")); },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir caseDir;
    const std::string file = caseDir.file("jukebox.dat");
    testsupport::WriteFile(file, damaged);
    c.block(file);
    UMidiEntryCollection catalogue;
    // Open still succeeds, but only for reading.
    ASSERT_TRUE(catalogue.Open(file));
    EXPECT_TRUE(catalogue.ReadOnly());
    EXPECT_FALSE(catalogue.Repaired());
    // DamagedCopy is empty only when no copy could be kept.
    EXPECT_EQ(catalogue.DamagedCopy().empty(), !c.keptAside);
    EXPECT_NE(catalogue.LastError().find("\"" + file + "\" is damaged"), std::string::npos) << catalogue.LastError();
    EXPECT_EQ(Titles(catalogue), std::vector<std::string>{"One"});

    auto entry = MakeEntry(5, 5, "Five");
    // Every write is refused: adding, rewriting and saving. The caller keeps the entry, and the
    // file stays as it was.
    EXPECT_FALSE(catalogue.AddIfNew(entry));
    EXPECT_TRUE(entry) << "the caller keeps the song";
    EXPECT_EQ(catalogue.Count(), 1);
    catalogue.Item(0)->Entry->Rating = 3;
    EXPECT_FALSE(catalogue.Rewrite(*catalogue.Item(0)));
    EXPECT_FALSE(catalogue.Save());
    EXPECT_NE(catalogue.LastError().find("only read"), std::string::npos) << catalogue.LastError();
    EXPECT_EQ(testsupport::ReadFile(file), damaged);
  }
}

namespace {

// Files of this process cannot grow past `bytes` while it lives, as on a full disk.
class FileSizeLimit {
 public:
  // Lowers only the soft limit, the cur value; the hard limit stays as it was. SIGXFSZ is ignored
  // so that a write past the limit fails with an error instead of ending the process.
  explicit FileSizeLimit(int64_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
    rlimit limit = saved_;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Restores the saved limit and the earlier signal handler.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_{};
  sighandler_t oldHandler_;
};

}  // namespace

TEST_F(Catalogue, ASongTheDiskCannotTakeIsNotAdded) {
  UMidiEntryCollection catalogue;
  ASSERT_TRUE(catalogue.Open(path));
  AddSongs(catalogue, {"One"});
  const std::string before = testsupport::ReadFile(path);
  {
    // Allows only 100 bytes past the current end, fewer than a whole record, so the append fails
    // part-way.
    FileSizeLimit full(static_cast<int64_t>(before.size()) + 100);
    auto entry = MakeEntry(200, 200, "Two");
    EXPECT_FALSE(catalogue.AddIfNew(entry));
    EXPECT_TRUE(entry) << "the caller keeps the song";
    EXPECT_EQ(catalogue.Find(200, 200), nullptr);
    EXPECT_EQ(catalogue.Count(), 1);
    // The error names the song that could not be added.
    EXPECT_NE(catalogue.LastError().find("Two"), std::string::npos) << catalogue.LastError();
    // Add fails the same way and returns false.
    EXPECT_FALSE(catalogue.Add(std::make_unique<TMidiMemoryEntry>(201, 201, MakeEntry(201, 201, "Three"))));
    EXPECT_EQ(catalogue.Count(), 1);
    catalogue.Item(0)->Entry->Locations.push_back("/somewhere/else.mid");  // grown: must go to the end
    // The grown record has to go to the end, past the limit, so Rewrite fails.
    EXPECT_FALSE(catalogue.Rewrite(*catalogue.Item(0)));
  }
  // Whatever the failed writes attempted, the file reads back exactly as before.
  EXPECT_EQ(testsupport::ReadFile(path), before);

  // A new catalogue whose header cannot be written is refused, not left to lose its songs.
  const std::string fresh = dir.file("new.dat");
  {
    FileSizeLimit full(0);
    UMidiEntryCollection other;
    // With a limit of 0, not even the header fits, so Open throws instead of returning false.
    EXPECT_THROW(other.Open(fresh), EFCreateError);
  }
  // The failed Open leaves an empty file behind.
  EXPECT_EQ(FileSizeByName(fresh), 0);
  UMidiEntryCollection other;
  // An empty file opens as a new catalogue, and its header is written this time.
  ASSERT_TRUE(other.Open(fresh));
  EXPECT_EQ(testsupport::ReadFile(fresh), Header(0));
}

TEST(SongImport, ABatchIsAppendedInOneWriteAndCounted) {
  testsupport::TempDir dir;
  const std::string path = dir.file("jukebox.dat");
  UMidiEntryCollection catalogue;
  ASSERT_TRUE(catalogue.Open(path));
  auto first = MakeEntry(100, 1, "Before");
  ASSERT_TRUE(catalogue.AddIfNew(first));

  std::vector<std::unique_ptr<TMidiMemoryEntry>> batch;
  // These three are built with a size and a key and are pending, so they are appended.
  for (int i = 0; i < 3; ++i) batch.push_back(std::make_unique<TMidiMemoryEntry>(200 + i, 2, MakeEntry(200 + i, 2, "Song " + std::to_string(i))));
  auto broken = std::make_unique<TMidiMemoryEntry>(300, 3, MakeEntry(300, 3, "Broken"));
  broken->Failed = true;
  batch.push_back(std::move(broken));
  auto onlyInMemory = std::make_unique<TMidiMemoryEntry>();  // not pending: nothing to write
  onlyInMemory->FileSize = 400;
  onlyInMemory->Entry = MakeEntry(400, 4, "Indexed");
  batch.push_back(std::move(onlyInMemory));
  int appends = 0;
  // The lambda captures nothing; it reaches the local count through a static pointer set just
  // before.
  static int* counter = nullptr;
  counter = &appends;
  SetCatalogueStepHook([](const char* step) { if (std::strcmp(step, "append") == 0) ++*counter; });
  catalogue.AddAll(std::move(batch));
  SetCatalogueStepHook(nullptr);
  // The whole batch needs a single append step.
  EXPECT_EQ(appends, 1);

  // Six items: Before, the three songs, Broken and Indexed.
  ASSERT_EQ(catalogue.Count(), 6);
  // The header is taken from the file itself, because its count has changed.
  std::string expected = testsupport::ReadFile(path).substr(0, static_cast<size_t>(kCatalogueHeaderSize)) +
                         RecordBytes(*catalogue.Item(0)->Entry);
  for (int i = 1; i <= 3; ++i) {
    const TMidiMemoryEntry& item = *catalogue.Item(i);
    EXPECT_EQ(item.RecordOffset, static_cast<int64_t>(expected.size()));
    EXPECT_EQ(item.RecordSize, static_cast<int64_t>(RecordBytes(*item.Entry).size()));
    EXPECT_FALSE(item.Pending);
    expected += RecordBytes(*item.Entry);
  }
  const std::string file = testsupport::ReadFile(path);
  EXPECT_EQ(file, expected);
  int32_t count = 0;
  std::memcpy(&count, file.data() + kCatalogueCountOffset, 4);
  // Before plus the three pending songs make 4; the failed item and the one not pending are not
  // counted.
  EXPECT_EQ(count, 4);
  EXPECT_EQ(catalogue.Item(4)->RecordOffset, -1);  // the failed one is never written
  EXPECT_EQ(catalogue.Find(202, 2), catalogue.Item(3));
  // The search matches the item's own size and key, here 400 and 0, not the key 4 its entry was
  // made with.
  EXPECT_EQ(catalogue.Find(400, 0), catalogue.Item(5));

  // Each record lies where the index says: a change rewrites it in place.
  catalogue.Item(2)->Entry->Rating = 4;
  ASSERT_TRUE(catalogue.Item(2)->Rewrite(*catalogue.GetStream()));
  // The size is unchanged, so the record was rewritten at its indexed offset.
  EXPECT_EQ(testsupport::ReadFile(path).size(), file.size());
  UMidiEntryCollection reopened;
  catalogue.GetStream()->SetPosition(0);
  // LoadIndex reads the same stream from its start and finds 4 records.
  ASSERT_EQ(reopened.LoadIndex(*catalogue.GetStream()), 4);
  ASSERT_EQ(reopened.Count(), 4);
  EXPECT_EQ(reopened.Item(2)->Entry->Rating, 4);
  // Only written records come back, so the last one is Song 2.
  EXPECT_EQ(reopened.Item(3)->Entry->Title, "Song 2");
}
