// The import scan on its own: how found files are keyed and sorted, the
// order records are built in, marks, and what an import hands the catalogue.
#include "jukebox/ImportScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/catalogue/EntryCollection.h"
#include "engine/song/SongKey.h"
#include "platform/core/Files.h"
#include "tests/jukebox/ImportSongs.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

using importtest::PathsOf;

// Two collections are involved. The scan is built with a collection of its own, and SetUp points
// it at catalogue_, the catalogue on disk. Tests can switch or drop that catalogue with
// SetCatalogue.
class ImportScanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The music folder must exist before any song file is written into it.
    fs::create_directories(music_);
    catalogue_.Open(dir_.file("jukebox.dat"));
    scan_.SetCatalogue(&catalogue_);
  }

  // Only the pitch decides a file's bytes, because the title is "Song <pitch>". Parent folders are
  // made so that names like "sub/x.mid" work.
  std::string PutSong(const std::string& name, int pitch) {
    const std::string path = music_ + name;
    fs::create_directories(fs::path(path).parent_path());
    // Equal pitches make equal files, whatever their names.
    testsupport::WriteFile(path, importtest::SongBytes("Song " + std::to_string(pitch), pitch, false));
    return path;
  }

  // Lists the song file in the catalogue at listedAs, as an earlier import would.
  void AddToCatalogue(const std::string& path, const std::string& listedAs) {
    std::unique_ptr<TMidiEntry> entry = CreateEntryFromMidiFile(path, Crc32OfFile(path));
    // The catalogue lists the file at listedAs rather than where it lies, so a test can make a
    // song appear to have moved.
    entry->Locations = {listedAs};
    ASSERT_TRUE(catalogue_.AddIfNew(entry));
  }

  TMidiEntry* CatalogueEntryOf(const std::string& path) {
    // The lookup goes by file size and CRC, so it finds the entry for the file's content whatever
    // its path. It returns nullptr when the content is not in the catalogue.
    return catalogue_.FindEntry(FileSizeOf(path), Crc32OfFile(path));
  }

  void FindAndKey(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) scan_.AddFound(path);
    // KeyNext keys one found file per call and returns an empty optional once none are left.
    while (scan_.KeyNext()) {
    }
  }

  void BuildAll() {
    while (scan_.BuildNext()) {
    }
  }

  // Found, keyed and built: the selection of the new songs.
  void ScanToSelection(const std::vector<std::string>& paths) {
    // The order matters: records are queued only for songs that keying sorted as new, and then all
    // of them are built.
    FindAndKey(paths);
    scan_.QueueRecords();
    BuildAll();
  }

  testsupport::TempDir dir_;
  std::string music_ = dir_.file("music/");
  UMidiEntryCollection catalogue_;
  TImportScan scan_{std::make_unique<UMidiEntryCollection>()};
};

