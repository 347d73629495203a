// The song lists: the PLAY LIST's modes with their thresholds, orders and
// cuts, the custom lists, paging, the totals, the filter and its quiet time,
// held page buttons, and the stars.
#include <gtest/gtest.h>

#include <map>

#include "platform/core/SysUtils.h"
#include "platform/ui/PaintBox.h"
#include "tests/jukebox/JukeboxFixture.h"
#include "tests/jukebox/ScreenPictures.h"

namespace {

using jukebox_test::Numbered;
using jukebox_test::Song;

class SongListsTest : public JukeboxFixture {
 protected:
  void SwitchToMode(TPlayListMode mode) {
    ASSERT_EQ(frmMain->SongLists().Panel(), 0);
    while (frmMain->SongLists().Mode() != mode) frmMain->btnSwitchClick(frmMain->btnSwitch);
  }
};

TEST_F(SongListsTest, EachModeListsItsSongsInItsOrderUpToItsCut) {
  std::vector<Song> songs = {
      {"Unlisted", "Zed", "", 0, 4, 0, 999},   {"Listed", "Abe", "", 3, 5, 1, 1000},
      {"Played", "Moe", "", -1, 9, 5, 3000},   {"Rated", "Bob", "", 2, 0, 2, 0},
  };
  // 25 often played songs: the greatest hits keep the first 20 by play count.
  for (int i = 0; i < 25; ++i) songs.push_back({Format("Hit %02d", i), "Hits", "", 1, 100 - i});
  // 55 high scores: the best scores keep the first 50.
  for (int i = 0; i < 55; ++i) songs.push_back({Format("Score %02d", i), "Scores", "", 5, 0, 0, 90000 - i});
  StartWith(songs);

  auto titles = [&] { return ShownTitles(); };
  // All hits: every song, by artist.
  EXPECT_EQ(frmMain->SongLists().Shown().size(), songs.size());
  EXPECT_EQ(titles().front(), "Listed");  // artist "Abe"
  EXPECT_EQ(frmMain->pnlMultiple->Caption(), "All hits");

  SwitchToMode(TPlayListMode::RemainingHits);  // in no custom list
  EXPECT_EQ(titles(), (std::vector<std::string>{"Played", "Unlisted"}));
  EXPECT_EQ(frmMain->pnlMultiple->Caption(), "Remaining hits");

  SwitchToMode(TPlayListMode::GreatestHits);  // at least 5 plays, most first, 20 at most
  ASSERT_EQ(titles().size(), 20u);
  EXPECT_EQ(titles()[0], "Hit 00");
  EXPECT_EQ(titles()[19], "Hit 19");
  EXPECT_EQ(frmMain->pnlMultiple->Caption(), "Greatest hits");

  SwitchToMode(TPlayListMode::BestScore);  // best score at least 1000, best first, 50 at most
  ASSERT_EQ(titles().size(), 50u);
  EXPECT_EQ(titles()[0], "Score 00");
  EXPECT_EQ(titles()[49], "Score 49");
  EXPECT_TRUE(frmMain->pbxScore->Visible());
  // The rows narrow and the next-page arrow moves with them, 3 pixels right
  // of them and 3 left of the score box.
  EXPECT_EQ(frmMain->pbxItem[0]->Width(), 264);
  EXPECT_EQ(frmMain->btnNavNext->Left(), 291 + 264 + 3);
  EXPECT_EQ(frmMain->btnNavNext->Left() + frmMain->btnNavNext->Width() + 3, frmMain->pbxScore->Left());

  SwitchToMode(TPlayListMode::BestRatings);  // rated, most stars first
  EXPECT_EQ(titles(), (std::vector<std::string>{"Played", "Rated", "Listed"}));
  EXPECT_FALSE(frmMain->pbxScore->Visible());
  EXPECT_EQ(frmMain->pbxItem[0]->Width(), 458);
  EXPECT_EQ(frmMain->btnNavNext->Left(), 752);

  frmMain->btnSwitchClick(frmMain->btnSwitch);  // round to the start
  EXPECT_EQ(frmMain->SongLists().Mode(), TPlayListMode::AllHits);

  frmMain->pnlMultipleClick(frmMain->pnlCustom[2]);
  EXPECT_EQ(frmMain->SongLists().Panel(), 3);
  EXPECT_EQ(titles(), (std::vector<std::string>{"Listed"}));
  // The switch on a custom list goes back to the PLAY LIST in its mode.
  frmMain->btnSwitchClick(frmMain->btnSwitch);
  EXPECT_EQ(frmMain->SongLists().Panel(), 0);
  EXPECT_EQ(frmMain->SongLists().Mode(), TPlayListMode::AllHits);
}

TEST_F(SongListsTest, TheRankedModesTakeSongsFromTheirThresholdOn) {
  // Greatest hits from 5 plays on, best score from 1000 points on.
  StartWith({{"Five plays", "A", "", 0, 5}, {"Four plays", "B", "", 0, 4},
             {"At 1000", "C", "", 0, 0, 0, 1000}, {"At 999", "D", "", 0, 0, 0, 999}});
  SwitchToMode(TPlayListMode::GreatestHits);
  EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"Five plays"}));
  SwitchToMode(TPlayListMode::BestScore);
  EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"At 1000"}));
}

