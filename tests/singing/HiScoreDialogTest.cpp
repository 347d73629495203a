// The high-score dialog and the player launcher: the table with the new
// score placed in it, the name rules, how the dialog closes, and what the
// launcher hands the singing screen (or the message it shows instead).
#include <gtest/gtest.h>

#include "engine/MidiEntry.h"
#include "platform/gfx/Charsets.h"
#include "platform/ui/Edit.h"
#include "platform/ui/InputInjection.h"
#include "platform/ui/Label.h"
#include "platform/core/Files.h"
#include "platform/gfx/Picture.h"
#include "services/MessageBox.h"
#include "services/SkinPack.h"
#include "tests/singing/ScreenFixture.h"

namespace screentest {
namespace {

struct Row {
  std::string score, name;
  bool operator==(const Row&) const = default;
};

class HiScoreDialog : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    Application->CreateForm(frmHiScore);
  }

  // An entry whose table holds the scores, named "P1", "P2", ...
  static std::unique_ptr<TMidiMemoryEntry> EntryWithTable(const std::vector<int>& scores) {
    auto record = std::make_unique<TMidiEntry>();
    for (size_t i = 0; i < scores.size(); ++i) {
      record->HighScores[i].Score = scores[i];
      const std::string name = "P" + std::to_string(i + 1);
      std::copy(name.begin(), name.end(), record->HighScores[i].Name);
    }
    return std::make_unique<TMidiMemoryEntry>(1, 1, std::move(record));
  }

  // The rows as shown: "" for a hidden score or name.
  static std::vector<Row> Shown() {
    std::vector<Row> rows;
    for (int r = 0; r < TfrmHiScore::kRows; ++r) {
      if (!frmHiScore->rankLabels[r]->Visible()) continue;
      rows.push_back({frmHiScore->scoreLabels[r]->Visible() ? frmHiScore->scoreLabels[r]->Caption() : "",
                      frmHiScore->nameLabels[r]->Visible() ? frmHiScore->nameLabels[r]->Caption() : ""});
    }
    return rows;
  }
};

TEST_F(HiScoreDialog, ANewScoreGoesBelowTheEqualScoresAndPushesTheRestDown) {
  auto entry = EntryWithTable({900, 800, 800, 700, 600, 500, 400, 300, 200, 100});
  EXPECT_TRUE(PrepareHiScoreTable(frmHiScore, entry.get(), 800));
  EXPECT_EQ(Shown(), (std::vector<Row>{{"900", "P1"}, {"800", "P2"}, {"800", "P3"}, {"800", ""},
                                       {"700", "P4"}, {"600", "P5"}, {"500", "P6"}, {"400", "P7"},
                                       {"300", "P8"}, {"200", "P9"}}));
  EXPECT_TRUE(frmHiScore->edtScoreName->Visible());
  EXPECT_EQ(frmHiScore->edtScoreName->Top(), 104 + 3 * 24 - 2);
}

TEST_F(HiScoreDialog, TablesThatTheScoreDoesNotEnter) {
  struct Case {
    std::vector<int> table;
    int score;
    std::vector<Row> shown;
  };
  const std::vector<int> full(10, 500);
  std::vector<Row> fullRows;
  for (int i = 1; i <= 10; ++i) fullRows.push_back({"500", "P" + std::to_string(i)});
  const Case cases[] = {
      {full, 500, fullRows},                         // equal tenth place
      {full, 400, fullRows},                         // better tenth place
      {{300, 200}, 0, {{"300", "P1"}, {"200", "P2"}}},  // no score
      {{}, -5, {}},                                  // a negative score counts as none
  };
  for (const Case& c : cases) {
    auto entry = EntryWithTable(c.table);
    EXPECT_FALSE(PrepareHiScoreTable(frmHiScore, entry.get(), c.score)) << c.score;
    EXPECT_EQ(Shown(), c.shown) << c.score;
    EXPECT_FALSE(frmHiScore->edtScoreName->Visible());
    frmHiScore->btnOkClick(frmHiScore->btnReplay);
    frmHiScore->btnOkClick(frmHiScore->btnOk);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(entry->Entry->GetHighScore(i), i < int(c.table.size()) ? c.table[i] : 0);
  }
}

