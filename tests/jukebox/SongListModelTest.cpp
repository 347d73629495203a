// The song lists without a window: which songs each list panel and PLAY
// LIST mode takes and in which order, the cuts of the ranked modes, the
// filter, pages of six rows, the selection and songs leaving the lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/catalogue/EntryCollection.h"
#include "jukebox/JukeBoxConfig.h"
#include "jukebox/Paging.h"
#include "jukebox/SongListModel.h"
#include "platform/core/SysUtils.h"
#include "tests/jukebox/JukeboxFixture.h"

namespace {

using jukebox_test::Numbered;
using jukebox_test::Song;

// A catalogue held in memory (no file), in the order the songs are given.
class SongListModelTest : public ::testing::Test {
 protected:
  void Fill(const std::vector<Song>& songs) {
    int32_t size = 1000;
    for (const Song& s : songs) ASSERT_TRUE(catalogue_.Add(jukebox_test::SongRecord(s, ++size)));
  }
  // Chooses the panel and mode, builds the list and applies the filter.
  void Show(int panel, TPlayListMode mode = TPlayListMode::AllHits) {
    lists_.SetPanel(panel);
    lists_.SetMode(mode);
    lists_.Rebuild(catalogue_, thresholds_);
    lists_.ApplyFilter();
  }
  static std::vector<std::string> Titles(const std::vector<TMidiMemoryEntry*>& list) {
    std::vector<std::string> titles;
    for (const TMidiMemoryEntry* item : list) titles.push_back(item->Entry->Title);
    return titles;
  }
  std::vector<std::string> Shown() const { return Titles(lists_.Shown()); }
  std::vector<std::string> PageTitles() const {
    std::vector<std::string> titles;
    for (int row = 0; row < lists_.RowsOnPage(); ++row) titles.push_back(lists_.EntryOfRow(row)->Entry->Title);
    return titles;
  }
  TMidiMemoryEntry* SongTitled(const std::string& title) const {
    for (int32_t i = 0; i < catalogue_.Count(); ++i)
      if (catalogue_.Item(i)->Entry->Title == title) return catalogue_.Item(i);
    return nullptr;
  }

