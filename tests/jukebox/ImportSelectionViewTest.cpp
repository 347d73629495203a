// The import selection page's view without a window: eight songs a page, the
// slots of the page on view, the text filter and the lyrics-only switch, and
// what an import and a new scan leave shown.
#include "jukebox/ImportSelectionView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/catalogue/EntryCollection.h"
#include "platform/core/SysUtils.h"
#include "tests/jukebox/ImportSongs.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Songs for paging only: a path each, nothing on disk.
std::vector<TFoundSong> Listed(int count) {
  std::vector<TFoundSong> songs;
  for (int i = 0; i < count; ++i) songs.push_back({Format("/music/song%02d.mid", i), 1000 + i, uint32_t(i)});
  return songs;
}

using importtest::PathsOf;

std::vector<std::string> SlotPaths(const TImportSelectionView& view) {
  return PathsOf({view.Slots().begin(), view.Slots().end()});
}

TEST(ImportSelectionViewPages, EightSongsAPage) {
  struct Case {
    int songs;
    int pages;
    int onLastPage;  // songs the last page shows
  };
  const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {8, 1, 8}, {9, 2, 1}, {16, 2, 8}, {17, 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.songs);
    const std::vector<TFoundSong> songs = Listed(c.songs);
    TImportSelectionView view;
    view.Reset(songs);
    EXPECT_EQ(view.PageCount(), c.pages);
    EXPECT_EQ(view.PageIndex(), 0);
    EXPECT_FALSE(view.HasPreviousPage());
    for (int turns = 0; turns < 4; ++turns) view.TurnPage(+1);  // more than the pages there are
    EXPECT_EQ(view.PageIndex(), std::max(0, c.pages - 1)) << "stops at the last page";
    EXPECT_FALSE(view.HasNextPage());
    view.FillSlots();
    std::vector<std::string> expected(8);
    for (int i = 0; i < c.onLastPage; ++i) expected[size_t(i)] = songs[size_t((c.pages - 1) * 8 + i)].Path;
    EXPECT_EQ(SlotPaths(view), expected);
  }
}

TEST(ImportSelectionViewPages, TurningWalksThePagesAndStopsAtEitherEnd) {
  TImportSelectionView view;
  view.Reset(Listed(17));
  EXPECT_FALSE(view.TurnPage(-1)) << "no page before the first";
  ASSERT_TRUE(view.TurnPage(+1));
  EXPECT_EQ(view.PageIndex(), 1);
  EXPECT_TRUE(view.HasPreviousPage());
  EXPECT_TRUE(view.HasNextPage());
  view.FillSlots();
  EXPECT_EQ(view.Slots()[0].Path, "/music/song08.mid");
  EXPECT_EQ(view.Slots()[7].Path, "/music/song15.mid");
  ASSERT_TRUE(view.TurnPage(+1));
  EXPECT_FALSE(view.TurnPage(+1)) << "no page after the third";
  EXPECT_EQ(view.PageIndex(), 2);
  ASSERT_TRUE(view.TurnPage(-1));
  ASSERT_TRUE(view.TurnPage(-1));
  EXPECT_EQ(view.PageIndex(), 0);
}

// The slots are the page as last laid out: they change when the page is laid
// out again, not when the list does.
TEST(ImportSelectionViewPages, SlotsHoldThePageUntilItIsLaidOutAgain) {
  TImportSelectionView view;
  view.Reset(Listed(3));
  view.FillSlots();
  view.Clear();
  EXPECT_TRUE(view.Shown().empty());
  EXPECT_EQ(view.Slots()[2].Path, "/music/song02.mid");
  view.FillSlots();
  EXPECT_EQ(SlotPaths(view), std::vector<std::string>(8)) << "an empty list empties every slot";
  EXPECT_EQ(view.PageCount(), 0);
}