TEST_F(SongListsTest, ArtistsThatDifferInCaseOnlyAreOrderedByCaseBeforeTheirTitles) {
  StartWith({{"Alpha", "ABBA"}, {"Zeta", "abba"}, {"b", "Same"}, {"A", "Same"}, {"Mid", "Bee"}});
  // Letters first without regard to case, lower case before upper case only
  // where the texts differ in case alone, and the title after the artist.
  EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"Zeta", "Alpha", "Mid", "A", "b"}));
}

TEST_F(SongListsTest, PagesOfSixRowsWithTheirCounters) {
  StartWith(Numbered(13));
  EXPECT_EQ(frmMain->SongLists().PageCount(), 3);
  EXPECT_EQ(frmMain->lblPages->Caption(), "1 / 3");
  EXPECT_EQ(frmMain->lblTotal->Caption(), "13 / 13");
  EXPECT_FALSE(frmMain->btnNavPrev->Enabled());
  EXPECT_TRUE(frmMain->btnNavNext->Enabled());
  frmMain->btnNavPrevClick(frmMain->btnNavNext);
  frmMain->btnNavPrevClick(frmMain->btnNavNext);
  EXPECT_EQ(frmMain->lblPages->Caption(), "3 / 3");
  EXPECT_TRUE(frmMain->btnNavPrev->Enabled());
  EXPECT_FALSE(frmMain->btnNavNext->Enabled());
  EXPECT_TRUE(frmMain->pbxItem[0]->Visible());
  for (int r = 1; r < kRows; ++r) EXPECT_FALSE(frmMain->pbxItem[r]->Visible()) << r;
  EXPECT_EQ(frmMain->SongLists().EntryOfRow(0)->Entry->Title, "Song 12");
  frmMain->btnNavPrevClick(frmMain->btnNavNext);  // nothing past the last page
  EXPECT_EQ(frmMain->SongLists().Page(), 2);
}

TEST_F(SongListsTest, AnEmptyCatalogueShowsNoRowsAndNoPages) {
  StartWith({});
  EXPECT_EQ(frmMain->lblPages->Caption(), "0 / 0");
  EXPECT_EQ(frmMain->lblTotal->Caption(), "0 / 0");
  EXPECT_FALSE(frmMain->btnNavPrev->Enabled());
  EXPECT_FALSE(frmMain->btnNavNext->Enabled());
  for (TPaintBox* row : frmMain->pbxItem) EXPECT_FALSE(row->Visible());
  // Play is enabled with the others once the start is over; without a song it does nothing.
  EXPECT_TRUE(frmMain->btnPlay->Enabled());
  frmMain->btnPlayClick(frmMain->btnPlay);
  EXPECT_EQ(frmMain->SongLists().Selected(), nullptr);
}

TEST_F(SongListsTest, HoldingNextStepsAPageEveryTickAfterHalfASecond) {
  StartWith(Numbered(60));  // ten pages
  ASSERT_TRUE(frmMain->btnNavNext->Enabled());
  InjectMouseMove(OnMain(752 + 10, 288 + 27));
  InjectMouseMove(OnMain(752 + 11, 288 + 28));
  Pump();
  InjectMouseButton(TPointerButton::Left, true, OnMain(752 + 11, 288 + 28));
  Pump();
  RunFor(450);
  EXPECT_EQ(frmMain->SongLists().Page(), 0);
  RunFor(100);  // past 499 ms: the first step
  EXPECT_EQ(frmMain->SongLists().Page(), 1);
  RunFor(300);
  EXPECT_EQ(frmMain->SongLists().Page(), 4);
  InjectMouseButton(TPointerButton::Left, false, OnMain(752 + 11, 288 + 28));
  Pump();
  const int released = frmMain->SongLists().Page();
  RunFor(500);
  EXPECT_EQ(frmMain->SongLists().Page(), released);
}