TEST_F(ImportScanTest, EachFoundFileIsSortedAsItIsKeyed) {
  enum class Listed { No, Here, Elsewhere };
  struct Case {
    const char* name;
    int pitch;  // equal pitches are equal files
    Listed listed;
    TFoundFileSort sort;
  };
  // The order of the cases matters. "sub/fresh copy.MIDI" has the same pitch, and so the same
  // bytes, as fresh.mid. It is sorted InCatalogue only because fresh.mid was keyed before it.
  const Case cases[] = {
      {"fresh.mid", 60, Listed::No, TFoundFileSort::NewSong},
      {"here.kar", 61, Listed::Here, TFoundFileSort::InCatalogue},
      {"moved.mid", 62, Listed::Elsewhere, TFoundFileSort::InCatalogue},
      {"sub/fresh copy.MIDI", 60, Listed::No, TFoundFileSort::InCatalogue},  // a copy of a song of this scan
      {"other.mid", 63, Listed::No, TFoundFileSort::NewSong},
      {"gone.mid", 0, Listed::No, TFoundFileSort::Unreadable},  // never written: vanished after the walk
  };
  std::vector<std::string> expectedNew, expectedKnown, expectedUnreadable;
  for (const Case& c : cases) {
    // A pitch of 0 means the file is never written. The path is still reported found, so keying
    // cannot read it.
    const std::string path = c.pitch ? PutSong(c.name, c.pitch) : music_ + c.name;
    if (c.listed == Listed::Here) AddToCatalogue(path, path);
    if (c.listed == Listed::Elsewhere) AddToCatalogue(path, "/elsewhere/" + std::string(c.name));
    // All six files are added before any is keyed, and the second loop expects them keyed in the
    // order they were added.
    scan_.AddFound(path);
    (c.sort == TFoundFileSort::NewSong       ? expectedNew
     : c.sort == TFoundFileSort::InCatalogue ? expectedKnown
                                             : expectedUnreadable)
        .push_back(path);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<TFoundFileSort> sort = scan_.KeyNext();
    ASSERT_TRUE(sort.has_value());
    EXPECT_EQ(*sort, c.sort);
  }
  EXPECT_FALSE(scan_.KeyNext().has_value()) << "nothing left to key";
  EXPECT_TRUE(scan_.Found().empty());
  // Each sorted list keeps the order the files were found in.
  EXPECT_EQ(PathsOf(scan_.NewSongs()), expectedNew);
  EXPECT_EQ(PathsOf(scan_.InCatalogue()), expectedKnown);
  EXPECT_EQ(scan_.Unreadable(), expectedUnreadable);

  // The moved song now also lists where it was found; the one listed here
  // keeps its single path, and a copy of a new song touches no catalogue entry.
  TMidiEntry* moved = CatalogueEntryOf(music_ + "moved.mid");
  ASSERT_NE(moved, nullptr);
  EXPECT_TRUE(moved->HasLocation(music_ + "moved.mid"));
  EXPECT_TRUE(moved->HasLocation("/elsewhere/moved.mid"));
  ASSERT_NE(CatalogueEntryOf(music_ + "here.kar"), nullptr);
  EXPECT_EQ(CatalogueEntryOf(music_ + "here.kar")->Locations.size(), 1u);
  // Keying alone adds nothing to the catalogue. A new song's content gets an entry only through an
  // import.
  EXPECT_EQ(CatalogueEntryOf(music_ + "fresh.mid"), nullptr);

  // Clear empties all three sorted lists.
  scan_.Clear();
  EXPECT_TRUE(scan_.NewSongs().empty());
  EXPECT_TRUE(scan_.InCatalogue().empty());
  EXPECT_TRUE(scan_.Unreadable().empty());
}

TEST_F(ImportScanTest, WithoutACatalogueEverySongIsNewOnce) {
  // With no catalogue the files can be compared only with each other. The copy of a.mid (pitch 60)
  // is still sorted as known, because a.mid was keyed first.
  scan_.SetCatalogue(nullptr);
  const std::string a = PutSong("a.mid", 60);
  const std::string b = PutSong("b.mid", 61);
  const std::string copy = PutSong("a copy.mid", 60);
  FindAndKey({a, b, copy});
  EXPECT_EQ(PathsOf(scan_.NewSongs()), (std::vector<std::string>{a, b}));
  EXPECT_EQ(PathsOf(scan_.InCatalogue()), std::vector<std::string>{copy});
}

TEST_F(ImportScanTest, ASongAskedForIsBuiltBeforeTheQueueAndEachSongOnce) {
  std::vector<std::string> paths;
  for (int i = 0; i < 4; ++i) paths.push_back(PutSong("song" + std::to_string(i) + ".mid", 60 + i));
  FindAndKey(paths);
  scan_.QueueRecords();
  // One record is queued for each of the four new songs.
  EXPECT_EQ(scan_.RecordsLeft(), 4);
  const std::vector<TFoundSong> songs = scan_.NewSongs();
  // AskFirst moves song 2 to the front of the queue. The rest keep their queue order: 0, 1, 3.
  scan_.AskFirst(songs[2]);

  std::vector<std::string> order;
  std::vector<int> left;
  // RecordsLeft drops by one for each build: 4 songs give 3, 2, 1, 0.
  while (const std::optional<TFoundSong> built = scan_.BuildNext()) {
    order.push_back(built->Path);
    left.push_back(scan_.RecordsLeft());
    if (order.size() == 1) scan_.AskFirst(songs[2]);  // asked again once built: not built twice
  }
  EXPECT_EQ(order, (std::vector<std::string>{paths[2], paths[0], paths[1], paths[3]}));
  EXPECT_EQ(left, (std::vector<int>{3, 2, 1, 0}));
  EXPECT_FALSE(scan_.BuildsPending());
  for (const TFoundSong& song : songs) EXPECT_NE(scan_.RecordOf(song), nullptr) << song.Path;
}

