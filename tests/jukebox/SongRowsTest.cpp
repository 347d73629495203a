// What a song row shows: its texts, and on the screen its background, its
// stars and its pictograms, selected and not; the score box of the
// best-score view.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/SysUtils.h"
#include "tests/jukebox/JukeboxFixture.h"
#include "tests/jukebox/ScreenPictures.h"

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

// The narrow rows of the best-score view and the row logo in colours of
// their own, so that a picture tells which one shows.
constexpr TColor kShortOff = TColor(0x004040), kShortOn = TColor(0x404000), kLogo = TColor(0x2060A0);
// The narrow rows' pictures are 290 pixels wide, as the skins draw them, and
// end in 12 columns of a colour of their own; the rows are 264 wide.
constexpr TColor kShortEnd = TColor(0x8040C0);
constexpr int kShortPicture = 290, kShortRow = 264, kShortEndWidth = 12;

std::string ShortRowBmp(TColor fill) {
  TBitmap picture;
  picture.SetPixelFormat(pf24bit);
  picture.SetSize(kShortPicture, 62);
  picture.Canvas()->Brush()->SetColor(fill);
  picture.Canvas()->FillRect(TRect{0, 0, kShortPicture, 62});
  picture.Canvas()->Brush()->SetColor(kShortEnd);
  picture.Canvas()->FillRect(TRect{kShortPicture - kShortEndWidth, 0, kShortPicture, 62});
  picture.Canvas()->SetPixel(0, 61, clFuchsia);
  return skinfixtures::BmpBytes(picture);
}

// What a row is built to show, in the order it is drawn.
struct TRowLook {
  bool scores = false;  // the best-score view: a narrow row, title and artist only
  bool selected = false;
  std::string title, artist, length, number;
  int lit = 0;
  bool lyric = true, melody = true;
};

