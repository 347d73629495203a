// The commands on songs: the editors a long press opens, moving songs
// between lists by drag and drop, removing a song with its question, and
// the keys of the window.
//
// What the main window does around the screens it opens: the import chooser
// and wizard (the lists are built again after the wizard, whatever it did)
// and the settings screen (its changes taken back: a new skin on every
// window, a clean-up that forgets the selection, the devices and the click
// sounds).
#include <gtest/gtest.h>

#include "jukebox/ImportSourceChooser.h"
#include "jukebox/ImportWizard.h"
#include "jukebox/SettingsScreen.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Label.h"
#include "platform/ui/MeasureCanvas.h"
#include "tests/jukebox/CatalogueOnDisk.h"
#include "tests/jukebox/JukeboxFixture.h"
#include "tests/jukebox/StandInOpener.h"

namespace {

using jukebox_test::Song;

class SongCommandsTest : public JukeboxFixture {
 protected:
  void PressRow(int row, int x, int y, uint32_t holdMs) {
    InjectMouseButton(TPointerButton::Left, true, OnRow(row, x, y));
    Pump();
    RunFor(holdMs);
    InjectMouseButton(TPointerButton::Left, false, OnRow(row, x, y));
    Pump();
  }
  // Holds the pointer down on the panel long enough to open its name's editor.
  void LongPress(TepImagePanel* panel) {
    const TPoint at = OnMain(panel->Left() + 100, panel->Top() + 30);
    InjectMouseButton(TPointerButton::Left, true, at);
    Pump();
    RunFor(600);
    InjectMouseButton(TPointerButton::Left, false, at);
    Pump();
  }
  // Answers the next question of the message box with the key, and
  // returns the message it showed.
  std::string AnswerBox(WORD key, const std::function<void()>& ask) {
    std::string shown;
    AnswerModal(
        frmMessage,
        [&] {
          ask();
          return 0;
        },
        [&] {
          shown = frmMessage->lblMessage->Caption();
          InjectKeyPress(key);
        });
    return shown;
  }
};

TEST_F(SongCommandsTest, AShortPressSelectsALongOneEditsTheHalfReleasedOn) {
  StartWith({{"Title One", "Artist One"}, {"Title Two", "Artist Two"}});
  PressRow(1, 100, 10, 300);
  EXPECT_EQ(frmMain->SongLists().Selected(), frmMain->SongLists().EntryOfRow(1));
  EXPECT_FALSE(frmMain->edtHitInfoEdit->Visible());

  PressRow(1, 100, 50, 600);  // released in the lower half: the artist
  ASSERT_TRUE(frmMain->edtHitInfoEdit->Visible());
  EXPECT_EQ(frmMain->edtHitInfoEdit->Text(), "Artist Two");
  EXPECT_EQ(frmMain->edtHitInfoEdit->Top(), frmMain->pbxItem[1]->Top() + 7 + 24);
  frmMain->edtHitInfoEdit->SetText("Someone Else");
  InjectKeyPress(VK_RETURN);
  Pump();
  EXPECT_FALSE(frmMain->edtHitInfoEdit->Visible());
  EXPECT_EQ(frmMain->SongLists().EntryOfRow(1)->Entry->CleanedArtist, "Someone Else");
  EXPECT_EQ(SongsOnDiskNow(CataloguePath()).at(1).GetArtist(), "Someone Else") << "written at once";

  PressRow(0, 100, 10, 600);  // the upper half: the title
  ASSERT_TRUE(frmMain->edtHitInfoEdit->Visible());
  EXPECT_EQ(frmMain->edtHitInfoEdit->Top(), frmMain->pbxItem[0]->Top() + 7);
  frmMain->edtHitInfoEdit->SetText("Renamed");
  frmMain->editDisableClick(frmMain->pnlMain);
  EXPECT_EQ(SongsOnDiskNow(CataloguePath()).at(0).GetTitle(), "Renamed") << "written at once";

  PressRow(0, 100, 10, 600);  // emptied, the file's title shows again
  ASSERT_TRUE(frmMain->edtHitInfoEdit->Visible());
  frmMain->edtHitInfoEdit->SetText("");
  frmMain->editDisableClick(frmMain->pnlMain);
  EXPECT_EQ(frmMain->SongLists().EntryOfRow(0)->Entry->CleanedTitle, "");
  EXPECT_EQ(frmMain->SongLists().EntryOfRow(0)->Entry->GetTitle(), "Title One");
  const std::vector<TMidiEntry> stored = SongsOnDiskNow(CataloguePath());
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].CleanedTitle, "");
  EXPECT_EQ(stored[1].GetArtist(), "Someone Else");
}

