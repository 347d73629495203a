// The import wizard's selection page: paging over the new songs, marking by
// double click and select-all, the text filter and the lyrics-only switch,
// and what entering the page again resets.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/catalogue/MemoryEntry.h"
#include "engine/song/SongKey.h"
#include "platform/core/Files.h"
#include "platform/core/SysUtils.h"
#include "platform/core/Timer.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/PaintBox.h"
#include "skinctl/BmpButton.h"
#include "tests/jukebox/ScreenPictures.h"
#include "tests/jukebox/screens/ImportFixture.h"

namespace {

class ImportSelectionPageTest : public ImportFixture {
 protected:
  // Types the filter and lets its quiet time pass.
  void Filter(const std::string& text) {
    wizard_->edtFilter->SetText(text);
    QuietTimePasses();
  }
  void QuietTimePasses() {
    EXPECT_EQ(wizard_->edtFilter->Color(), wizard_->FilterWaitColor);
    FilterRestPasses();
    EXPECT_EQ(wizard_->edtFilter->Color(), wizard_->FilterRestColor);
  }
  int SlotOf(const std::string& path) {
    for (int i = 0; i < TfrmJukeBox::kSlotCount; ++i)
      if (wizard_->SelectionView().Slots()[size_t(i)].Path == path) return i;
    return -1;
  }
  void DoubleClick(const std::string& path) {
    const int slot = SlotOf(path);
    ASSERT_GE(slot, 0) << path << " is not shown";
    wizard_->PaintBox1DblClick(wizard_->PaintBoxes[size_t(slot)]);
  }
  bool Marked(const std::string& path) {
    for (const TFoundSong& song : wizard_->Scan().NewSongs())
      if (song.Path == path) return wizard_->Scan().CacheItemOf(song) && wizard_->Scan().CacheItemOf(song)->Mark;
    return false;
  }
  int ShownCount() const { return int(wizard_->SelectionView().Shown().size()); }
};

TEST_F(ImportSelectionPageTest, SeventeenSongsMakeThreePages) {
  for (int i = 0; i < 17; ++i) PutSong(Format("song%02d.mid", i), 40 + i);
  ScanToSelection(music_);
  EXPECT_EQ(wizard_->SelectionView().PageCount(), 3);
  EXPECT_EQ(wizard_->lblPageCount->Caption(), "1 / 3");
  EXPECT_FALSE(wizard_->btnNavPrev->Enabled());
  EXPECT_TRUE(wizard_->btnNavNext->Enabled());
  wizard_->btnNavPrevClick(wizard_->btnNavNext);
  wizard_->btnNavPrevClick(wizard_->btnNavNext);
  EXPECT_EQ(wizard_->lblPageCount->Caption(), "3 / 3");
  EXPECT_TRUE(wizard_->btnNavPrev->Enabled());
  EXPECT_FALSE(wizard_->btnNavNext->Enabled());
  EXPECT_EQ(wizard_->SelectionView().Slots()[0].Path, wizard_->SelectionView().Shown()[16].Path);
  for (int i = 1; i < TfrmJukeBox::kSlotCount; ++i) EXPECT_TRUE(wizard_->SelectionView().Slots()[size_t(i)].Path.empty()) << i;
  wizard_->btnNavPrevClick(wizard_->btnNavNext);  // no page beyond the last
  EXPECT_EQ(wizard_->SelectionView().PageIndex(), 2);

  // A held button turns a page every tick once held for a second.
  wizard_->btnNavPrevMouseDown(wizard_->btnNavPrev, mbLeft, {}, 0, 0);
  wizard_->timerPermanentTimer(nullptr);
  EXPECT_EQ(wizard_->SelectionView().PageIndex(), 2);
  Sleep(1000);
  wizard_->timerPermanentTimer(nullptr);
  EXPECT_EQ(wizard_->SelectionView().PageIndex(), 1);
  wizard_->timerPermanentTimer(nullptr);
  EXPECT_EQ(wizard_->SelectionView().PageIndex(), 0);
  wizard_->btnNavPrevMouseUp(wizard_->btnNavPrev, mbLeft, {}, 0, 0);
}

TEST_F(ImportSelectionPageTest, AnEmptyListShowsNoPages) {
  PutSong("alpha.mid", 60);
  ScanToSelection(music_);
  Filter("nothing like it");
  EXPECT_EQ(ShownCount(), 0);
  EXPECT_EQ(wizard_->lblPageCount->Caption(), "- / -");
  EXPECT_FALSE(wizard_->btnNavPrev->Enabled());
  EXPECT_FALSE(wizard_->btnNavNext->Enabled());
  for (const TFoundSong& slot : wizard_->SelectionView().Slots()) EXPECT_TRUE(slot.Path.empty());
}

TEST_F(ImportSelectionPageTest, OnlyBuiltSongsTakeMarks) {
  const std::string built = PutSong("built.mid", 60);
  const std::string broken = music_ + "broken.mid";
  testsupport::WriteFile(broken, "MThd and no more");
  const std::string waiting = PutSong("waiting.mid", 61);
  ScanAndKey(music_);
  // Build the first two only (the walk lists a folder in name order).
  wizard_->timerAnalysisTimer(nullptr);
  wizard_->timerAnalysisTimer(nullptr);
  ASSERT_EQ(wizard_->Scan().RecordsLeft(), 1);

  for (const std::string& path : {built, broken, waiting}) DoubleClick(path);
  EXPECT_TRUE(Marked(built));
  EXPECT_FALSE(Marked(broken));
  EXPECT_FALSE(Marked(waiting));
  EXPECT_EQ(wizard_->lblTotaux->Caption(), "1 / 3");
  EXPECT_TRUE(wizard_->btnImport->Enabled());
  DoubleClick(built);
  EXPECT_FALSE(Marked(built));
  EXPECT_EQ(wizard_->lblTotaux->Caption(), "0 / 3");
  EXPECT_FALSE(wizard_->btnImport->Enabled());

  wizard_->btnSelectAllClick(wizard_->btnSelectAll);
  EXPECT_EQ(wizard_->Scan().MarkCount(), 1);  // the song still waiting is not touched
  RunTicks();
  wizard_->btnSelectAllClick(wizard_->btnSelectAll);
  EXPECT_EQ(wizard_->Scan().MarkCount(), 2);
  EXPECT_TRUE(Marked(waiting));
}

TEST_F(ImportSelectionPageTest, SelectAllTouchesOnlyTheListedSongs) {
  const std::string alpha = PutSong("alpha.mid", 60);
  const std::string beta = PutSong("beta.mid", 61);
  ScanToSelection(music_);
  wizard_->btnSelectAllClick(wizard_->btnSelectAll);
  Filter("alp");
  ASSERT_EQ(ShownCount(), 1);
  wizard_->btnSelectAllClick(wizard_->btnUnselectAll);
  EXPECT_FALSE(Marked(alpha));
  EXPECT_TRUE(Marked(beta));  // hidden, keeps its mark
  EXPECT_EQ(wizard_->lblTotaux->Caption(), "1 / 2");
}

TEST_F(ImportSelectionPageTest, FilterListsMatchingBuiltSongsAfterTheQuietTime) {
  const std::string alpha = PutSong("alpha.mid", 60);
  const std::string plain = PutSong("alpha plain.mid", 61, false);
  PutSong("beta.mid", 62);
  ScanToSelection(music_);
  ASSERT_EQ(ShownCount(), 3);
  struct Case {
    const char* text;
    bool lyricsOnly;
    int shown;
  };
  const Case cases[] = {
      {"  AlPhA ", false, 2},  // trimmed, any case
      {"alpha", true, 1},      // the song without lyrics leaves
      {"", true, 2},           // lyrics only, any text
      {"", false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    if (wizard_->SelectionView().LyricsOnly() != c.lyricsOnly) wizard_->btnLyricsFilterClick(nullptr);
    Filter(c.text);
    EXPECT_EQ(ShownCount(), c.shown);
  }

  // Switching lyrics only with the text unchanged still rebuilds the list.
  Filter("alpha");
  ASSERT_EQ(ShownCount(), 2);
  wizard_->btnLyricsFilterClick(nullptr);
  QuietTimePasses();
  ASSERT_EQ(ShownCount(), 1);
  EXPECT_EQ(wizard_->SelectionView().Shown()[0].Path, alpha);
  (void)plain;
}

TEST_F(ImportSelectionPageTest, SongsBuiltAfterTheFilterAppearWhenItIsAppliedAgain) {
  PutSong("alpha one.mid", 60);
  PutSong("alpha two.mid", 61);
  ScanAndKey(music_);
  wizard_->timerAnalysisTimer(nullptr);  // one record built
  Filter("alpha");
  EXPECT_EQ(ShownCount(), 1);
  RunTicks();
  EXPECT_EQ(ShownCount(), 1);
  Filter("alph");
  EXPECT_EQ(ShownCount(), 2);
}

TEST_F(ImportSelectionPageTest, EnteringThePageAgainClearsTheFilterAndLyricsOnly) {
  PutSong("alpha.mid", 60);
  PutSong("plain.mid", 61, false);
  ScanToSelection(music_);
  wizard_->btnLyricsFilterClick(nullptr);
  Filter("alpha");
  ASSERT_EQ(ShownCount(), 1);
  wizard_->btnCancelClick(wizard_->btnReturn);
  wizard_->btnNextClick(wizard_->btnNext);
  RunTicks();
  ASSERT_EQ(wizard_->Page(), TWizardPage::Selection);
  EXPECT_EQ(ShownCount(), 2);
  EXPECT_FALSE(wizard_->SelectionView().LyricsOnly());
  EXPECT_EQ(wizard_->SelectionView().AppliedFilter(), "");
  // Typing the old text again filters again.
  Filter("alpha");
  EXPECT_EQ(ShownCount(), 1);
}

// The page as the user sees it: a skin whose slots are of one colour with
// white text, whose check pictures (not marked, marked, not yet analysed,
// failed) and lyric and melody pictures are each of their own colour, and
// whose page buttons can be pressed.
using skinfixtures::SolidBmp;
constexpr TColor kSlotColour = TColor(0x403020);
const TColor kCheckColours[4] = {TColor(0x0000C0), TColor(0x00C000), TColor(0xC00000), TColor(0x00C0C0)};
const TColor kPictoColours[2] = {TColor(0xC0C000), TColor(0xC000C0)};
constexpr int kCheckW = 16, kCheckH = 14, kPictoW = 20, kPictoH = 12;

class ShownSelectionPageTest : public ImportSelectionPageTest {
 protected:
  void SetUp() override {
    ImportSelectionPageTest::SetUp();
    skinfixtures::TEntries entries = {
        {"skin.ini", "[Import]\ntitle.color=203040\ntitle.font=DejaVu Sans,FFFFFF,0,10,0,0,0\n"}};
    for (int i = 0; i < 4; ++i)
      entries.push_back(
          {Format("check-import-%02d.bmp", i + 1), SolidBmp(kCheckW, kCheckH, kCheckColours[i], clFuchsia)});
    for (int i = 0; i < 2; ++i)
      entries.push_back(
          {Format("picto-import-%02d.bmp", i + 1), SolidBmp(kPictoW, kPictoH, kPictoColours[i], clFuchsia)});
    for (const char* button : {"btn-nav-previous", "btn-nav-next"})
      entries.push_back({std::string(button) + "-up.bmp", SolidBmp(22, 57, clSilver, clFuchsia)});
    OpenSkin(entries);
    wizard_->ApplyImportSkin(&pack_, DEFAULT_CHARSET, true);
  }

  // The slot as it should look: its colour; the check picture centred in a
  // column from 2 to its width + 4 and in the slot's height; the texts from
  // its width + 5 on. A built song: 5 in from every side, the title two
  // points up and bold with the length at the right, the artist 22 lower
  // ending the width of "00:00 " before the right, the file name 45 lower,
  // the lyric and melody pictures at the right 25 and 45 down. A song not
  // built: its file name in grey, in the middle of the slot's height. The
  // texts are the record's display texts: cleaned, else as the file has them.
  std::unique_ptr<TBitmap> ExpectedSlot(const TFoundSong& song) {
    TPaintBox* box = wizard_->PaintBoxes[0];
    std::unique_ptr<TBitmap> slot = screenpictures::Filled(box->Width(), box->Height(), kSlotColour);
    if (song.Path.empty()) return slot;
    TCanvas* c = slot->Canvas();
    TFont font;
    font.Assign(box->Font());
    c->SetFont(&font);
    std::string name = ExtractFileName(song.Path);
    std::replace(name.begin(), name.end(), '_', ' ');
    TMidiMemoryEntry* item = wizard_->Scan().CacheItemOf(song);
    const TMidiEntry* record = wizard_->Scan().RecordOf(song);
    int check = item && item->Failed ? 3 : 2;
    if (record) {
      const TRect text{kCheckW + 5 + 5, 5, box->Width() - 5, box->Height() - 5};
      font.SetSize(font.Size() + 2);
      font.SetStyle(TFontStyles{fsBold});
      c->SetFont(&font);
      const std::string length = Format("%02d:%02d", record->Length / 60000, record->Length / 1000 % 60);
      screenpictures::Text(c, record->GetTitle(),
                           Rect(text.Left, text.Top, text.Right - c->TextWidth(length), text.Bottom),
                           DT_LEFT | DT_END_ELLIPSIS);
      screenpictures::Text(c, length, text, DT_RIGHT);
      font.SetStyle(TFontStyles{});
      c->SetFont(&font);
      screenpictures::Text(c, record->GetArtist(),
                           Rect(text.Left, text.Top + 22, text.Right - c->TextWidth("00:00 "), text.Bottom),
                           DT_LEFT | DT_END_ELLIPSIS);
      font.SetSize(font.Size() - 2);
      c->SetFont(&font);
      screenpictures::Text(c, name, Rect(text.Left, text.Top + 45, text.Right, text.Bottom),
                           DT_LEFT | DT_PATH_ELLIPSIS);
      if (record->LyricTrack >= 0)
        screenpictures::FlatPicture(c, text.Right - kPictoW, text.Top + 25, kPictoW, kPictoH, kPictoColours[0]);
      if (record->MelodyTrack >= 0)
        screenpictures::FlatPicture(c, text.Right - kPictoW, text.Top + 45, kPictoW, kPictoH, kPictoColours[1]);
      check = item->Mark ? 1 : 0;
    } else {
      font.SetColor(TColor(0x808080));
      c->SetFont(&font);
      screenpictures::Text(c, name, Rect(kCheckW + 5, 0, box->Width(), box->Height()),
                           DT_LEFT | DT_VCENTER | DT_END_ELLIPSIS);
    }
    screenpictures::FlatPicture(c, 2 + (kCheckW + 4 - 2 - kCheckW) / 2, (box->Height() - kCheckH) / 2, kCheckW, kCheckH,
                                kCheckColours[check]);
    return slot;
  }
};

// A song of two tracks whose first names its title and its artist ("@T"
// texts), the second one note, with or without lyrics.
std::string TitledSong(const std::string& title, const std::string& artist, int pitch, bool lyrics) {
  midi_test::TrackBytes info;
  info.Text(0, "@T" + title).Text(0, "@T" + artist).End();
  midi_test::TrackBytes song;
  for (int i = 0; lyrics && i < 12; ++i) song.Lyric(0, "La");
  song.NoteOn(0, 0, uint8_t(pitch), 100).NoteOff(480, 0, uint8_t(pitch)).End();
  return midi_test::Song(1, 480, {info, song});
}

TEST_F(ShownSelectionPageTest, SlotsShowBuiltSongsWithTheirTextsAndOthersByTheirNameInGrey) {
  // Texts too long for the slot end in an ellipsis where their room ends.
  const std::string marked = music_ + "a_marked_song.mid";
  const std::string longTitle = "Summer Nights Far Too Long To Fit The Slot At All";
  // Narrow letters, so that a few pixels less room cut the artist sooner.
  const std::string longArtist(120, 'l');
  testsupport::WriteFile(marked, TitledSong(longTitle, longArtist, 60, true));
  testsupport::WriteFile(music_ + "b plain.mid", TitledSong("Plain", "Nobody", 61, false));
  testsupport::WriteFile(music_ + "c_broken.mid", "MThd and no more");
  PutSong("d waiting.mid", 62);
  ScanAndKey(music_);
  for (int i = 0; i < 3; ++i) wizard_->timerAnalysisTimer(nullptr);  // the first three, in name order
  ASSERT_EQ(wizard_->Scan().RecordsLeft(), 1);
  DoubleClick(marked);
  ASSERT_TRUE(Marked(marked));
  wizard_->Show();
  Pump();
  for (int i = 0; i < TfrmJukeBox::kSlotCount; ++i) {
    const TFoundSong song = wizard_->SelectionView().Slots()[size_t(i)];
    EXPECT_TRUE(screenpictures::Same(*screenpictures::Shown(wizard_->PaintBoxes[size_t(i)]), *ExpectedSlot(song),
                                     "SelectionSlot" + std::to_string(i)))
        << song.Path;
  }
  wizard_->Hide();
}

// Titles written in Latin-1, in CP1252 and in UTF-8, side by side: under
// the Western default the same words look the same whatever the file held.
TEST_F(ShownSelectionPageTest, TitlesInLatin1Cp1252OrUtf8LookAlike) {
  const std::pair<const char*, std::string> songs[] = {
      {"a latin1.mid", "Fr\xE8re Jacques"},
      {"b utf8.mid", "Fr\xC3\xA8re Jacques"},
      {"c cp1252.mid", "\x93" "Fr\xE8re\x94 \x80"},
      {"d utf8.mid", "\xE2\x80\x9C" "Fr\xC3\xA8re\xE2\x80\x9D \xE2\x82\xAC"},
  };
  for (const auto& [file, title] : songs) testsupport::WriteFile(music_ + file, TitledSong(title, "Nobody", 60, true));
  ScanAndKey(music_);
  while (wizard_->Scan().RecordsLeft() > 0) wizard_->timerAnalysisTimer(nullptr);
  wizard_->Show();
  Pump();
  // The title line of a slot: 5 in from the text's left, 22 high.
  std::map<std::string, std::vector<TColor>> titleLines;
  for (int i = 0; i < TfrmJukeBox::kSlotCount; ++i) {
    const std::string path = wizard_->SelectionView().Slots()[size_t(i)].Path;
    if (path.empty()) continue;
    std::unique_ptr<TBitmap> shown = screenpictures::Shown(wizard_->PaintBoxes[size_t(i)]);
    std::vector<TColor>& line = titleLines[ExtractFileName(path)];
    for (int y = 5; y < 5 + 22; ++y)
      for (int x = kCheckW + 10; x < shown->Width() - 60; ++x) line.push_back(shown->Canvas()->Pixel(x, y));
  }
  wizard_->Hide();
  ASSERT_EQ(titleLines.size(), 4u);
  EXPECT_TRUE(titleLines["a latin1.mid"] == titleLines["b utf8.mid"]) << "Fr\u00E8re looks the same from both";
  EXPECT_TRUE(titleLines["c cp1252.mid"] == titleLines["d utf8.mid"]) << "the quotes and the euro sign too";
  EXPECT_FALSE(titleLines["a latin1.mid"] == titleLines["c cp1252.mid"]) << "the lines differ where the titles do";
}

TEST_F(ShownSelectionPageTest, AHeldPageButtonTurnsAPageEveryTickAfterASecondUntilReleased) {
  for (int i = 0; i < 40; ++i) PutSong(Format("song%02d.mid", i), 40 + i);
  ScanToSelection(music_);
  ASSERT_EQ(wizard_->SelectionView().PageCount(), 5);
  wizard_->timerPermanent->SetEnabled(false);  // its ticks are run by the test
  wizard_->Show();
  Pump();
  auto hold = [&](TControl* button, bool down) {
    const TPoint at = button->ClientToScreen(TPoint{11, 28});
    InjectMouseMove(at);
    InjectMouseButton(TPointerButton::Left, down, at);
    Pump();
  };
  auto tick = [&] { wizard_->timerPermanentTimer(nullptr); };

  hold(wizard_->btnNavNext, true);
  Sleep(999);
  tick();
  EXPECT_EQ(wizard_->SelectionView().PageIndex(), 0) << "held 999 ms";
  Sleep(1);
  tick();
  EXPECT_EQ(wizard_->SelectionView().PageIndex(), 1) << "held a second";
  tick();
  EXPECT_EQ(wizard_->SelectionView().PageIndex(), 2);
  EXPECT_EQ(wizard_->lblPageCount->Caption(), "3 / 5");
  hold(wizard_->btnNavNext, false);  // the release is a click too
  const int released = wizard_->SelectionView().PageIndex();
  Sleep(2000);
  tick();
  tick();
  EXPECT_EQ(wizard_->SelectionView().PageIndex(), released) << "released, the button turns no more pages";

  hold(wizard_->btnNavPrev, true);
  Sleep(1000);
  tick();
  EXPECT_EQ(wizard_->SelectionView().PageIndex(), released - 1);
  hold(wizard_->btnNavPrev, false);
  const int back = wizard_->SelectionView().PageIndex();
  ASSERT_GT(back, 0);
  Sleep(2000);
  tick();
  EXPECT_EQ(wizard_->SelectionView().PageIndex(), back);
  wizard_->Hide();
}

}  // namespace
