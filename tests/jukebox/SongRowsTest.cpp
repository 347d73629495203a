// What a song row shows: its texts, and on the screen its background, its
// stars and its pictograms, selected and not; the score box of the
// best-score view.
#include <gtest/gtest.h>

#include "tests/jukebox/JukeboxFixture.h"

namespace {

using jukebox_test::kRowOff;
using jukebox_test::kRowOn;
using jukebox_test::kStarColours;
using jukebox_test::PictoColour;
using jukebox_test::Song;

TEST(SongRowTexts, MissingTextsShowTheFileNameAndTheLengthRunsPastAnHour) {
  struct Case {
    const char* title;
    const char* artist;
    const char* location;
    int lengthMs;
    TSongRowTexts expected;
  } cases[] = {
      {"", "", "/m/My_Best_Song.kar", 61000, {"My Best Song.kar", "", "01:01"}},
      {"", "Someone", "/m/a_b.mid", 59999, {"a b.mid", "Someone", "00:59"}},
      {"Title", "", "/m/x_y.mid", 3725000, {"Title", "x y.mid", "62:05"}},
      {"Title", "Artist", "/m/x.mid", 0, {"Title", "Artist", "00:00"}},
  };
  for (const Case& c : cases) {
    TMidiEntry song;
    song.Title = c.title;
    song.Artist = c.artist;
    song.Locations = {c.location};
    song.Length = c.lengthMs;
    const TSongRowTexts texts = SongRowTextsOf(song);
    EXPECT_EQ(texts.title, c.expected.title) << c.location;
    EXPECT_EQ(texts.artist, c.expected.artist) << c.location;
    EXPECT_EQ(texts.length, c.expected.length) << c.location;
  }
  TMidiEntry cleaned;
  cleaned.Title = "*** Raw ***";
  cleaned.CleanedTitle = "Edited";
  cleaned.Artist = "A";
  EXPECT_EQ(SongRowTextsOf(cleaned).title, "Edited");
}

class SongRowsTest : public JukeboxFixture {
 protected:
  void StartWith(const std::vector<Song>& songs) {
    JukeboxFixture::StartWith(songs);
    InjectMouseMove(OnMain(5, 5));  // away from every star area
    Pump();
  }
  COLORREF RowPixel(int row, int x, int y) {
    TPaintBox* box = frmMain->pbxItem[row];
    return PixelOf(frmMain, box->Left() + x, box->Top() + y);
  }
  // Checks the five stars and the two pictograms of a row.
  void ExpectStarsAndPictos(int row, int lit, bool selected, int lyricImage, int melodyImage) {
    const int shift = selected ? 2 : 0;
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(RowPixel(row, 296 + 15 * i + 7, 12 + 7), ColorToRGB(kStarColours[(i < lit ? 1 : 0) + shift]))
          << "row " << row << " star " << i;
    EXPECT_EQ(RowPixel(row, 411 + 17, 10 + 10), ColorToRGB(PictoColour(lyricImage + shift))) << "lyric " << row;
    EXPECT_EQ(RowPixel(row, 411 + 17, 35 + 10), ColorToRGB(PictoColour(melodyImage + shift))) << "melody " << row;
  }
};

TEST_F(SongRowsTest, StarsAndPictogramsOfPlainAndSelectedRows) {
  Song lyricOnly{"A", "A", "", 0, 0, 2};
  lyricOnly.melody = false;
  Song melodyOnly{"B", "B", "", 0, 0, 5};
  melodyOnly.lyric = false;
  StartWith({lyricOnly, melodyOnly});
  EXPECT_EQ(RowPixel(0, 3, 58), ColorToRGB(kRowOff));
  ExpectStarsAndPictos(0, 2, false, 0, 5);
  ExpectStarsAndPictos(1, 5, false, 4, 1);

  ClickRow(1, 100, 55);
  EXPECT_EQ(RowPixel(1, 3, 58), ColorToRGB(kRowOn));
  ExpectStarsAndPictos(1, 5, true, 4, 1);
  ExpectStarsAndPictos(0, 2, false, 0, 5);

  // Hovering the star area previews, leaving it brings the stored stars back.
  InjectMouseMove(OnRow(0, 296 + 15 * 3 + 8, 20));
  Pump();
  ExpectStarsAndPictos(0, 4, false, 0, 5);
  InjectMouseMove(OnMain(5, 5));
  Pump();
  RunFor(600);  // the star refresh runs every half second
  ExpectStarsAndPictos(0, 2, false, 0, 5);
}

TEST_F(SongRowsTest, TheScoreBoxShowsOnlyWhileTheSelectedSongIsOnThePage) {
  std::vector<Song> songs;
  for (int i = 0; i < 8; ++i) songs.push_back({std::string(1, char('A' + i)), "X", "", 0, 0, 0, 5000 - i});
  StartWith(songs);
  while (frmMain->PlayListMode() != 3) frmMain->btnSwitchClick(frmMain->btnSwitch);
  Pump();
  TPaintBox* box = frmMain->pbxScore;
  auto boxPixel = [&] { return PixelOf(frmMain, box->Left() + 3, box->Top() + 300); };
  EXPECT_EQ(boxPixel(), ColorToRGB(clGray));  // nothing selected
  ClickRow(0, 30, 55);
  EXPECT_EQ(boxPixel(), ColorToRGB(clTeal));
  EXPECT_EQ(RowPixel(0, 3, 58), ColorToRGB(kRowOn));  // the narrow row
  frmMain->btnNavPrevClick(frmMain->btnNavNext);
  Pump();
  EXPECT_EQ(boxPixel(), ColorToRGB(clGray));
}

}  // namespace