// The filter applies 1.5 s after the last key, and may do so while a title
// editor opened meanwhile is still open: the edit belongs to the song it was
// opened on, whatever row that song shows on afterwards, and no other song
// changes.
TEST_F(SongCommandsTest, AFilterThatAppliesUnderAnOpenEditorLeavesTheOtherSongsAlone) {
  StartWith({{"Apple", "A"}, {"Banana", "B"}, {"Cherry", "C"}});
  frmMain->edtFilter->SetFocus();
  InjectText("cherry");
  Pump();
  PressRow(0, 100, 10, 600);  // the title of Apple
  ASSERT_TRUE(frmMain->edtHitInfoEdit->Visible());
  ASSERT_EQ(frmMain->edtHitInfoEdit->Text(), "Apple");
  InjectKeyPress(VK_END);
  InjectText(" Pie");
  Pump();
  RunFor(1500);
  ASSERT_EQ(frmMain->SongLists().Filter(), "CHERRY");
  ASSERT_EQ(ShownTitles(), std::vector<std::string>{"Cherry"});
  InjectKeyPress(VK_RETURN);
  Pump();

  EXPECT_FALSE(frmMain->edtHitInfoEdit->Visible());
  std::vector<std::string> stored;
  for (const TMidiEntry& song : SongsOnDiskNow(CataloguePath())) stored.push_back(song.GetTitle());
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[1], "Banana");
  EXPECT_EQ(stored[2], "Cherry") << "the song the filtered list shows on the edited row";
  EXPECT_EQ(stored[0], "Apple Pie") << "the editor ends as on any other change of the list";
}

TEST_F(SongCommandsTest, ALongPressOnACustomPanelRenamesTheList) {
  StartWith({});
  TepImagePanel* panel = frmMain->pnlCustom[1];
  LongPress(panel);
  ASSERT_TRUE(frmMain->edtCategoryEditor->Visible());
  EXPECT_EQ(frmMain->edtCategoryEditor->Top(), panel->Top() + (panel->Height() - frmMain->edtCategoryEditor->Height()) / 2);
  EXPECT_EQ(frmMain->edtCategoryEditor->Text(), "Custom list");
  frmMain->edtCategoryEditor->SetText("Duets");
  InjectKeyPress(VK_RETURN);
  Pump();
  EXPECT_FALSE(frmMain->edtCategoryEditor->Visible());
  EXPECT_EQ(panel->Caption(), "Duets");
  EXPECT_EQ(frmMain->State().settings.customListNames[1], "Duets");
  CloseAndFree();
  EXPECT_EQ(TIniFile(folder_.path() + "Larkspur.ini").ReadString("user", "category.2", "?"), "Duets");
}

// The designed pictures of the custom lists carry a note icon in their left
// 42 pixels, with a glow of 3 more on the selected list; a list's name,
// centred on its panel, keeps 3 pixels clear of that.
constexpr int kClearOfIcon = 48;

// Where the name starts on its panel at that size of the panel's font.
int CaptionLeft(TepImagePanel* panel, const std::string& name, int size) {
  TFont font;
  font.Assign(panel->Font());
  font.SetSize(size);
  return (panel->ClientWidth() - TMeasureCanvas(&font).TextWidth(name)) / 2;
}