TEST_F(SongListsTest, TheFilterAppliesOnceTheTypingHasStoppedForItsQuietTime) {
  StartWith({{"Yellow Sub", "Beat"}, {"Blue Moon", "Crooner"}, {"Other", "Band", "yellow_file.mid"}});
  frmMain->edtFilter->SetFocus();
  InjectText("yel");
  Pump();
  EXPECT_FALSE(frmMain->btnImport->Enabled());
  EXPECT_FALSE(frmMain->btnSettings->Enabled());
  RunFor(300);
  EXPECT_EQ(frmMain->edtFilter->Color(), frmMain->State().filterColorOn);
  RunFor(1000);
  EXPECT_EQ(frmMain->SongLists().Shown().size(), 3u);  // still in the quiet time
  RunFor(400);
  EXPECT_EQ(frmMain->SongLists().Filter(), "YEL");
  // Title and file name match, without regard to case.
  EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"Other", "Yellow Sub"}));
  EXPECT_EQ(frmMain->lblTotal->Caption(), "2 / 3");
  EXPECT_TRUE(frmMain->btnImport->Enabled());
  EXPECT_EQ(frmMain->edtFilter->Color(), frmMain->State().filterColorOff);

  // Typed and taken back within the quiet time: the lists stay, the buttons come back.
  InjectText("x");
  Pump();
  InjectKeyPress(VK_BACK);
  Pump();
  RunFor(2000);
  EXPECT_EQ(frmMain->SongLists().Filter(), "YEL");
  EXPECT_EQ(frmMain->SongLists().Shown().size(), 2u);
  EXPECT_TRUE(frmMain->btnImport->Enabled());
  EXPECT_TRUE(frmMain->btnSettings->Enabled());
}

TEST_F(SongListsTest, AStarPressSetsTheRatingFromItsPlaceAndWritesIt) {
  StartWith({{"First", "A"}, {"Second", "B"}, {"Third", "C"}});
  // The star area is 162 .. 70 pixels left of the row's right edge.
  const int left = 458 - 162, right = 458 - 70;
  struct Case {
    int row, x, stars;
  } cases[] = {{0, right - 1, 5}, {1, left, 0}, {2, left + 2 * 15 - 7, 2}};
  for (const Case& c : cases) {
    InjectClick(OnRow(c.row, c.x, 20));
    Pump();
    EXPECT_EQ(frmMain->SongLists().EntryOfRow(c.row)->Entry->Rating, c.stars) << c.row;
  }
  // Below the stars nothing is set.
  InjectClick(OnRow(1, left + 40, 40));
  Pump();
  EXPECT_EQ(frmMain->SongLists().EntryOfRow(1)->Entry->Rating, 0);
  // The record went to the file at once: read it while the window still
  // holds the catalogue would fail, so end the program without its save.
  FreeWithoutClosing();
  const std::vector<TMidiEntry> stored = ReadCatalogue();
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[0].Rating, 5);
  EXPECT_EQ(stored[2].Rating, 2);
}

TEST_F(SongListsTest, InTheBestScoreViewStarsAreNeitherShownNorSet) {
  StartWith({{"Scored", "A", "", 0, 0, 0, 5000}});
  SwitchToMode(TPlayListMode::BestScore);
  InjectClick(OnRow(0, 290 - 100, 20));  // where stars would be on a wide row
  Pump();
  EXPECT_EQ(frmMain->SongLists().EntryOfRow(0)->Entry->Rating, 0);
  EXPECT_EQ(frmMain->SongLists().Selected(), frmMain->SongLists().EntryOfRow(0));
}

// Titles the catalogue holds in Latin-1, in CP1252 and in UTF-8, side by
// side in the rows: under the Western default the same words look the same.
TEST_F(SongListsTest, TitlesInLatin1Cp1252OrUtf8LookAlikeInTheRows) {
  const std::string latin1 = "Fr\xE8re Jacques", utf8 = "Fr\xC3\xA8re Jacques";
  const std::string cp1252 = "\x93" "Fr\xE8re\x94 \x80";
  const std::string quotesUtf8 = "\xE2\x80\x9C" "Fr\xC3\xA8re\xE2\x80\x9D \xE2\x82\xAC";
  StartWith({{latin1, "Someone"}, {utf8, "Someone"}, {cp1252, "Someone"}, {quotesUtf8, "Someone"}});
  ASSERT_GE(frmMain->SongLists().Shown().size(), 4u);
  // The title line of each row: from the text's left to well before the
  // length, over the title's height.
  std::map<std::string, std::vector<TColor>> titleLines;
  for (int row = 0; row < 4; ++row) {
    std::unique_ptr<TBitmap> shown = screenpictures::Shown(frmMain->pbxItem[row]);
    std::vector<TColor>& line = titleLines[frmMain->SongLists().EntryOfRow(row)->Entry->Title];
    for (int y = 10; y < 34; ++y)
      for (int x = 56; x < 240; ++x) line.push_back(shown->Canvas()->Pixel(x, y));
  }
  ASSERT_EQ(titleLines.size(), 4u);
  const bool selectedApart = frmMain->SongLists().IsSelectedRow(0) || frmMain->SongLists().IsSelectedRow(1) || frmMain->SongLists().IsSelectedRow(2) ||
                             frmMain->SongLists().IsSelectedRow(3);
  ASSERT_FALSE(selectedApart) << "every row drawn alike but for its texts";
  EXPECT_TRUE(titleLines[latin1] == titleLines[utf8]) << "Fr\u00E8re looks the same from both";
  EXPECT_TRUE(titleLines[cp1252] == titleLines[quotesUtf8]) << "the quotes and the euro sign too";
  EXPECT_FALSE(titleLines[latin1] == titleLines[cp1252]) << "the lines differ where the titles do";
}

}  // namespace