TEST_F(ImportScanTest, ASongWithoutARecordFailsAndTakesNoMark) {
  const std::string gone = PutSong("gone.mid", 60);
  const std::string kept = PutSong("kept.mid", 61);
  const std::string broken = music_ + "broken.mid";
  // The file holds only a few bytes of text. Keying still sorts it as a new song, but no record
  // can be built from it.
  testsupport::WriteFile(broken, "MThd but nothing else");
  FindAndKey({gone, kept, broken});
  ASSERT_EQ(scan_.NewSongs().size(), 3u);
  fs::remove(gone);  // after it was keyed, before its record
  scan_.QueueRecords();
  BuildAll();
  for (const TFoundSong& song : scan_.NewSongs()) {
    SCOPED_TRACE(song.Path);
    const bool built = song.Path == kept;
    // After BuildAll every new song has a cache item, and Failed marks those whose record could
    // not be built.
    ASSERT_NE(scan_.CacheItemOf(song), nullptr);
    EXPECT_EQ(scan_.CacheItemOf(song)->Failed, !built);
    EXPECT_EQ(scan_.RecordOf(song) != nullptr, built);
    // ToggleMark reports whether the mark could change. Songs without a record refuse it.
    EXPECT_EQ(scan_.ToggleMark(song), built);
  }
  EXPECT_EQ(scan_.MarkCount(), 1);
  // SetMarks returns the paths whose mark actually changed.
  EXPECT_EQ(scan_.SetMarks(scan_.NewSongs(), true), std::vector<std::string>{}) << "the one built is marked already";
  EXPECT_EQ(scan_.SetMarks(scan_.NewSongs(), false), std::vector<std::string>{kept});
  EXPECT_EQ(scan_.MarkCount(), 0);
}

TEST_F(ImportScanTest, MarksCountAndClear) {
  const std::string a = PutSong("a.mid", 60);
  const std::string b = PutSong("b.mid", 61);
  const std::string c = PutSong("c.mid", 62);
  ScanToSelection({a, b, c});
  const std::vector<TFoundSong> songs = scan_.NewSongs();
  EXPECT_TRUE(scan_.ToggleMark(songs[1]));
  EXPECT_EQ(scan_.MarkCount(), 1);
  // Only a and c change, because b was already marked, and MarkCount becomes 3.
  EXPECT_EQ(scan_.SetMarks(songs, true), (std::vector<std::string>{a, c}));
  EXPECT_EQ(scan_.MarkCount(), 3);
  // ToggleMark returns true here even though the song becomes unmarked: the result tells that the
  // toggle happened, not the new state.
  EXPECT_TRUE(scan_.ToggleMark(songs[0]));
  EXPECT_EQ(scan_.MarkCount(), 2);
  EXPECT_FALSE(scan_.CacheItemOf(songs[0])->Mark);

  scan_.ClearMarks();
  for (const TFoundSong& song : songs) EXPECT_FALSE(scan_.CacheItemOf(song)->Mark) << song.Path;
  // MarkCount is checked only after QueueRecords starts a new selection.
  scan_.QueueRecords();  // a new selection counts from nothing
  EXPECT_EQ(scan_.MarkCount(), 0);
}