// Names of the widest capital up to the editor's limit: each is drawn at the
// largest size that keeps it clear of the icon.
TEST_F(SongCommandsTest, ARenamedListsNameTakesTheLargestSizeThatKeepsItClearOfTheIcon) {
  StartWith({});
  TepImagePanel* panel = frmMain->pnlCustom[0];
  const int designed = panel->Font()->Size();
  for (size_t n = 1; n <= size_t(frmMain->edtCategoryEditor->MaxLength()); ++n) {
    SCOPED_TRACE(n);
    const std::string name(n, 'W');
    LongPress(panel);
    ASSERT_TRUE(frmMain->edtCategoryEditor->Visible());
    frmMain->edtCategoryEditor->SetText(name);
    InjectKeyPress(VK_RETURN);
    Pump();
    ASSERT_EQ(panel->Caption(), name);
    const int size = panel->Font()->Size();
    EXPECT_GE(CaptionLeft(panel, name, size), kClearOfIcon) << "at " << size << " points";
    if (size < designed) EXPECT_LT(CaptionLeft(panel, name, size + 1), kClearOfIcon) << "fits at " << size + 1;
  }
}

TEST_F(SongCommandsTest, DragAndDropFilesSongsInListsAndOnlyRemainingHitsTakesThemBack) {
  StartWith({{"Song A", "A"}, {"Song B", "B"}});
  // From "All hits" onto custom list 3: filed there, still listed here.
  InjectDrag(OnRow(0, 100, 30), OnMain(19 + 100, 309 + 30), 12);
  Pump();
  EXPECT_EQ(frmMain->SongLists().Base()[0]->Entry->Category, 3);
  EXPECT_EQ(frmMain->SongLists().Shown().size(), 2u);
  EXPECT_EQ(SongsOnDiskNow(CataloguePath()).at(0).Category, 3) << "written at once";

  // From custom list 3 the PLAY LIST takes it only in "Remaining hits".
  frmMain->pnlMultipleClick(frmMain->pnlCustom[2]);
  ASSERT_EQ(frmMain->SongLists().Shown().size(), 1u);
  InjectDrag(OnRow(0, 100, 30), OnMain(84 + 100, 100 + 30), 12);
  Pump();
  EXPECT_EQ(frmMain->SongLists().Shown().size(), 1u);
  EXPECT_EQ(frmMain->SongLists().EntryOfRow(0)->Entry->Category, 3);

  frmMain->pnlMultipleClick(frmMain->pnlMultiple);
  frmMain->btnSwitchClick(frmMain->btnSwitch);  // "Remaining hits"
  frmMain->pnlMultipleClick(frmMain->pnlCustom[2]);
  InjectDrag(OnRow(0, 100, 30), OnMain(84 + 100, 100 + 30), 12);
  Pump();
  EXPECT_EQ(frmMain->SongLists().Shown().size(), 0u);  // it left the custom list
  EXPECT_EQ(frmMain->lblTotal->Caption(), "0 / 0");
  for (const TMidiEntry& song : SongsOnDiskNow(CataloguePath())) EXPECT_EQ(song.Category, 0) << song.Title;
}

TEST_F(SongCommandsTest, ASongFiledFromRemainingHitsLeavesThatList) {
  StartWith({{"Song A", "A"}, {"Song B", "B"}});
  frmMain->btnSwitchClick(frmMain->btnSwitch);  // "Remaining hits"
  InjectDrag(OnRow(0, 100, 30), OnMain(19 + 100, 309 + 30), 12);  // onto custom list 3
  Pump();
  EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"Song B"}));
  EXPECT_EQ(frmMain->lblTotal->Caption(), "1 / 1");
  EXPECT_EQ(frmMain->lblPages->Caption(), "1 / 1");
}

TEST_F(SongCommandsTest, DroppingTheLastSongOfTheLastPageGoesAPageBack) {
  std::vector<Song> songs;
  for (int i = 0; i < 7; ++i) songs.push_back({Format("Song %d", i), Format("Artist %d", i), "", 1});
  StartWith(songs);
  frmMain->pnlMultipleClick(frmMain->pnlCustom[0]);
  frmMain->btnNavPrevClick(frmMain->btnNavNext);
  ASSERT_EQ(frmMain->SongLists().Page(), 1);
  InjectDrag(OnRow(0, 100, 30), OnMain(19 + 100, 239 + 30), 12);
  Pump();
  EXPECT_EQ(frmMain->SongLists().Page(), 0);
  EXPECT_EQ(frmMain->SongLists().PageCount(), 1);
  EXPECT_EQ(frmMain->lblPages->Caption(), "1 / 1");
  EXPECT_EQ(frmMain->lblTotal->Caption(), "6 / 6");
}