TEST_F(HiScoreDialog, TheNameIsStoredInCapitalsWithoutBlanksAndEightLettersAtMost) {
  auto entry = EntryWithTable({900});
  Script({{20, [] {
    frmHiScore->edtScoreName->SetFocus();
    InjectText("  jo ann ");
    Pump();
    InjectText("abcdefgh");
    Pump();
    frmHiScore->btnOkClick(frmHiScore->btnOk);
  }}});
  script_->SetOnTimer([this](TObject*) {
    const uint32_t now = GetTickCount() - scriptStart_;
    if (frmHiScore->Modal() && !steps_.empty() && steps_.front().at <= now) RunScript();
  });
  EXPECT_FALSE(FinishSong(entry.get(), 950));
  EXPECT_EQ(entry->Entry->GetHighScore(0), 950);
  EXPECT_EQ(entry->Entry->GetHighScoreName(0), "JO ANN") << "eight characters: \"  JO ANN\" and a blank";
  EXPECT_EQ(entry->Entry->PlayCount, 1);
}

TEST_F(HiScoreDialog, ABig5NameKeepsItsCharactersWhole) {
  auto entry = EntryWithTable({});
  frmHiScore->edtScoreName->Font()->SetCharset(CHINESEBIG5_CHARSET);
  Script({{20, [] {
    frmHiScore->edtScoreName->SetFocus();
    InjectText("\xE6\x9D\x8E\xE5\xB0\x8F\xE9\xBE\x8D\xE7\x8E\x8B\xE5\xA4\xA7");  // five characters, ten bytes
    Pump();
    char enter = 13;
    frmHiScore->edtScoreNameKeyPress(frmHiScore->edtScoreName, enter);
  }}});
  script_->SetOnTimer([this](TObject*) {
    const uint32_t now = GetTickCount() - scriptStart_;
    if (frmHiScore->Modal() && !steps_.empty() && steps_.front().at <= now) RunScript();
  });
  EXPECT_FALSE(FinishSong(entry.get(), 100)) << "Enter goes back to the jukebox";
  const std::string name = entry->Entry->GetHighScoreName(0);
  EXPECT_EQ(name.size(), 8u) << "four whole characters";
  EXPECT_EQ(CharsetToUtf8(name, CHINESEBIG5_CHARSET), "\xE6\x9D\x8E\xE5\xB0\x8F\xE9\xBE\x8D\xE7\x8E\x8B");
}

TEST_F(HiScoreDialog, ReplayAsksToSingAgainAndOtherClosesGoBack) {
  auto entry = EntryWithTable({});
  Script({}, 1);
  EXPECT_TRUE(FinishSong(entry.get(), 10));
  EXPECT_FALSE(FinishSong(entry.get(), 10));
  Script({});
  script_->SetOnTimer([](TObject*) {
    if (frmHiScore->Modal()) frmHiScore->Close();
  });
  EXPECT_FALSE(FinishSong(entry.get(), 10)) << "closed otherwise";
  EXPECT_EQ(entry->Entry->PlayCount, 3);
  EXPECT_EQ(entry->Entry->GetHighScore(2), 0) << "a close that is no button inserts nothing";
}

TEST_F(HiScoreDialog, TheSkinGivesTheColumnsAndTheNameBoxTheirLook) {
  SetSkinFoldersAllowed(true);
  SkinFolder("Gold",
             "[HiScore]\nlabel.rank.font=Verdana,FF0000,0,11,0,0,0\nlabel.score.font=\n"
             "label.name.font=Georgia,00FF00,0,13,1,0,0\nedit.name.color=102030\n"
             "edit.name.font=Courier New,FFFFFF,0,15,0,0,0\n");
  TSkinPack pack(dir_.file("data/tmp"));
  ASSERT_TRUE(pack.Open("Gold", false));
  ApplyHiScoreSkin(frmHiScore, &pack, CHINESEBIG5_CHARSET, true);
  SetSkinFoldersAllowed(false);
  for (int r = 0; r < TfrmHiScore::kRows; ++r) {
    EXPECT_EQ(frmHiScore->rankLabels[r]->Font()->Name(), "Verdana");
    EXPECT_EQ(frmHiScore->rankLabels[r]->Font()->Color(), RGB(0xFF, 0, 0));
    EXPECT_EQ(frmHiScore->scoreLabels[r]->Font()->Name(), "Tahoma") << "an empty key keeps the font";
    EXPECT_EQ(frmHiScore->nameLabels[r]->Font()->Size(), 13);
    EXPECT_EQ(frmHiScore->nameLabels[r]->Font()->Charset(), CHINESEBIG5_CHARSET);
  }
  EXPECT_EQ(frmHiScore->edtScoreName->Color(), RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(frmHiScore->edtScoreName->Font()->Name(), "Courier New");
  EXPECT_FALSE(frmHiScore->rankLabels[0]->Font()->Style().Contains(fsBold)) << "the columns are not bold";
}

}  // namespace
}  // namespace screentest