  UMidiEntryCollection catalogue_;
  CJukeBoxConfig thresholds_;
  TSongListModel lists_;
};

using TitleList = std::vector<std::string>;

TEST_F(SongListModelTest, EachPanelAndModeTakesItsSongsInItsOrder) {
  Fill({
      {"Zulu", "Zed", "", 0, 4, 0, 999},    // plays and score one short of the ranked modes
      {"Alpha", "Abe", "", 3, 5, 1, 1000},  // just enough for each ranked mode, in list 3
      {"Mike", "Moe", "", -1, 9, 5, 3000},  // a negative category is no list
      {"Bravo", "Bob", "", 2, 0, 2, 0},
  });
  struct Case {
    int panel;
    TPlayListMode mode;
    TitleList expected;
  } cases[] = {
      {0, TPlayListMode::AllHits, {"Alpha", "Bravo", "Mike", "Zulu"}},   // by artist
      {0, TPlayListMode::RemainingHits, {"Mike", "Zulu"}},                // in no list, by artist
      {0, TPlayListMode::GreatestHits, {"Mike", "Alpha"}},                // 5 plays or more, most first
      {0, TPlayListMode::BestScore, {"Mike", "Alpha"}},                   // 1000 points or more, best first
      {0, TPlayListMode::BestRatings, {"Mike", "Bravo", "Alpha"}},        // a star or more, most first
      {1, TPlayListMode::AllHits, {}},
      {2, TPlayListMode::AllHits, {"Bravo"}},
      {3, TPlayListMode::BestScore, {"Alpha"}},  // a custom list ignores the PLAY LIST's mode
      {3, TPlayListMode::GreatestHits, {"Alpha"}},
  };
  for (const Case& c : cases) {
    Show(c.panel, c.mode);
    EXPECT_EQ(Titles(lists_.Base()), c.expected) << c.panel << " " << int(c.mode);
    EXPECT_EQ(Shown(), c.expected) << c.panel << " " << int(c.mode);
  }
}

TEST_F(SongListModelTest, TheRankedModesKeepOnlyTheBest) {
  std::vector<Song> songs;
  // Listed by artist in the other modes; the ranked modes order by their number.
  for (int i = 0; i < 25; ++i) songs.push_back({Format("Hit %02d", i), Format("H%02d", 24 - i), "", 1, 100 + i});
  for (int i = 0; i < 55; ++i) songs.push_back({Format("Score %02d", i), Format("S%02d", 54 - i), "", 5, 0, 0, 5000 + i});
  Fill(songs);
  struct Case {
    TPlayListMode mode;
    size_t count;
    const char *first, *last;
  } cases[] = {
      {TPlayListMode::GreatestHits, 20, "Hit 24", "Hit 05"},
      {TPlayListMode::BestScore, 50, "Score 54", "Score 05"},
      {TPlayListMode::AllHits, 80, "Hit 24", "Score 00"},
  };
  for (const Case& c : cases) {
    Show(kPlayListPanel, c.mode);
    ASSERT_EQ(lists_.Base().size(), c.count) << int(c.mode);
    EXPECT_EQ(Titles(lists_.Base()).front(), c.first) << int(c.mode);
    EXPECT_EQ(Titles(lists_.Base()).back(), c.last) << int(c.mode);
  }
}

TEST_F(SongListModelTest, TheSwitchStepsThroughTheFiveModesAndRoundAgain) {
  const TPlayListMode order[] = {TPlayListMode::AllHits, TPlayListMode::RemainingHits, TPlayListMode::GreatestHits,
                                 TPlayListMode::BestScore, TPlayListMode::BestRatings, TPlayListMode::AllHits};
  for (size_t i = 0; i + 1 < std::size(order); ++i) EXPECT_EQ(NextPlayListMode(order[i]), order[i + 1]) << i;
}

TEST_F(SongListModelTest, TheViewsFollowThePanelAndTheMode) {
  struct Case {
    int panel;
    TPlayListMode mode;
    bool bestScore, greatestHits, byCategory;
  } cases[] = {
      {0, TPlayListMode::AllHits, false, false, false},
      {0, TPlayListMode::RemainingHits, false, false, true},
      {0, TPlayListMode::GreatestHits, false, true, false},
      {0, TPlayListMode::BestScore, true, false, false},
      {0, TPlayListMode::BestRatings, false, false, false},
      {1, TPlayListMode::BestScore, false, false, true},
      {5, TPlayListMode::GreatestHits, false, false, true},
  };
  for (const Case& c : cases) {
    lists_.SetPanel(c.panel);
    lists_.SetMode(c.mode);
    EXPECT_EQ(lists_.BestScoreView(), c.bestScore) << c.panel << " " << int(c.mode);
    EXPECT_EQ(lists_.GreatestHitsView(), c.greatestHits) << c.panel << " " << int(c.mode);
    EXPECT_EQ(lists_.ListsByCategory(), c.byCategory) << c.panel << " " << int(c.mode);
  }
  // The view another panel would give, with the mode kept.
  lists_.SetMode(TPlayListMode::BestScore);
  EXPECT_TRUE(lists_.IsBestScoreView(kPlayListPanel));
  EXPECT_FALSE(lists_.IsBestScoreView(2));
}

TEST_F(SongListModelTest, PagesOfSixRows) {
  struct Case {
    int songs, pages, rowsOnLastPage;
  } cases[] = {{0, 0, 0}, {1, 1, 1}, {6, 1, 6}, {7, 2, 1}, {12, 2, 6}, {13, 3, 1}};
  for (const Case& c : cases) {
    catalogue_.ClearEntries();
    Fill(Numbered(c.songs));
    Show(kPlayListPanel);
    EXPECT_EQ(lists_.PageCount(), c.pages) << c.songs;
    EXPECT_EQ(lists_.Page(), 0) << c.songs;
    EXPECT_FALSE(lists_.HasPreviousPage()) << c.songs;
    while (lists_.TurnPage(+1)) {
    }
    EXPECT_EQ(lists_.Page(), std::max(0, c.pages - 1)) << c.songs;
    EXPECT_FALSE(lists_.HasNextPage()) << c.songs;
    EXPECT_EQ(lists_.RowsOnPage(), c.rowsOnLastPage) << c.songs;
    EXPECT_EQ(lists_.EntryOfRow(c.rowsOnLastPage), nullptr) << c.songs;
  }
  // The last of thirteen: song 12 alone on page 3; back one page shows 6 .. 11.
  EXPECT_EQ(PageTitles(), TitleList{"Song 12"});
  EXPECT_FALSE(lists_.TurnPage(+1));
  EXPECT_TRUE(lists_.TurnPage(-1));
  EXPECT_EQ(PageTitles(), (TitleList{"Song 06", "Song 07", "Song 08", "Song 09", "Song 10", "Song 11"}));
  EXPECT_TRUE(lists_.HasPreviousPage());
  EXPECT_TRUE(lists_.HasNextPage());
  EXPECT_EQ(lists_.EntryOfRow(-1), nullptr);
  EXPECT_EQ(lists_.EntryOfRow(6), nullptr);  // a row past the page is no song of the next one
}

TEST_F(SongListModelTest, TheFilterKeepsMatchingSongsInListOrderFromTheFirstPage) {
  std::vector<Song> songs = Numbered(12);
  songs.push_back({"Yellow Sub", "Beat"});
  songs.push_back({"Other", "Band", "yellow_file.mid"});
  songs.push_back({"Blue", "Mellow Yellow"});
  Fill(songs);
  Show(kPlayListPanel);
  ASSERT_TRUE(lists_.TurnPage(+1));
  lists_.SetFilter("YELLOW");
  lists_.ApplyFilter();
  // By artist: "Band", "Beat", "Mellow Yellow"; file name, title and artist each count.
  EXPECT_EQ(Shown(), (TitleList{"Other", "Yellow Sub", "Blue"}));
  EXPECT_EQ(lists_.Base().size(), 15u);
  EXPECT_EQ(lists_.Page(), 0);
  EXPECT_EQ(lists_.PageCount(), 1);

  lists_.SetFilter("NOWHERE");
  lists_.ApplyFilter();
  EXPECT_TRUE(lists_.Shown().empty());
  EXPECT_EQ(lists_.PageCount(), 0);
  EXPECT_EQ(lists_.RowsOnPage(), 0);

  lists_.SetFilter("");
  lists_.ApplyFilter();
  EXPECT_EQ(lists_.Shown().size(), 15u);
  EXPECT_EQ(lists_.PageCount(), 3);
}

TEST_F(SongListModelTest, TheSelectionIsSeenOnItsOwnPageOnly) {
  Fill(Numbered(8));
  Show(kPlayListPanel);
  TMidiMemoryEntry* song7 = SongTitled("Song 07");
  lists_.Select(song7);
  EXPECT_FALSE(lists_.SelectedOnPage());
  ASSERT_TRUE(lists_.TurnPage(+1));
  EXPECT_TRUE(lists_.SelectedOnPage());
  EXPECT_TRUE(lists_.IsSelectedRow(1));
  EXPECT_FALSE(lists_.IsSelectedRow(0));
  EXPECT_FALSE(lists_.IsSelectedRow(2));  // no song in that row
  // A rebuild keeps the selection, wherever the song now stands.
  Show(kPlayListPanel, TPlayListMode::RemainingHits);
  EXPECT_EQ(lists_.Selected(), song7);
  EXPECT_FALSE(lists_.SelectedOnPage());
}

TEST_F(SongListModelTest, ASongLeavingTheListsTellsWhetherRowsOnViewMove) {
  Fill(Numbered(13));
  Show(kPlayListPanel);
  lists_.TurnPage(+1);  // page 2: songs 6 .. 11
  struct Case {
    const char* title;
    bool onOrBeforePage;
    int pages;
  } cases[] = {
      {"Song 12", false, 2},  // after the page: the rows on view stay
      {"Song 03", true, 2},   // before it: every row moves up one song
      {"Song 11", true, 2},   // the last row of the page
  };
  for (const Case& c : cases) {
    TMidiMemoryEntry* song = SongTitled(c.title);
    lists_.Select(song);
    EXPECT_EQ(lists_.Drop(song), c.onOrBeforePage) << c.title;
    EXPECT_EQ(lists_.PageCount(), c.pages) << c.title;
    EXPECT_EQ(lists_.Selected(), song) << c.title;  // moved to another list, still selected
  }
  EXPECT_EQ(lists_.Base().size(), 10u);
  EXPECT_EQ(PageTitles(), (TitleList{"Song 07", "Song 08", "Song 09", "Song 10"}));

  // Removing songs until the page on view is gone: the last page shows.
  for (const char* title : {"Song 07", "Song 08", "Song 09", "Song 10"}) {
    lists_.Select(SongTitled(title));
    EXPECT_TRUE(lists_.Remove(SongTitled(title))) << title;
    EXPECT_EQ(lists_.Selected(), nullptr) << title;
  }
  EXPECT_EQ(lists_.PageCount(), 1);
  EXPECT_EQ(lists_.Page(), 0);
  EXPECT_EQ(PageTitles(), (TitleList{"Song 00", "Song 01", "Song 02", "Song 04", "Song 05", "Song 06"}));
  // Removing a song that is not selected leaves the selection.
  lists_.Select(SongTitled("Song 00"));
  lists_.Remove(SongTitled("Song 06"));
  EXPECT_EQ(lists_.Selected(), SongTitled("Song 00"));
}

TEST(Paging, PagesAListFills) {
  struct Case {
    size_t count;
    int perPage, pages;
  } cases[] = {{0, 6, 0}, {1, 6, 1}, {6, 6, 1}, {7, 6, 2}, {13, 6, 3}, {8, 8, 1}, {9, 8, 2}, {17, 8, 3}};
  for (const Case& c : cases) EXPECT_EQ(PageCountFor(c.count, c.perPage), c.pages) << c.count << "/" << c.perPage;
}

TEST(Paging, AHeldPageButtonTurnsOnlyOnceHeldPastItsDelay) {
  THeldPageButton button(499);
  EXPECT_EQ(button.StepDue(1000), 0);  // not pressed
  button.Press(+1, 1000);
  EXPECT_EQ(button.StepDue(1000), 0);
  EXPECT_EQ(button.StepDue(1499), 0);
  EXPECT_EQ(button.StepDue(1500), +1);
  EXPECT_EQ(button.StepDue(9000), +1);  // every tick while held
  button.Release();
  EXPECT_EQ(button.StepDue(9000), 0);
  // Pressed just before the tick counter wraps: held time still counts.
  button.Press(-1, 0xFFFFFF00u);
  EXPECT_EQ(button.StepDue(0xFFFFFF00u + 499), 0);
  EXPECT_EQ(button.StepDue(0xFFFFFF00u + 500), -1);
  // A tick count before the press is no hold.
  EXPECT_EQ(button.StepDue(0xFFFFFE00u), 0);
}

}  // namespace