TEST_F(SongCommandsTest, DeleteAsksAndRemovesOnlyOnOk) {
  StartWith({{"Keep Me", "Singer"}, {"", "", "no_texts.mid"}});
  ClickRow(1);  // by artist, the song without texts comes first
  const std::string question = AnswerBox(VK_ESCAPE, [] { InjectKeyPress(VK_DELETE); });
  EXPECT_EQ(question,
            "\r\n\r\nYou are about to remove from jukebox entry :\r\n\" Keep Me \"\r\n\" Singer \"\r\n");
  EXPECT_EQ(frmMain->SongLists().Shown().size(), 2u);

  ClickRow(0);
  const std::string second = AnswerBox(VK_RETURN, [] { InjectKeyPress(VK_DELETE); });
  EXPECT_EQ(second, "\r\n\r\nYou are about to remove from jukebox entry :\r\n/music/no_texts.mid\r\n");
  EXPECT_EQ(frmMain->SongLists().Shown().size(), 1u);
  EXPECT_EQ(frmMain->SongLists().Selected(), nullptr);
  EXPECT_EQ(frmMain->lblTotal->Caption(), "1 / 1");
  // The file loses the song with the save at the close.
  EXPECT_EQ(SongsOnDiskNow(CataloguePath()).size(), 2u);
  CloseAndFree();
  EXPECT_EQ(ReadCatalogue().size(), 1u);
}

// The filter keeps the keyboard while the user types in it; a click on a
// row takes it, so Delete then asks about the song clicked.
TEST_F(SongCommandsTest, AClickOnARowAfterTheFilterTakesTheKeysToTheSong) {
  StartWith({{"Keep Me", "Singer"}, {"Go Away", "Other"}});
  ClickMain(frmMain->edtFilter->Left() + 10, frmMain->edtFilter->Top() + 10);
  ASSERT_TRUE(frmMain->edtFilter->Focused());
  InjectText("e");  // both songs hold an "e"
  Pump();
  RunFor(2000);
  ASSERT_EQ(frmMain->SongLists().Filter(), "E");
  ClickRow(0);  // by artist, "Go Away" comes first
  EXPECT_FALSE(frmMain->edtFilter->Focused());
  const std::string question = AnswerBox(VK_RETURN, [] { InjectKeyPress(VK_DELETE); });
  EXPECT_EQ(question, "\r\n\r\nYou are about to remove from jukebox entry :\r\n\" Go Away \"\r\n\" Other \"\r\n");
  EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"Keep Me"}));
  EXPECT_EQ(frmMain->edtFilter->Text(), "e") << "the filter keeps its text";
}

TEST_F(SongCommandsTest, DeleteWhileTypingInTheFilterEditsTheFilter) {
  StartWith({{"One", "A"}});
  ClickRow(0);
  frmMain->edtFilter->SetFocus();
  InjectText("ab");
  InjectKeyPress(VK_LEFT);
  InjectKeyPress(VK_DELETE);
  Pump();
  EXPECT_EQ(frmMain->edtFilter->Text(), "a");
  EXPECT_FALSE(frmMessage->Visible());
  EXPECT_EQ(frmMain->SongLists().Shown().size(), 1u);
}

}  // namespace

