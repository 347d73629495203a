// The high-score dialog and the player launcher: the table with the new
// score placed in it, the name rules, how the dialog closes, and what the
// launcher hands the singing screen (or the message it shows instead).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/catalogue/MidiEntry.h"
#include "platform/automation/InputInjection.h"
#include "platform/gfx/Charsets.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/core/Files.h"
#include "platform/gfx/Picture.h"
#include "services/MessageBox.h"
#include "services/SkinPack.h"
#include "skinctl/BmpButton.h"
#include "tests/singing/ScreenFixture.h"
#include "tests/tools/stage/StagePictures.h"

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

  // The screen's pixel as a colour (0x00BBGGRR).
  static TColor ScreenRgbColor(int x, int y) {
    const uint32_t rgb = ScreenRgb(x, y);
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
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
    InjectKeyPress(VK_RETURN);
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

// What a singer does with the keyboard alone once the dialog is up: keys
// reach whatever has the focus, as the user's would.
struct KeyRun {
  std::string typed;  // text typed first
  WORD key;           // then this key
  bool closed = false;  // the key closed the dialog
};

TEST_F(HiScoreDialog, TheSingerTypesTheNameAtOnceAndEnterOrEscapeClose) {
  const struct {
    KeyRun run;
    int score;
    const char* storedName;  // nullptr: no score is inserted
    bool replay;
  } cases[] = {
      {{"ann", VK_RETURN}, 950, "ANN", false},
      {{"ann", VK_ESCAPE}, 950, nullptr, false},
      {{"", VK_RETURN}, 50, nullptr, false},  // no new place: no name box, Enter still goes back
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.run.typed + " key " + std::to_string(c.run.key) + " score " + std::to_string(c.score));
    auto entry = EntryWithTable({900, 800, 700, 600, 500, 400, 300, 200, 100, 90});
    KeyRun& run = c.run;
    bool done = false;
    Script({});
    script_->SetOnTimer([&](TObject*) {
      if (!frmHiScore->Modal() || done) return;
      done = true;
      if (!run.typed.empty()) InjectText(run.typed);
      Pump();
      InjectKeyPress(run.key);
      Pump();
      run.closed = frmHiScore->ModalResult() != mrNone;
      if (!run.closed) frmHiScore->Close();  // the test goes on, and fails below
    });
    EXPECT_EQ(FinishSong(entry.get(), c.score), c.replay);
    EXPECT_TRUE(run.closed) << "the key closes the dialog";
    if (c.storedName) {
      EXPECT_EQ(entry->Entry->GetHighScore(0), 950);
      EXPECT_EQ(entry->Entry->GetHighScoreName(0), c.storedName);
    } else {
      EXPECT_EQ(entry->Entry->GetHighScore(0), 900) << "nothing inserted";
    }
  }
}

