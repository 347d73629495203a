// The main window's start and close: what it reads and writes in the
// settings file, the skin it opens (and what it falls back to), the
// catalogue it holds, the switches, and the web pages.
#include <gtest/gtest.h>

#include "jukebox/AudioDeviceScreen.h"
#include "jukebox/ImportSourceChooser.h"
#include "jukebox/ImportWizard.h"
#include "jukebox/SettingsScreen.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/ListBox.h"
#include "services/MonitorSelector.h"
#include "singing/HiScoreDialog.h"
#include "singing/SingingScreen.h"
#include "tests/jukebox/JukeboxFixture.h"

namespace {

using jukebox_test::Song;

class MainWindowStartTest : public JukeboxFixture {};

// With no settings file in the folder, every value comes from the defaults; the settings file is
// written only by the close, so it is read only after CloseAndFree.
TEST_F(MainWindowStartTest, WithoutSettingsItStartsOnTheDefaultsAndWritesThemAtClose) {
  folder_.Put("data/skins/default/skin.bmp", skinfixtures::SolidBmp(clWhite));
  // The language library beside the program, as shipped: three languages.
  folder_.Put("LarkspurLoc.so", testsupport::ReadFile(LARKSPUR_LOC_LIBRARY));
  Start();
  // ASSERT rather than EXPECT: if the library gave no three languages, the index and text checks
  // after it would mean nothing.
  ASSERT_EQ(frmMain->LOCALIZER->LanguageCodes()->Count(), 3);
  // No language key was read, so the first of the three languages is taken.
  EXPECT_EQ(frmMain->LOCALIZER->getLangIndex(), 0);
  EXPECT_EQ(frmMain->State().settings.charset, DEFAULT_CHARSET);
  EXPECT_EQ(frmMain->State().skinPack->Name(), "default");
  EXPECT_TRUE(frmMain->State().settings.clickSoundsOn);
  EXPECT_EQ(frmMain->State().settings.midiOutDevice, 0);
  EXPECT_EQ(frmMain->State().settings.waveInDevice, 0);
  // Each of the kCustomLists names and its panel caption get the same default text.
  for (int k = 0; k < kCustomLists; ++k) {
    EXPECT_EQ(frmMain->State().settings.customListNames[k], "Custom list");
    EXPECT_EQ(frmMain->pnlCustom[k]->Caption(), "Custom list");
  }
  EXPECT_TRUE(DirectoryExists(folder_.path() + "data/tmp"));
  EXPECT_TRUE(FileExists(CataloguePath()));
  EXPECT_TRUE(frmMain->btnImport->Enabled());
  EXPECT_TRUE(frmMain->btnSettings->Enabled());
  EXPECT_EQ(frmMain->SongLists().Panel(), 0);
  EXPECT_EQ(frmMain->SongLists().Mode(), TPlayListMode::AllHits);
  CloseAndFree();

  TIniFile ini(folder_.path() + "Larkspur.ini");
  EXPECT_EQ(ini.ReadString("Defaults", "Skin", "?"), "default");
  EXPECT_EQ(ini.ReadString("Defaults", "click.on", "?"), "1");
  EXPECT_EQ(ini.ReadString("Device", "midi.out", "?"), "0");
  EXPECT_EQ(ini.ReadString("Device", "wave.in", "?"), "0");
  // The keys count from 1, so category.1 holds customListNames[0] and pnlCustom[0], as "Rock"
  // shows in the next test.
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(ini.ReadString("user", Format("category.%d", k), "?"), "Custom list");
  // Keys only read are not written.
  EXPECT_FALSE(ini.ValueExists("Custom", "language"));
  EXPECT_FALSE(ini.ValueExists("Defaults", "Charset"));
}

// The settings here differ from every default, so each value seen after the start can only have
// come from the file.
TEST_F(MainWindowStartTest, SettingsAreReadAndTheChangedStateIsWrittenBack) {
  PutSkin("Blue.v2", jukebox_test::FlatSkin());
  // Skin is given as a path elsewhere: only its base name, without ".skin", picks the pack from
  // the program's skins folder, and the dot inside "Blue.v2" stays.
  WriteIni(
      "[Defaults]\nSkin=/somewhere/else/Blue.v2.skin\nclick.on=0\ndeveloper.mode=1\nCharset=GREEK_CHARSET\n"
      "[user]\ncategory.1=Rock\ncategory.3=Slow\n[Device]\nmidi.out=2\nwave.in=1\n");
  Start();
  EXPECT_EQ(frmMain->State().skinPack->Name(), "Blue.v2");
  EXPECT_EQ(frmMain->State().skinPack->State(), TSkinPack::TState::Pack);
  EXPECT_FALSE(frmMain->State().settings.clickSoundsOn);
  // With click sounds off, the button sounds are disabled too.
  EXPECT_FALSE(frmMain->wavButtons->Enabled());
  EXPECT_EQ(frmMain->State().settings.charset, GREEK_CHARSET);
  EXPECT_EQ(frmMain->edtFilter->Font()->Charset(), GREEK_CHARSET);
  EXPECT_EQ(frmMain->State().titleFont->Charset(), GREEK_CHARSET);
  EXPECT_EQ(frmMain->State().settings.midiOutDevice, 2);
  EXPECT_EQ(frmMain->State().settings.waveInDevice, 1);
  EXPECT_EQ(frmMain->pnlCustom[0]->Caption(), "Rock");
  // No category.2 is in the file, so the second panel keeps the default caption.
  EXPECT_EQ(frmMain->pnlCustom[1]->Caption(), "Custom list");
  EXPECT_EQ(frmMain->pnlCustom[2]->Caption(), "Slow");
  EXPECT_TRUE(frmMain->State().settings.developerSwitch);
  EXPECT_FALSE(frmMain->State().displaySwitched);
  EXPECT_EQ(frmTransition, nullptr);  // no splash with the developer switch
  // Changed after the start, so the value written at close comes from the window's state and not
  // from the file it read.
  frmMain->State().settings.customListNames[1] = "";
  CloseAndFree();

  TIniFile ini(folder_.path() + "Larkspur.ini");
  // Written back as the bare name, not as the path that was read.
  EXPECT_EQ(ini.ReadString("Defaults", "Skin", "?"), "Blue.v2");
  EXPECT_EQ(ini.ReadString("Defaults", "click.on", "?"), "0");
  EXPECT_EQ(ini.ReadString("Device", "midi.out", "?"), "2");
  EXPECT_EQ(ini.ReadString("user", "category.1", "?"), "Rock");
  EXPECT_EQ(ini.ReadString("user", "category.2", "?"), "");  // an empty name is written back empty
  EXPECT_EQ(ini.ReadString("Defaults", "developer.mode", "?"), "1");  // kept as it was
}

TEST_F(MainWindowStartTest, TheCatalogueIsHeldWhileTheWindowLivesAndSavedWholeAtClose) {
  WriteIni("[Defaults]\ndeveloper.mode=1\n");
  WriteCatalogue({{"One", "A"}, {"Two", "B"}});
  Start();
  UMidiEntryCollection other;
  // While the window lives it holds the catalogue open, so a second collection cannot open the
  // same file.
  EXPECT_ANY_THROW(other.Open(CataloguePath()));
  CloseAndFree();
  EXPECT_EQ(ReadCatalogue().size(), 2u);
  // The save goes through a temporary file that is gone once the save is done.
  EXPECT_FALSE(FileExists(CataloguePath() + ".001_TMP"));
}

TEST_F(MainWindowStartTest, PlayImportAndSettingsAreEnabledAtTheTimersThirdTick) {
  WriteIni("[Defaults]\ndeveloper.mode=1\n");
  // The windows are made and shown here instead of in Start(), so the timer's ticks are counted
  // from the show.
  CreateProgramWindows();
  frmMain->Show();
  Pump();
  TepBMPButton* const buttons[] = {frmMain->btnPlay, frmMain->btnImport, frmMain->btnSettings};
  // By 250 ms the ticks at 100 and 200 have passed, and none of the three buttons is on yet.
  RunFor(250);  // two ticks of the 100 ms timer
  for (TepBMPButton* button : buttons) EXPECT_FALSE(button->Enabled()) << button->Name();
  // Going on to 350 ms takes in the tick at 300, which turns all three on.
  RunFor(100);
  for (TepBMPButton* button : buttons) EXPECT_TRUE(button->Enabled()) << button->Name();
  CloseAndFree();
}

// Hears of each window as it is freed (a window being freed is only a
// component by then: it is known by its address).
class TFreeWatch : public TComponent {
 public:
  // It has no owner; it lives on the test's stack and goes at the end of the test.
  TFreeWatch() : TComponent(nullptr) {}
  std::vector<const TComponent*> freed;