namespace {

using jukebox_test::Song;

class ScreenHandOverTest : public JukeboxFixture {
 protected:
  // Runs the main window's Import and answers the chooser, then (for a
  // local import) the wizard, with what the user does there.
  void Import(int choice, const std::function<void()>& inWizard = {}) {
    WhenShown([] { return frmSelectImport; }, [choice, inWizard] {
      if (choice == kChooseLocalImport)
        WhenShown([] { return frmJukeBox; }, [inWizard] {
          EXPECT_EQ(frmJukeBox->Page(), TWizardPage::Folder);
          if (inWizard) inWizard();
          frmJukeBox->SetModalResult(2);
        });
      frmSelectImport->SetModalResult(choice);
    });
    frmMain->btnImportClick(frmMain->btnImport);
    Pump();
  }
};

TEST_F(ScreenHandOverTest, AfterTheWizardTheListsAreBuiltAgainAndOtherChoicesChangeNothing) {
  TStandInOpener opener;
  StartWith({{"Old", "A"}});
  Import(mrCancel);
  EXPECT_FALSE(frmJukeBox->Visible());
  Import(kChooseSongShop);  // no shop address is set: nothing opens
  EXPECT_FALSE(opener.AnythingOpened());
  EXPECT_EQ(frmMain->SongLists().Shown().size(), 1u);

  Import(kChooseLocalImport, [&] {
    // What an import adds reaches the catalogue the main window lent.
    auto entry = std::make_unique<TMidiEntry>();
    entry->FileSize = 77;
    entry->Crc = 7;
    entry->Title = "New";
    entry->Artist = "B";
    entry->Locations = {"/music/new.mid"};
    frmMain->State().catalogue->AddIfNew(entry);
  });
  EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"Old", "New"}));
  EXPECT_EQ(frmMain->lblTotal->Caption(), "2 / 2");
}

TEST_F(ScreenHandOverTest, TheShopChoiceOpensTheShopPage) {
  TStandInOpener opener;
  PutSkin("Flat", jukebox_test::FlatSkin());
  WriteIni("[Defaults]\ndeveloper.mode=1\nSkin=Flat\n[Web]\nshop=https://shop.example/songs\n");
  WriteCatalogue({{"Old", "A"}});
  Start();
  ASSERT_EQ(frmMain->State().languageCode, "") << "no language library: the page has no language";
  Import(kChooseSongShop);
  EXPECT_EQ(opener.OpenedAddress(), "https://shop.example/songs");
  EXPECT_FALSE(frmJukeBox->Visible());
  EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"Old"}));
}

TEST_F(ScreenHandOverTest, SettingsChangesAreTakenBackWithTheTimerStoppedMeanwhile) {
  StartWith({{"Kept", "A", "", 1}, {"Loose", "B", "", 0}});
  ClickRow(1);
  ASSERT_NE(frmMain->SongLists().Selected(), nullptr);
  bool timerWhileShown = true;
  WhenShown([] { return frmSettings; }, [&] {
    EXPECT_FALSE(frmSettings->ClickSoundsOn == false);
    EXPECT_EQ(frmSettings->Player, frmMain->State().outPlayer.get());
    timerWhileShown = frmMain->timerPermanent->Enabled();
    // The user removes the unclassified songs and picks other devices.
    frmSettings->btnRemoveUnclassifiedClick(frmSettings->btnRemoveUnclassified);
    frmSettings->MidiOutDevice = 3;
    frmSettings->WaveInDevice = 2;
    frmSettings->ClickSoundsOn = false;
    frmSettings->SetModalResult(mrOk);
  });
  // The removal asks first.
  WhenShown([] { return frmMessage; }, [] { InjectKeyPress(VK_RETURN); });
  frmMain->btnSettingsClick(frmMain->btnSettings);
  Pump();
  EXPECT_FALSE(timerWhileShown);
  EXPECT_TRUE(frmMain->timerPermanent->Enabled());
  EXPECT_EQ(frmMain->State().settings.midiOutDevice, 3);
  EXPECT_EQ(frmMain->State().settings.waveInDevice, 2);
  EXPECT_FALSE(frmMain->State().settings.clickSoundsOn);
  EXPECT_FALSE(frmMain->wavButtons->Enabled());
  ASSERT_TRUE(frmSettings->UnclassifiedRemoved());
  EXPECT_EQ(frmMain->SongLists().Selected(), nullptr);
  EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"Kept"}));  // the PLAY LIST is built again
  // Play has nothing to play until a row is clicked.
  frmMain->btnPlayClick(frmMain->btnPlay);
  EXPECT_FALSE(frmMessage->Visible());
}

}  // namespace