TEST(ImportSelectionViewPages, SongsAnImportTookLeaveAndTheFirstPageShows) {
  TImportSelectionView view;
  const std::vector<TFoundSong> songs = Listed(17);
  view.Reset(songs);
  view.TurnPage(+1);
  view.TurnPage(+1);
  std::unordered_set<std::string> taken;
  for (int i = 0; i < 9; ++i) taken.insert(songs[size_t(i * 2)].Path);  // songs 0, 2, .. 16
  view.DropTaken(taken);
  EXPECT_EQ(view.Shown().size(), 8u);
  EXPECT_EQ(view.Shown()[0].Path, "/music/song01.mid");
  EXPECT_EQ(view.Shown()[7].Path, "/music/song15.mid");
  EXPECT_EQ(view.PageCount(), 1);
  EXPECT_EQ(view.PageIndex(), 0);
}

// Songs found, keyed and built, as the selection page gets them.
class ImportSelectionViewFilter : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(music_); }

  std::string PutSong(const std::string& name, int pitch, bool lyrics = true) {
    const std::string path = music_ + name;
    testsupport::WriteFile(path, importtest::SongBytes(name, pitch, lyrics));
    scan_.AddFound(path);
    return path;
  }
  // Keys every song, builds the records of the first `built` and shows them all.
  void BuildFirst(size_t built) {
    while (scan_.KeyNext()) {
    }
    scan_.QueueRecords();
    for (size_t i = 0; i < built; ++i) ASSERT_TRUE(scan_.BuildNext().has_value());
    view_.Reset(scan_.NewSongs());
  }

  testsupport::TempDir dir_;
  std::string music_ = dir_.file("music/");
  TImportScan scan_{std::make_unique<UMidiEntryCollection>()};
  TImportSelectionView view_;
};

TEST_F(ImportSelectionViewFilter, TextAndSwitchKeepMatchingBuiltSongsInTheOrderFound) {
  const std::string alpha = PutSong("alpha.mid", 60);
  const std::string plain = PutSong("alpha plain.mid", 61, false);
  const std::string beta = PutSong("beta.mid", 62);
  const std::string waiting = PutSong("alpha waiting.mid", 63);  // no record yet
  BuildFirst(3);
  ASSERT_EQ(PathsOf(view_.Shown()), (std::vector<std::string>{alpha, plain, beta, waiting}));

  struct Case {
    const char* text;  // as the page hands it over: trimmed, upper case
    bool lyricsOnly;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"ALPHA", false, {alpha, plain}},  // a song without a record cannot match
      {"ALPHA", true, {alpha}},          // the song without lyrics leaves
      {"", true, {alpha, beta}},
      {"PLAIN", true, {}},
      {"", false, {alpha, plain, beta, waiting}},  // neither: every song, built or not
      {"NOTHING", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.lyricsOnly ? " lyrics only" : ""));
    if (view_.LyricsOnly() != c.lyricsOnly) view_.ToggleLyricsOnly();
    view_.ApplyFilter(scan_, c.text);
    EXPECT_EQ(PathsOf(view_.Shown()), c.shown);
    EXPECT_EQ(view_.AppliedFilter(), c.text);
    EXPECT_EQ(view_.PageCount(), c.shown.empty() ? 0 : 1);
  }
}

TEST_F(ImportSelectionViewFilter, ShownAfreshTheListIsUnfilteredAgain) {
  PutSong("alpha.mid", 60);
  PutSong("plain.mid", 61, false);
  BuildFirst(2);
  view_.ToggleLyricsOnly();
  view_.ApplyFilter(scan_, "ALPHA");
  ASSERT_EQ(view_.Shown().size(), 1u);

  // No text, the switch off.
  view_.Reset(scan_.NewSongs());
  EXPECT_EQ(view_.Shown().size(), 2u);
  EXPECT_FALSE(view_.LyricsOnly());
  EXPECT_EQ(view_.AppliedFilter(), "");
}

}  // namespace