TEST_F(ImportScanTest, TheImportTakesTheMarkedSongsOnly) {
  const std::string a = PutSong("alpha.mid", 60);
  const std::string b = PutSong("beta.mid", 61);
  const std::string c = PutSong("gamma.mid", 62);
  ScanToSelection({a, b, c});
  scan_.SetMarks(scan_.NewSongs(), true);
  scan_.ToggleMark(scan_.NewSongs()[1]);  // beta stays out
  // Gamma reached the catalogue meanwhile (another import): taken, not copied.
  AddToCatalogue(c, "/elsewhere/gamma.mid");
  // The count is taken after gamma was added, so the expected growth of one is alpha alone.
  const int before = catalogue_.Count();

  const TImportOutcome outcome = scan_.ImportMarked();
  EXPECT_TRUE(outcome.Refusal.empty());
  EXPECT_EQ(outcome.Taken, (std::unordered_set<std::string>{a, c}));
  // Gamma's content is already listed, so the import counts it as taken but adds no entry and
  // keeps its single location.
  EXPECT_EQ(catalogue_.Count(), before + 1);
  ASSERT_NE(CatalogueEntryOf(a), nullptr);
  EXPECT_EQ(CatalogueEntryOf(b), nullptr);
  EXPECT_EQ(CatalogueEntryOf(c)->Locations, std::vector<std::string>{"/elsewhere/gamma.mid"});
  // Taken songs leave the new songs list, and their marks go with them.
  EXPECT_EQ(PathsOf(scan_.NewSongs()), std::vector<std::string>{b});
  EXPECT_EQ(scan_.MarkCount(), 0);
  EXPECT_TRUE(scan_.Imported());
}

TEST_F(ImportScanTest, AnImportedSongListsFirstWhereItWasFound) {
  // The cache keeps the record built where the song was first found.
  const std::string before = PutSong("old/alpha.mid", 60);
  ScanToSelection({before});
  scan_.Clear();
  const std::string now = music_ + "new/alpha.mid";
  fs::create_directories(music_ + "new");
  fs::rename(before, now);
  // The second scan finds the same bytes at the new path.
  ScanToSelection({now});
  scan_.SetMarks(scan_.NewSongs(), true);
  scan_.ImportMarked();
  TMidiEntry* entry = CatalogueEntryOf(now);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(GetEntryLocation(*entry, 0), now) << "played from where it is";
}

TEST_F(ImportScanTest, ARefusedImportKeepsTheSongsNewAndMarked) {
  // A damaged catalogue that can be neither kept aside nor replaced is only read.
  UMidiEntryCollection refusing;
  const std::string file = dir_.file("refusing.dat");
  testsupport::WriteFile(file, "not a song catalogue");
  // With a directory standing at the file's .001_TMP name, Open still succeeds but leaves the
  // catalogue read-only, as the next assert requires.
  fs::create_directory(ChangeFileExt(file, ".001_TMP"));
  ASSERT_TRUE(refusing.Open(file));
  ASSERT_TRUE(refusing.ReadOnly());

  const std::string a = PutSong("alpha.mid", 60);
  ScanToSelection({a});
  scan_.SetMarks(scan_.NewSongs(), true);
  struct Case {
    const char* what;
    UMidiEntryCollection* catalogue;
    bool toldWhy;
  };
  // Both refusals take nothing and leave the song new, marked and unimported. Only the read-only
  // catalogue gives a reason, which is its LastError text.
  for (const Case& c : {Case{"read-only catalogue", &refusing, true}, Case{"no catalogue", nullptr, false}}) {
    SCOPED_TRACE(c.what);
    scan_.SetCatalogue(c.catalogue);
    const TImportOutcome outcome = scan_.ImportMarked();
    EXPECT_TRUE(outcome.Taken.empty());
    EXPECT_EQ(outcome.Refusal.empty(), !c.toldWhy);
    if (c.toldWhy) {
      EXPECT_EQ(outcome.Refusal, refusing.LastError());
    }
    EXPECT_EQ(PathsOf(scan_.NewSongs()), std::vector<std::string>{a});
    EXPECT_EQ(scan_.MarkCount(), 1);
    EXPECT_FALSE(scan_.Imported());
  }
  // The refused imports wrote nothing into the read-only catalogue.
  EXPECT_EQ(refusing.Count(), 0);

  scan_.SetCatalogue(&catalogue_);
  EXPECT_EQ(scan_.ImportMarked().Taken.size(), 1u);
  EXPECT_TRUE(scan_.Imported());
  // Imported stays true after a later refused import.
  scan_.SetCatalogue(&refusing);
  scan_.ImportMarked();
  EXPECT_TRUE(scan_.Imported()) << "an earlier import still counts";
}

}  // namespace
