// What the main window does around the screens it opens: the import chooser
// and wizard (the lists are built again after the wizard, whatever it did)
// and the settings screen (its changes taken back: a new skin on every
// window, a clean-up that forgets the selection, the devices and the click
// sounds).
#include <gtest/gtest.h>

#include "jukebox/ImportSourceChooser.h"
#include "jukebox/ImportWizard.h"
#include "jukebox/SettingsScreen.h"
#include "tests/jukebox/JukeboxFixture.h"
#include "tests/jukebox/StandInOpener.h"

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