 protected:
  // Called for each form given to FreeNotification as that form is destroyed; only its address is
  // kept, since the object is half gone.
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == opRemove) freed.push_back(component);
  }
};

// The eight windows the program makes are each watched in two ways: through their OnDestroy
// handler and through a free notification.
TEST_F(MainWindowStartTest, AtTheEndTheWindowsEndAndAreFreedTheLastMadeFirst) {
  WriteIni("[Defaults]\ndeveloper.mode=1\n");
  Start();
  // The order the program makes them in.
  const std::vector<std::pair<TComponent*, std::string>> made = {
      {frmMain, "main"},         {frmHiScore, "high scores"},  {frmMessage, "message"}, {frmJukeBox, "wizard"},
      {frmSettings, "settings"}, {frmSelectImport, "chooser"}, {frmMidiLab, "singing"}, {frmAudioParams, "audio"}};
  // The program's windows are exactly these, so none can end unwatched.
  ASSERT_EQ(Application->ComponentCount(), int(made.size()));
  std::vector<std::string> ended;
  TFreeWatch watch;
  for (const auto& [window, name] : made) {
    ASSERT_NE(window, nullptr) << name;
    auto* form = static_cast<TCustomForm*>(window);
    // Wraps the window's own handler: the name is recorded first, then the handler it had is still
    // called. The name is copied so that each lambda keeps its own.
    form->OnDestroy = [own = form->OnDestroy, &ended, name = name](TObject* sender) {
      ended.push_back(name);
      if (own) own(sender);
    };
    watch.FreeNotification(form);
  }
  frmMain->Close();
  FreeProgramWindows();
  ForgetWindows();

  std::vector<std::string> lastFirst;
  // The expected order is the made list read backwards.
  for (auto it = made.rbegin(); it != made.rend(); ++it) lastFirst.push_back(it->second);
  EXPECT_EQ(ended, lastFirst);
  std::vector<std::string> freed;
  // Recorded addresses are only compared with the made list, never used, since those windows are
  // freed.
  for (const TComponent* window : watch.freed)
    for (const auto& [w, name] : made)
      if (w == window) freed.push_back(name);
  EXPECT_EQ(freed, lastFirst);
  EXPECT_EQ(Application->ComponentCount(), 0);
  // The main window's end let the catalogue go.
  UMidiEntryCollection other;
  EXPECT_NO_THROW(other.Open(CataloguePath()));
}

}  // namespace