class SongRowsTest : public JukeboxFixture {
 protected:
  // The flat skin with entries replaced by those of the same names given,
  // and the others given added.
  void StartWith(const std::vector<Song>& songs, const skinfixtures::TEntries& extra = {}) {
    skinfixtures::TEntries skin = jukebox_test::FlatSkin();
    skinfixtures::TEntries changes = {{"short-row-off.bmp", ShortRowBmp(kShortOff)},
                                      {"short-row-on.bmp", ShortRowBmp(kShortOn)}};
    changes.insert(changes.end(), extra.begin(), extra.end());
    for (const auto& change : changes) {
      const auto same =
          std::find_if(skin.begin(), skin.end(), [&](const auto& entry) { return entry.first == change.first; });
      if (same != skin.end()) same->second = change.second;
      else skin.push_back(change);
    }
    folder_.Put("data/forms/midi-logo.bmp", skinfixtures::SolidBmp(36, 36, kLogo, clFuchsia));
    JukeboxFixture::StartWith(songs, skin);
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

  // The row as it should look: 458 x 62 (264 in the best-score view, its
  // picture's right end kept) with the background, the logo at 8 from the left centred for its 36 pixels,
  // and the texts in a rectangle 20 in from the sides and 10 from the top
  // and bottom, 15 more from the right: the title bold 2 points up from 36
  // in, the artist 24 lower; stars from 162 left of the right edge, the
  // pictograms 12 in. No text runs into the stars or a pictogram: the title
  // ends 3 pixels before the stars, the length stands between the stars and
  // the lyric pictogram (smaller when it must, down to 8 points) and the
  // number right of the artist ends 3 pixels before the melody pictogram.
  std::unique_ptr<TBitmap> ExpectedRow(const TRowLook& look) {
    const int w = look.scores ? kShortRow : 458, h = 62;
    const TColor background = look.scores ? (look.selected ? kShortOn : kShortOff) : (look.selected ? kRowOn : kRowOff);
    std::unique_ptr<TBitmap> row = screenpictures::Filled(w, h, background);
    TCanvas* c = row->Canvas();
    if (look.scores) screenpictures::Box(c, Rect(w - kShortEndWidth, 0, w, h), kShortEnd);
    if (!look.scores) screenpictures::FlatPicture(c, 8, (h - 36) / 2, 36, 36, kLogo);
    const TRect text{20, 10, w - 20 - 15, h - 10};
    const int gap = 3, starsLeft = w - 162, starsRight = starsLeft + 5 * 15, pictoLeft = w - 12 - 35;
    TFont font;
    font.Assign(frmMain->State().titleFont.get());
    const int titleSize = font.Size();
    font.SetSize(titleSize + 2);
    font.SetStyle(TFontStyles{fsBold});
    c->SetFont(&font);
    const int titleRight =
        look.scores ? text.Right : std::min(text.Right - c->TextWidth(look.length) - 80, starsLeft - gap);
    screenpictures::Text(c, look.title, Rect(text.Left + 36, text.Top, titleRight, text.Bottom),
                         DT_LEFT | DT_END_ELLIPSIS);
    const int shift = look.selected ? 2 : 0;
    if (!look.scores)
      for (int i = 0; i < 5; ++i)
        screenpictures::FlatPicture(c, starsLeft + 15 * i, 12, 15, 15, kStarColours[(i < look.lit ? 1 : 0) + shift]);
    font.SetStyle(TFontStyles{});
    c->SetFont(&font);
    if (!look.scores) {
      const TRect place = Rect(starsRight + gap, text.Top, pictoLeft - gap, text.Bottom);
      while (font.Size() > 8 && c->TextWidth(look.length) > place.Width()) {
        font.SetSize(font.Size() - 1);
        c->SetFont(&font);
      }
      screenpictures::Text(c, look.length, place, DT_RIGHT | DT_END_ELLIPSIS);
      font.SetSize(titleSize + 2);
      c->SetFont(&font);
    }
    const int artistRight = look.scores ? text.Right : text.Right - c->TextWidth("00:00 ") - 160;
    screenpictures::Text(c, look.artist, Rect(text.Left + 36, text.Top + 24, artistRight, text.Bottom),
                         DT_LEFT | DT_END_ELLIPSIS);
    if (look.scores) return row;
    screenpictures::Text(c, look.number, Rect(artistRight, text.Top + 24, pictoLeft - gap, text.Bottom),
                         DT_RIGHT | DT_END_ELLIPSIS);
    screenpictures::FlatPicture(c, pictoLeft, 10, 35, 20, PictoColour((look.lyric ? 0 : 4) + shift));
    screenpictures::FlatPicture(c, pictoLeft, 35, 35, 20, PictoColour((look.melody ? 1 : 5) + shift));
    return row;
  }
  // Whether the control shows the picture; the lower-left pixel of its
  // skin picture is left out, so there the window under it shows.
  static ::testing::AssertionResult Shows(TControl* control, TBitmap& expected, const std::string& name) {
    std::unique_ptr<TBitmap> shown = screenpictures::Shown(control);
    const int corner = shown->Height() - 1;
    expected.Canvas()->SetPixel(0, corner, shown->Canvas()->Pixel(0, corner));
    return screenpictures::Same(
        *shown, expected, std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "." + name);
  }
  ::testing::AssertionResult RowLooks(int row, const TRowLook& look) {
    return Shows(frmMain->pbxItem[row], *ExpectedRow(look), "row" + std::to_string(row));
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

TEST_F(SongRowsTest, ARowThatLosesTheSelectionShowsItAtOnce) {
  StartWith({{"A", "A"}, {"B", "B"}, {"C", "C"}});
  for (int before : {0, 2}) {
    ClickRow(before);
    ClickRow(1);
    EXPECT_EQ(RowPixel(before, 3, 58), ColorToRGB(kRowOff)) << "row " << before;
    EXPECT_EQ(RowPixel(1, 3, 58), ColorToRGB(kRowOn));
  }
}

TEST_F(SongRowsTest, RowsShowTheirTextsAndTheBestScoreOrInTheGreatestHitsThePlays) {
  Song summer{"Summer", "Band", "", 0, 7, 3, 4321, 61000};
  Song winter{"Winter", "Choir", "", 0, 12, 0, 0, 3725000};
  winter.lyric = false;
  StartWith({summer, winter});
  // All hits, by artist: a best score above 0 shows, none shows nothing.
  EXPECT_TRUE(RowLooks(0, {.title = "Summer", .artist = "Band", .length = "01:01", .number = "4321", .lit = 3}));
  EXPECT_TRUE(RowLooks(1, {.title = "Winter", .artist = "Choir", .length = "62:05", .lyric = false}));
  ClickRow(1, 100, 55);
  EXPECT_TRUE(RowLooks(1, {.selected = true, .title = "Winter", .artist = "Choir", .length = "62:05", .lyric = false}));

  // The greatest hits, most played first: every row shows its play count.
  frmMain->btnSwitchClick(frmMain->btnSwitch);
  frmMain->btnSwitchClick(frmMain->btnSwitch);
  ASSERT_EQ(frmMain->SongLists().Mode(), TPlayListMode::GreatestHits);
  Pump();
  EXPECT_TRUE(RowLooks(
      0,
      {.selected = true, .title = "Winter", .artist = "Choir", .length = "62:05", .number = "[12]", .lyric = false}));
  EXPECT_TRUE(RowLooks(1, {.title = "Summer", .artist = "Band", .length = "01:01", .number = "[7]", .lit = 3}));
}

// In a skin of large title letters the length does not fit between the
// stars and the lyric pictogram at the size of the title line: it is drawn
// smaller there, not cut short nor over either.
TEST_F(SongRowsTest, ALengthTooWideForItsPlaceIsDrawnSmaller) {
  StartWith({{"Winter", "Choir", "", 0, 0, 0, 0, 3725000}},
            {{"skin.ini", "[Main]\ntitle.font=Tahoma,FFFFFF,0,16,0,0,0\n"}});
  ASSERT_EQ(frmMain->State().titleFont->Size(), 16);
  // Between the stars (5 of 15 from 162 left of the right edge) and the
  // pictograms (35 wide, 12 in), 3 pixels from each.
  const int place = (458 - 12 - 35 - 3) - (458 - 162 + 5 * 15 + 3);
  TBitmap measure;
  measure.Canvas()->Font()->Assign(frmMain->State().titleFont.get());
  measure.Canvas()->Font()->SetSize(16 + 2);
  ASSERT_GT(measure.Canvas()->TextWidth("62:05"), place) << "at the title line's size the length does not fit";
  EXPECT_TRUE(RowLooks(0, {.title = "Winter", .artist = "Choir", .length = "62:05"}));
}

TEST_F(SongRowsTest, TheBestScoreViewShowsNarrowRowsOfTitleAndArtistOnly) {
  // Both lines run to the text's right edge, cut there.
  const std::string longTitle = "A Title Far Too Long For The Narrow Row Of The Best Scores";
  const std::string longArtist = "An Artist Name Far Too Long For The Narrow Row As Well";
  StartWith({{longTitle, longArtist, "", 0, 9, 4, 9000}, {"Second", "Choir", "", 0, 3, 2, 2000}});
  while (frmMain->SongLists().Mode() != TPlayListMode::BestScore) frmMain->btnSwitchClick(frmMain->btnSwitch);
  Pump();
  ClickRow(1, 30, 55);
  EXPECT_EQ(frmMain->pbxItem[0]->Width(), kShortRow);
  EXPECT_TRUE(RowLooks(0, {.scores = true, .title = longTitle, .artist = longArtist}));
  EXPECT_TRUE(RowLooks(1, {.scores = true, .selected = true, .title = "Second", .artist = "Choir"}));
}

TEST_F(SongRowsTest, TheScoreBoxShowsOnlyWhileTheSelectedSongIsOnThePage) {
  std::vector<Song> songs;
  for (int i = 0; i < 8; ++i) songs.push_back({std::string(1, char('A' + i)), "X", "", 0, 0, 0, 5000 - i});
  StartWith(songs);
  while (frmMain->SongLists().Mode() != TPlayListMode::BestScore) frmMain->btnSwitchClick(frmMain->btnSwitch);
  Pump();
  TPaintBox* box = frmMain->pbxScore;
  // The whole box shows: the next-page arrow stands left of it.
  const std::unique_ptr<TBitmap> off = screenpictures::Filled(box->Width(), box->Height(), clGray);
  EXPECT_TRUE(Shows(box, *off, "nothing-selected"));

  // The best song's table: its best place has no name, two more follow.
  TMidiEntry* best = frmMain->SongLists().EntryOfRow(0)->Entry.get();
  best->InsertHighScore(3000, "ANNA");
  best->InsertHighScore(2000, "BO");
  ClickRow(0, 30, 55);
  // "HIGH SCORES" bold and centred 10 in from the sides, twice the height of
  // "100000" down; then each score right-aligned in a column as wide as
  // "100000" from 20 in, 30 apart from 90 down, the name 10 right of it.
  const std::unique_ptr<TBitmap> on = screenpictures::Filled(box->Width(), box->Height(), clTeal);
  TCanvas* c = on->Canvas();
  TFont font;
  font.Assign(box->Font());
  font.SetStyle(TFontStyles{fsBold});
  c->SetFont(&font);
  const int w = box->Width(), h = box->Height();
  screenpictures::Text(c, "HIGH SCORES  ", Rect(10, 2 * c->TextHeight("100000"), w - 10, h), DT_CENTER);
  font.SetStyle(TFontStyles{});
  c->SetFont(&font);
  const int column = c->TextWidth("100000");
  const std::pair<const char*, const char*> places[] = {{"5000", "..."}, {"3000", "ANNA"}, {"2000", "BO"}};
  for (int place = 0; place < 3; ++place) {
    const int top = 90 + 30 * place;
    screenpictures::Text(c, places[place].first, Rect(20, top, 20 + column, h), DT_RIGHT);
    screenpictures::Text(c, places[place].second, Rect(20 + column + 10, top, w - 20, h), DT_LEFT);
  }
  EXPECT_TRUE(Shows(box, *on, "selected-song"));
  EXPECT_TRUE(RowLooks(0, {.scores = true, .selected = true, .title = "A", .artist = "X"}));

  frmMain->btnNavPrevClick(frmMain->btnNavNext);
  Pump();
  EXPECT_TRUE(Shows(box, *off, "selection-off-the-page"));
}

}  // namespace
