// The import wizard's selection page: paging over the new songs, marking by
// double click and select-all, the text filter and the lyrics-only switch,
// and what entering the page again resets.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/SongKey.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/PaintBox.h"
#include "skinctl/BmpButton.h"
#include "tests/jukebox/screens/ImportFixture.h"

namespace {

class ImportSelectionPageTest : public ImportFixture {
 protected:
  // Types the filter and lets its quiet time pass.
  void Filter(const std::string& text) {
    wizard_->edtFilter->SetText(text);
    wizard_->edtFilterChange(nullptr);
    QuietTimePasses();
  }
  void QuietTimePasses() {
    wizard_->timerPermanentTimer(nullptr);
    EXPECT_EQ(wizard_->edtFilter->Color(), wizard_->FilterWaitColor);
    Sleep(1600);
    for (int i = 0; i < 4; ++i) wizard_->timerPermanentTimer(nullptr);
    EXPECT_EQ(wizard_->edtFilter->Color(), wizard_->FilterRestColor);
  }
  int SlotOf(const std::string& path) {
    for (int i = 0; i < TfrmJukeBox::kSlotCount; ++i)
      if (wizard_->Slots()[size_t(i)].Path == path) return i;
    return -1;
  }
  void DoubleClick(const std::string& path) {
    const int slot = SlotOf(path);
    ASSERT_GE(slot, 0) << path << " is not shown";
    wizard_->PaintBox1DblClick(wizard_->PaintBoxes[size_t(slot)]);
  }
  bool Marked(const std::string& path) {
    for (const TFoundSong& song : wizard_->NewList())
      if (song.Path == path) return wizard_->CacheItemOf(song) && wizard_->CacheItemOf(song)->Mark;
    return false;
  }
  int ShownCount() const { return int(wizard_->ShownList().size()); }
};

TEST_F(ImportSelectionPageTest, SeventeenSongsMakeThreePages) {
  for (int i = 0; i < 17; ++i) PutSong(Format("song%02d.mid", i), 40 + i);
  ScanToSelection(music_);
  EXPECT_EQ(wizard_->PageCount(), 3);
  EXPECT_EQ(wizard_->lblPageCount->Caption(), "1 / 3");
  EXPECT_FALSE(wizard_->btnNavPrev->Enabled());
  EXPECT_TRUE(wizard_->btnNavNext->Enabled());
  wizard_->btnNavPrevClick(wizard_->btnNavNext);
  wizard_->btnNavPrevClick(wizard_->btnNavNext);
  EXPECT_EQ(wizard_->lblPageCount->Caption(), "3 / 3");
  EXPECT_TRUE(wizard_->btnNavPrev->Enabled());
  EXPECT_FALSE(wizard_->btnNavNext->Enabled());
  EXPECT_EQ(wizard_->Slots()[0].Path, wizard_->ShownList()[16].Path);
  for (int i = 1; i < TfrmJukeBox::kSlotCount; ++i) EXPECT_TRUE(wizard_->Slots()[size_t(i)].Path.empty()) << i;
  wizard_->btnNavPrevClick(wizard_->btnNavNext);  // no page beyond the last
  EXPECT_EQ(wizard_->PageIndex(), 2);

  // A held button turns a page every tick once held for a second.
  wizard_->btnNavPrevMouseDown(wizard_->btnNavPrev, mbLeft, {}, 0, 0);
  wizard_->timerPermanentTimer(nullptr);
  EXPECT_EQ(wizard_->PageIndex(), 2);
  Sleep(1000);
  wizard_->timerPermanentTimer(nullptr);
  EXPECT_EQ(wizard_->PageIndex(), 1);
  wizard_->timerPermanentTimer(nullptr);
  EXPECT_EQ(wizard_->PageIndex(), 0);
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
  for (const TFoundSong& slot : wizard_->Slots()) EXPECT_TRUE(slot.Path.empty());
}

TEST_F(ImportSelectionPageTest, OnlyBuiltSongsTakeMarks) {
  const std::string built = PutSong("built.mid", 60);
  const std::string broken = music_ + "broken.mid";
  testsupport::WriteFile(broken, "MThd and no more");
  const std::string waiting = PutSong("waiting.mid", 61);
  Scan(music_);
  wizard_->btnNextClick(wizard_->btnNext);
  while (wizard_->Page() == 2) wizard_->timerAnalysisTimer(nullptr);
  // Build the first two only (the walk lists a folder in name order).
  wizard_->timerAnalysisTimer(nullptr);
  wizard_->timerAnalysisTimer(nullptr);
  ASSERT_EQ(wizard_->BuildQueueCount(), 1);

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
  EXPECT_EQ(wizard_->MarkCount(), 1);  // the song still waiting is not touched
  RunTicks();
  wizard_->btnSelectAllClick(wizard_->btnSelectAll);
  EXPECT_EQ(wizard_->MarkCount(), 2);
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
    if (wizard_->LyricsOnly() != c.lyricsOnly) wizard_->btnLyricsFilterClick(nullptr);
    Filter(c.text);
    EXPECT_EQ(ShownCount(), c.shown);
  }

  // Switching lyrics only with the text unchanged still rebuilds the list.
  Filter("alpha");
  ASSERT_EQ(ShownCount(), 2);
  wizard_->btnLyricsFilterClick(nullptr);
  QuietTimePasses();
  ASSERT_EQ(ShownCount(), 1);
  EXPECT_EQ(wizard_->ShownList()[0].Path, alpha);
  (void)plain;
}

TEST_F(ImportSelectionPageTest, SongsBuiltAfterTheFilterAppearWhenItIsAppliedAgain) {
  PutSong("alpha one.mid", 60);
  PutSong("alpha two.mid", 61);
  Scan(music_);
  wizard_->btnNextClick(wizard_->btnNext);
  while (wizard_->Page() == 2) wizard_->timerAnalysisTimer(nullptr);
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
  ASSERT_EQ(wizard_->Page(), 3);
  EXPECT_EQ(ShownCount(), 2);
  EXPECT_FALSE(wizard_->LyricsOnly());
  EXPECT_EQ(wizard_->AppliedFilter(), "");
  // Typing the old text again filters again.
  Filter("alpha");
  EXPECT_EQ(ShownCount(), 1);
}

}  // namespace