// The buttons' glyphs are shaped: around the shape the dialog's own picture
// shows, never a square of the platform's face colour.
TEST_F(HiScoreDialog, TheButtonsStandOnTheDialogsPicture) {
  SetSkinFoldersAllowed(true);
  SkinFolder("Plain", "");
  const std::string folder = dir_.file("data/skins/Plain/");
  const TColor background = RGB(30, 120, 60);
  TBitmap picture;
  picture.SetSize(320, 460);
  picture.Canvas()->Brush()->SetColor(background);
  picture.Canvas()->FillRect(Rect(0, 0, 320, 460));
  ASSERT_TRUE(stagepictures::SaveJpeg(picture, folder + "bg-HiScores.jpg"));
  for (const char* prefix : {"btn-replay", "btn-return-jukebox"}) {
    for (const char* state : {"active", "down", "un", "up"}) {
      // A white plate in the middle; the key colour around it.
      TBitmap glyph;
      glyph.SetSize(89, 52);
      glyph.Canvas()->Brush()->SetColor(clFuchsia);
      glyph.Canvas()->FillRect(Rect(0, 0, 89, 52));
      glyph.Canvas()->Brush()->SetColor(clWhite);
      glyph.Canvas()->FillRect(Rect(20, 16, 69, 36));
      TPicture file;
      file.SetGraphic(&glyph);
      file.SaveToFile(folder + prefix + "-" + state + ".bmp");
    }
  }
  TSkinPack pack(dir_.file("data/tmp"));
  ASSERT_TRUE(pack.Open("Plain", false));
  ApplyHiScoreSkin(frmHiScore, &pack, DEFAULT_CHARSET, true);
  SetSkinFoldersAllowed(false);
  auto entry = EntryWithTable({900});
  PrepareHiScoreTable(frmHiScore, entry.get(), 10);
  frmHiScore->Show();
  Pump();
  for (TepBMPButton* button : {frmHiScore->btnReplay, frmHiScore->btnOk}) {
    SCOPED_TRACE(button->Name());
    const TPoint corner = button->ClientToScreen(Point(4, 4));
    const TPoint plate = button->ClientToScreen(Point(44, 26));
    EXPECT_TRUE(NearColour(ScreenRgbColor(corner.X, corner.Y), background)) << std::hex << ScreenRgb(corner.X, corner.Y);
    EXPECT_EQ(ScreenRgbColor(plate.X, plate.Y), clWhite) << "the glyph itself is drawn";
  }
  frmHiScore->Hide();
}

// Names the catalogue holds in Latin-1, in CP1252 or in UTF-8 read as the
// singers wrote them under the Western default, and look the same; under
// another character set a name reads as that set says.
TEST_F(HiScoreDialog, NamesInLatin1Cp1252OrUtf8ReadAsWritten) {
  SetSkinFoldersAllowed(true);
  SkinFolder("Plain", "");
  TSkinPack pack(dir_.file("data/tmp"));
  ASSERT_TRUE(pack.Open("Plain", false));
  const auto table = [](const std::vector<std::string>& names) {
    auto record = std::make_unique<TMidiEntry>();
    for (size_t i = 0; i < names.size(); ++i) {
      record->HighScores[i].Score = int(900 - 100 * i);
      std::copy(names[i].begin(), names[i].end(), record->HighScores[i].Name);
    }
    return std::make_unique<TMidiMemoryEntry>(1, 1, std::move(record));
  };
  const auto read = [](int row) {
    TLabel* name = frmHiScore->nameLabels[row];
    return CharsetToUtf8(name->Caption(), name->Font()->Charset());
  };
  // The pixels of a name label as the screen shows it, over the row's own
  // height (the labels overlap their neighbours by a line).
  const auto drawn = [this](int row) {
    TLabel* name = frmHiScore->nameLabels[row];
    const TPoint at = name->ClientToScreen(Point(0, 0));
    std::vector<uint32_t> pixels;
    for (int y = 0; y < name->Height() - 1; ++y)
      for (int x = 0; x < name->Width(); ++x) pixels.push_back(ScreenRgb(at.X + x, at.Y + y));
    return pixels;
  };

  ApplyHiScoreSkin(frmHiScore, &pack, DEFAULT_CHARSET, true);
  auto entry = table({"REN\xC9", "\x93ZO\x94", "REN\xC3\x89", "\xE2\x80\x9CZO\xE2\x80\x9D"});
  PrepareHiScoreTable(frmHiScore, entry.get(), 0);
  EXPECT_EQ(read(0), "RENÉ");
  EXPECT_EQ(read(1), "“ZO”");
  EXPECT_EQ(read(2), "RENÉ");
  EXPECT_EQ(read(3), "“ZO”");
  frmHiScore->Show();
  Pump();
  // On the plain surface every row stands on the same colour.
  EXPECT_TRUE(drawn(0) == drawn(2)) << "RENÉ looks the same from both";
  EXPECT_TRUE(drawn(1) == drawn(3)) << "the quotes too";
  EXPECT_FALSE(drawn(0) == drawn(1)) << "the rows differ where the names do";
  frmHiScore->Hide();

  ApplyHiScoreSkin(frmHiScore, &pack, RUSSIAN_CHARSET, true);
  SetSkinFoldersAllowed(false);
  PrepareHiScoreTable(frmHiScore, entry.get(), 0);
  EXPECT_EQ(read(2), "RENГ‰") << "two letters of the Cyrillic code page";
}