namespace {

class MainWindowDisplayTest : public JukeboxFixture {
 protected:
  // Two virtual monitors; the second one starts at x = 1024, to the right of the first, as the
  // window bounds below show.
  std::string MonitorSpec() const override { return "1024x768 ; 1280x1024"; }
  static TDisplayMode ModeOf(int device) { return Display().CurrentMode(device); }
};

TEST_F(MainWindowDisplayTest, TheChosenMonitorRunsAt800x600UntilTheWindowIsDestroyed) {
  // No developer.mode, so the splash and the monitor chooser both run.
  WriteIni("[Defaults]\nSkin=none\n");
  // The splash goes by in driven time; then the chooser asks between the two monitors.
  std::vector<std::string> lines;
  // Looked for every few driven milliseconds, so that time goes on meanwhile.
  TTimerId poll = 0;
  // Start() does not return while the chooser is open and waiting for an answer, so a 5 ms timer
  // answers it. The timer reads poll by reference, so it can stop itself.
  poll = MainLoop().SetTimer(5, [&] {
    auto* chooser = dynamic_cast<TfrmMonitorSelector*>(Application->FindComponent("frmMonitorSelector"));
    // Does nothing until the chooser exists and is on screen.
    if (!chooser || !chooser->Visible()) return;
    MainLoop().KillTimer(poll);
    for (int i = 0; i < chooser->lstMon->Items()->Count(); ++i) lines.push_back(chooser->lstMon->Items()->Strings(i));
    chooser->lstMon->SetItemIndex(1);
    chooser->SetModalResult(mrOk);
  });
  Start();
  EXPECT_EQ(lines, (std::vector<std::string>{"0. Virtual monitor 1 (1024x768)", "1. Virtual monitor 2 (1280x1024)"}));
  ASSERT_NE(frmTransition, nullptr);  // the splash was shown first
  EXPECT_TRUE(frmMain->State().displaySwitched);
  EXPECT_EQ(ModeOf(1).Width, 800);
  // 800 x 600 placed at the left edge of the second monitor, at x = 1024.
  EXPECT_EQ(frmMain->BoundsRect(), Bounds(1024, 0, 800, 600));
  CloseAndFree();
  // Freeing the window puts the monitor back in its 1280-wide mode.
  EXPECT_EQ(ModeOf(1).Width, 1280);
}

}  // namespace