// The capitals of the Western character set (CP1252), the one the shipped
// skins' texts show in: A to Z, Š, Œ, Ž, Ÿ and À to Þ but the sign ×.
std::string WesternCapitals() {
  std::string capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\x8A\x8C\x8E\x9F";
  for (int c = 0xC0; c <= 0xDE; ++c)
    if (c != 0xD7) capitals += char(c);
  return capitals;
}

// A name of eight of the widest capitals in the name box's font, and the
// name a singer typed when the box hid its first letter, show whole in both
// shipped skins while they are typed: the box never scrolls, so what it
// shows with the caret after the last letter is what it shows of the same
// name from its first letter.
TEST_F(HiScoreDialog, TheWholeNameShowsInTheNameBoxInBothShippedSkins) {
  for (const char* skin : {"default", "daylight"}) {
    std::ifstream shipped(std::string(SHIPPED_SKINS) + "/" + skin + ".skin", std::ios::binary);
    ASSERT_TRUE(shipped) << skin;
    ForceDirectories(dir_.file("data/skins/"));
    testsupport::WriteFile(dir_.file(std::string("data/skins/") + skin + ".skin"),
                           std::string(std::istreambuf_iterator<char>(shipped), {}));
  }
  ASSERT_TRUE(ForceDirectories(dir_.file("data/tmp")));
  TEdit* box = frmHiScore->edtScoreName;
  const auto boxPixels = [box] {
    Pump();
    const TPoint at = box->ClientToScreen(Point(0, 0));
    std::vector<uint32_t> pixels;
    for (int y = 0; y < box->Height(); ++y)
      for (int x = 0; x < box->Width(); ++x) pixels.push_back(ScreenRgb(at.X + x, at.Y + y));
    return pixels;
  };
  auto entry = EntryWithTable({900});
  for (const char* skin : {"default", "daylight"}) {
    SCOPED_TRACE(skin);
    TSkinPack pack(dir_.file("data/tmp"));
    ASSERT_TRUE(pack.Open(skin, false));
    ApplyHiScoreSkin(frmHiScore, &pack, DEFAULT_CHARSET, true);
    // The widest capital, measured here in the box's font.
    TBitmap measure;
    measure.Canvas()->SetFont(box->Font());
    char widest = 'A';
    for (char c : WesternCapitals())
      if (measure.Canvas()->TextWidth(std::string(1, c)) > measure.Canvas()->TextWidth(std::string(1, widest)))
        widest = c;
    const std::string widestName(kHighScoreNameLength, widest);
    const std::string typedNames[] = {CharsetToUtf8(widestName, ANSI_CHARSET), "zo\xC3\xAB sing"};
    const std::string shownNames[] = {widestName, "ZO\xCB SING"};
    for (int n = 0; n < 2; ++n) {
      SCOPED_TRACE(CharsetToUtf8(shownNames[n], ANSI_CHARSET));
      PrepareHiScoreTable(frmHiScore, entry.get(), 950);
      frmHiScore->Show();
      box->SetText("");
      box->SetFocus();
      InjectText(typedNames[n]);
      ASSERT_EQ(box->Text(), shownNames[n]);
      frmHiScore->SetActiveControl(nullptr);  // no caret in the picture
      const std::vector<uint32_t> typed = boxPixels();
      box->SetText("");
      box->SetText(shownNames[n]);
      EXPECT_TRUE(typed == boxPixels()) << "the box scrolled";
      frmHiScore->Hide();
    }
  }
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
