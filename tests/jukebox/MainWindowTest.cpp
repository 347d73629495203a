// The main window's start and close: what it reads and writes in the
// settings file, the skin it opens (and what it falls back to), the
// catalogue it holds, the switches, and the web pages.
//
// What the main window does with broken input at its start and close: a
// saved skin that cannot be opened or shown (and stays the one saved), an
// empty star picture, a settings file that cannot be read, a damaged
// catalogue, a language that types into the filter box, a help page that
// is not there, and a close with nothing to save where nothing can be saved.
//
// From the splash to the main window: once the program has switched its
// monitor to 800 x 600, every frame shown full screen holds the main window
// where it stands, never the bare desktop colour the screen has where no
// window is.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "jukebox/AudioDeviceScreen.h"
#include "jukebox/ImportSourceChooser.h"
#include "jukebox/ImportWizard.h"
#include "jukebox/SettingsScreen.h"
#include "platform/core/SysUtils.h"
#include "platform/display/Display.h"
#include "platform/display/HeadlessPresenter.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "services/MonitorSelector.h"
#include "services/TextSource.h"
#include "singing/HiScoreDialog.h"
#include "singing/SingingScreen.h"
#include "tests/jukebox/JukeboxFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using jukebox_test::Song;

class MainWindowStartTest : public JukeboxFixture {};

TEST_F(MainWindowStartTest, WithoutSettingsItStartsOnTheDefaultsAndWritesThemAtClose) {
  folder_.Put("data/skins/default/skin.bmp", skinfixtures::SolidBmp(clWhite));
  // The language library beside the program, as shipped: three languages.
  folder_.Put("LarkspurLoc.so", testsupport::ReadFile(LARKSPUR_LOC_LIBRARY));
  Start();
  ASSERT_EQ(frmMain->LOCALIZER->LanguageCodes()->Count(), 3);
  EXPECT_EQ(frmMain->LOCALIZER->getLangIndex(), 0);
  EXPECT_EQ(frmMain->State().settings.charset, DEFAULT_CHARSET);
  EXPECT_EQ(frmMain->State().skinPack->Name(), "default");
  EXPECT_TRUE(frmMain->State().settings.clickSoundsOn);
  EXPECT_EQ(frmMain->State().settings.midiOutDevice, 0);
  EXPECT_EQ(frmMain->State().settings.waveInDevice, 0);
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
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(ini.ReadString("user", Format("category.%d", k), "?"), "Custom list");
  // Keys only read are not written.
  EXPECT_FALSE(ini.ValueExists("Custom", "language"));
  EXPECT_FALSE(ini.ValueExists("Defaults", "Charset"));
}

TEST_F(MainWindowStartTest, SettingsAreReadAndTheChangedStateIsWrittenBack) {
  PutSkin("Blue.v2", jukebox_test::FlatSkin());
  WriteIni(
      "[Defaults]\nSkin=/somewhere/else/Blue.v2.skin\nclick.on=0\ndeveloper.mode=1\nCharset=GREEK_CHARSET\n"
      "[user]\ncategory.1=Rock\ncategory.3=Slow\n[Device]\nmidi.out=2\nwave.in=1\n");
  Start();
  EXPECT_EQ(frmMain->State().skinPack->Name(), "Blue.v2");
  EXPECT_EQ(frmMain->State().skinPack->State(), TSkinPack::TState::Pack);
  EXPECT_FALSE(frmMain->State().settings.clickSoundsOn);
  EXPECT_FALSE(frmMain->wavButtons->Enabled());
  EXPECT_EQ(frmMain->State().settings.charset, GREEK_CHARSET);
  EXPECT_EQ(frmMain->edtFilter->Font()->Charset(), GREEK_CHARSET);
  EXPECT_EQ(frmMain->State().titleFont->Charset(), GREEK_CHARSET);
  EXPECT_EQ(frmMain->State().settings.midiOutDevice, 2);
  EXPECT_EQ(frmMain->State().settings.waveInDevice, 1);
  EXPECT_EQ(frmMain->pnlCustom[0]->Caption(), "Rock");
  EXPECT_EQ(frmMain->pnlCustom[1]->Caption(), "Custom list");
  EXPECT_EQ(frmMain->pnlCustom[2]->Caption(), "Slow");
  EXPECT_TRUE(frmMain->State().settings.developerSwitch);
  EXPECT_FALSE(frmMain->State().displaySwitched);
  EXPECT_EQ(frmTransition, nullptr);  // no splash with the developer switch
  frmMain->State().settings.customListNames[1] = "";
  CloseAndFree();

  TIniFile ini(folder_.path() + "Larkspur.ini");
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
  EXPECT_ANY_THROW(other.Open(CataloguePath()));
  CloseAndFree();
  EXPECT_EQ(ReadCatalogue().size(), 2u);
  EXPECT_FALSE(FileExists(CataloguePath() + ".001_TMP"));
}

TEST_F(MainWindowStartTest, PlayImportAndSettingsAreEnabledAtTheTimersThirdTick) {
  WriteIni("[Defaults]\ndeveloper.mode=1\n");
  CreateProgramWindows();
  frmMain->Show();
  Pump();
  TepBMPButton* const buttons[] = {frmMain->btnPlay, frmMain->btnImport, frmMain->btnSettings};
  RunFor(250);  // two ticks of the 100 ms timer
  for (TepBMPButton* button : buttons) EXPECT_FALSE(button->Enabled()) << button->Name();
  RunFor(100);
  for (TepBMPButton* button : buttons) EXPECT_TRUE(button->Enabled()) << button->Name();
  CloseAndFree();
}

// Hears of each window as it is freed (a window being freed is only a
// component by then: it is known by its address).
class TFreeWatch : public TComponent {
 public:
  TFreeWatch() : TComponent(nullptr) {}
  std::vector<const TComponent*> freed;

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == opRemove) freed.push_back(component);
  }
};

TEST_F(MainWindowStartTest, AtTheEndTheWindowsEndAndAreFreedTheLastMadeFirst) {
  WriteIni("[Defaults]\ndeveloper.mode=1\n");
  Start();
  // The order the program makes them in.
  const std::vector<std::pair<TComponent*, std::string>> made = {
      {frmMain, "main"},         {frmHiScore, "high scores"},  {frmMessage, "message"}, {frmJukeBox, "wizard"},
      {frmSettings, "settings"}, {frmSelectImport, "chooser"}, {frmMidiLab, "singing"}, {frmAudioParams, "audio"}};
  ASSERT_EQ(Application->ComponentCount(), int(made.size()));
  std::vector<std::string> ended;
  TFreeWatch watch;
  for (const auto& [window, name] : made) {
    ASSERT_NE(window, nullptr) << name;
    auto* form = static_cast<TCustomForm*>(window);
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
  for (auto it = made.rbegin(); it != made.rend(); ++it) lastFirst.push_back(it->second);
  EXPECT_EQ(ended, lastFirst);
  std::vector<std::string> freed;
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
  std::string MonitorSpec() const override { return "1024x768 ; 1280x1024"; }
  static TDisplayMode ModeOf(int device) { return Display().CurrentMode(device); }
};

TEST_F(MainWindowDisplayTest, TheChosenMonitorRunsAt800x600UntilTheWindowIsDestroyed) {
  WriteIni("[Defaults]\nSkin=none\n");
  // The splash goes by in driven time; then the chooser asks between the two monitors.
  std::vector<std::string> lines;
  // Looked for every few driven milliseconds, so that time goes on meanwhile.
  TTimerId poll = 0;
  poll = MainLoop().SetTimer(5, [&] {
    auto* chooser = dynamic_cast<TfrmMonitorSelector*>(Application->FindComponent("frmMonitorSelector"));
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
  EXPECT_EQ(frmMain->BoundsRect(), Bounds(1024, 0, 800, 600));
  CloseAndFree();
  EXPECT_EQ(ModeOf(1).Width, 1280);
}

}  // namespace

namespace {

using jukebox_test::Song;

class MainWindowMendsTest : public JukeboxFixture {
 protected:
  // The text of every message box shown while action() runs, each answered
  // with OK once it is up.
  static std::vector<std::string> BoxesDuring(const std::function<void()>& action) {
    TNoticeWatch notices;
    action();
    return notices.texts;
  }

  // Writes three songs and changes one byte of the second one's record: a
  // space before its title's length becomes a digit.
  void WriteDamagedCatalogue() {
    WriteCatalogue({{"Alpha", "A"}, {"Bravo", "B"}, {"Charlie", "C"}});
    int64_t second = 0;
    {
      UMidiEntryCollection catalogue;
      catalogue.Open(CataloguePath());
      second = catalogue.Item(1)->RecordOffset;
    }
    std::string bytes = testsupport::ReadFile(CataloguePath());
    bytes[size_t(second) + 2 * 34 + 25] = '9';
    testsupport::WriteFile(CataloguePath(), bytes);
  }
};

TColor BackgroundOf(TfrmMain* form) {
  TGraphic* g = form->bmpBackground->Bitmap()->Graphic();
  if (!g || g->Empty()) return clNone;
  TBitmap copy;
  copy.SetSize(g->Width(), g->Height());
  copy.Canvas()->Draw(0, 0, g);
  return copy.Canvas()->Pixel(1, 1);
}

TEST_F(MainWindowMendsTest, ASavedSkinThatCannotBeUsedFallsBackToDefaultThenToTheDesignedLook) {
  using skinfixtures::SolidBmp;
  const skinfixtures::TEntries goodDefault = {{"main-bg-01.jpg", skinfixtures::SolidJpeg(8, 8, clBlue)}};
  struct Case {
    const char* what;
    std::string savedPack;  // bytes of "data/skins/Broken.skin"
    bool defaultThere;
    std::string expectedName;
    bool expectOpen;
  } cases[] = {
      {"undecodable picture", skinfixtures::PackBytes(SolidBmp(clWhite), {{"main-bg-01.jpg", "garbage"}}), true,
       "default", true},
      {"undecodable picture, no default", skinfixtures::PackBytes(SolidBmp(clWhite), {{"main-bg-01.jpg", "xx"}}),
       false, "default", false},
      {"missing skin", "", true, "default", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    skinfixtures::ProgramFolder folder;  // a fresh program folder each time
    if (!c.savedPack.empty()) folder.Put("data/skins/Broken.skin", c.savedPack);
    if (c.defaultThere)
      folder.Put("data/skins/default.skin", skinfixtures::PackBytes(SolidBmp(clWhite), goodDefault));
    folder.Put("Larkspur.ini", "[Defaults]\ndeveloper.mode=1\nSkin=Broken\n");
    std::string told;  // the user hears why the saved skin is not shown
    WhenShown([] { return frmMessage; }, [&told] {
      told = frmMessage->lblMessage->Caption();
      frmMessage->SetModalResult(mrOk);
    });
    ASSERT_NO_THROW(Start());
    EXPECT_NE(told.find("\"Broken\""), std::string::npos) << told;
    EXPECT_EQ(frmMain->State().skinPack->Name(), c.expectedName);
    EXPECT_EQ(frmMain->State().skinPack->State() != TSkinPack::TState::Closed, c.expectOpen);
    if (c.expectOpen) EXPECT_TRUE(NearColour(ColorToRGB(BackgroundOf(frmMain)), clBlue));
    else EXPECT_EQ(BackgroundOf(frmMain), clNone);  // nothing of the broken skin stays
    CloseAndFree();
    // The skin that stood in is not the user's choice.
    EXPECT_EQ(TIniFile(folder.path() + "Larkspur.ini").ReadString("Defaults", "Skin", "?"), "Broken");
  }
}

// After a start that fell back from the saved skin, a skin picked in the
// settings is the one saved.
TEST_F(MainWindowMendsTest, ASkinPickedInTheSettingsAfterAFallBackIsSaved) {
  using skinfixtures::SolidBmp;
  const skinfixtures::TEntries good = {{"main-bg-01.jpg", skinfixtures::SolidJpeg(8, 8, clBlue)}};
  folder_.Put("data/skins/Broken.skin", skinfixtures::PackBytes(SolidBmp(clWhite), {{"main-bg-01.jpg", "xx"}}));
  folder_.Put("data/skins/default.skin", skinfixtures::PackBytes(SolidBmp(clWhite), good));
  folder_.Put("data/skins/Other.skin", skinfixtures::PackBytes(SolidBmp(clWhite), good));
  WriteIni("[Defaults]\ndeveloper.mode=1\nSkin=Broken\n");
  TNoticeWatch notices;
  Start();
  ASSERT_EQ(frmMain->State().skinPack->Name(), "default");
  WhenShown([] { return frmSettings; }, [] {
    const std::vector<std::string>& skins = frmSettings->SkinList();
    const int other = int(std::find(skins.begin(), skins.end(), "Other") - skins.begin());
    ASSERT_LT(other, int(skins.size()));
    for (int shown = 0; shown + 1 < other; shown += 2) frmSettings->btnDownClick(frmSettings->btnDown);
    frmSettings->imgSkin1Click(other % 2 ? frmSettings->imgSkin2 : frmSettings->imgSkin1);
    frmSettings->SetModalResult(mrOk);
  });
  frmMain->btnSettingsClick(frmMain->btnSettings);
  Pump();
  ASSERT_EQ(frmMain->State().skinPack->Name(), "Other");
  CloseAndFree();
  EXPECT_EQ(TIniFile(folder_.path() + "Larkspur.ini").ReadString("Defaults", "Skin", "?"), "Other");
}

TEST_F(MainWindowMendsTest, AnEmptyStarPictureCountsAsTheDesignedStarWidth) {
  PutSkin("NoStars", jukebox_test::FlatSkin(0));
  WriteIni("[Defaults]\ndeveloper.mode=1\nSkin=NoStars\n");
  WriteCatalogue({{"Song", "Singer"}});
  // Pictures of no bytes make a damaged skin: the user is told, and the
  // window shows its plain look.
  WhenShown([] { return frmMessage; }, [] { frmMessage->SetModalResult(mrOk); });
  Start();
  EXPECT_EQ(frmMain->StarWidth(), 15);
  InjectClick(OnRow(0, 458 - 162 + 3 * 15 - 7, 20));  // three designed stars in
  Pump();
  EXPECT_EQ(frmMain->SongLists().EntryOfRow(0)->Entry->Rating, 3);
}

TEST_F(MainWindowMendsTest, AnUnreadableSettingsFileIsKeptAndTheCatalogueStillSaved) {
  // A folder where the settings file should be reads as nothing and cannot
  // be read back, as a file without read permission cannot (for any user).
  folder_.Put("Larkspur.ini/inside", "kept");
  WriteCatalogue({{"Song", "Singer"}});
  Start();
  frmMain->SongLists().EntryOfRow(0)->Entry->PlayCount = 7;  // only the close's save writes it
  int boxes = 0;
  std::string told;
  AnswerModal(
      frmMessage,
      [&] {
        frmMain->Close();
        return 0;
      },
      [&] {
        ++boxes;
        told = frmMessage->lblMessage->Caption();
        InjectKeyPress(VK_RETURN);
      });
  EXPECT_EQ(boxes, 1);
  EXPECT_NE(told.find("settings"), std::string::npos) << told;
  Application->ResetForTests();
  ForgetWindows();
  EXPECT_EQ(testsupport::ReadFile(folder_.path() + "Larkspur.ini/inside"), "kept");
  EXPECT_EQ(ReadCatalogue().at(0).PlayCount, 7);
}

// A settings file of junk past 1 MB is not read (it would cost minutes and
// gigabytes): the start takes the defaults, and the close tells once that
// the settings were not saved and leaves the file as it was.
TEST_F(MainWindowMendsTest, ASettingsFileOverOneMegabyteIsKeptUnreadAndToldOnceAtClose) {
  WriteIni("[Defaults]\ndeveloper.mode=1\n[user]\ncategory.1=Rock\n");
  const std::string path = folder_.path() + "Larkspur.ini";
  const off_t size = (1 << 20) + 1;
  ASSERT_EQ(::truncate(path.c_str(), size), 0);
  const std::string settings = testsupport::ReadFile(path);
  Start();
  EXPECT_EQ(frmMain->State().settings.customListNames[0], "Custom list") << "the default";
  const std::vector<std::string> atClose = BoxesDuring([&] { frmMain->Close(); });
  ASSERT_EQ(atClose.size(), 1u);
  EXPECT_NE(atClose[0].find("settings were not saved"), std::string::npos) << atClose[0];
  EXPECT_NE(atClose[0].find("larger than 1 MB"), std::string::npos) << atClose[0];
  FreeWithoutClosing();
  EXPECT_TRUE(testsupport::ReadFile(path) == settings) << "the file is as it was";
}

TEST_F(MainWindowMendsTest, ADamagedCatalogueIsToldOnceAtStart) {
  PutSkin("Flat", jukebox_test::FlatSkin());
  WriteIni("[Defaults]\ndeveloper.mode=1\nSkin=Flat\n");
  WriteDamagedCatalogue();
  const std::vector<std::string> atStart = BoxesDuring([&] {
    Start();
    RunFor(2000);
  });
  ASSERT_EQ(atStart.size(), 1u);
  EXPECT_NE(atStart[0].find("2 songs were recovered, 1 could not be read"), std::string::npos) << atStart[0];
  EXPECT_NE(atStart[0].find("\"" + CataloguePath() + ".bad\""), std::string::npos) << atStart[0];
  EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"Alpha", "Charlie"}));
  CloseAndFree();
  EXPECT_EQ(ReadCatalogue().size(), 2u);
}

TEST_F(MainWindowMendsTest, ACatalogueOnlyReadIsToldAtStartAndAgainAtClose) {
  PutSkin("Flat", jukebox_test::FlatSkin());
  WriteIni("[Defaults]\ndeveloper.mode=1\nSkin=Flat\n");
  WriteDamagedCatalogue();
  const std::string damaged = testsupport::ReadFile(CataloguePath());
  // The repaired catalogue cannot be written: a folder stands in its way.
  ASSERT_TRUE(CreateDir(folder_.path() + "data/jukebox.001_TMP"));
  const std::vector<std::string> atStart = BoxesDuring([&] { Start(); });
  ASSERT_EQ(atStart.size(), 1u);
  EXPECT_NE(atStart[0].find("only read"), std::string::npos) << atStart[0];
  EXPECT_NE(atStart[0].find("will not be kept"), std::string::npos) << atStart[0];
  EXPECT_NE(atStart[0].find("2 songs were recovered"), std::string::npos) << atStart[0];
  const std::vector<std::string> atClose = BoxesDuring([&] { frmMain->Close(); });
  ASSERT_EQ(atClose.size(), 1u);
  EXPECT_NE(atClose[0].find("could not be saved"), std::string::npos) << atClose[0];
  FreeWithoutClosing();
  EXPECT_EQ(testsupport::ReadFile(CataloguePath()), damaged);
}

// What an interrupted copy leaves of the language library: it would load,
// then crash the program at every start. It counts as missing (English, the
// designed texts, although the settings ask for French), and the user hears
// of it once as the start ends.
TEST_F(MainWindowMendsTest, ACutShortLanguageLibraryIsToldOnceAndTheBuiltInTextsStay) {
  PutSkin("Flat", jukebox_test::FlatSkin());
  WriteIni("[Defaults]\ndeveloper.mode=1\nSkin=Flat\n[Custom]\nlanguage=1\n");
  const std::string whole = testsupport::ReadFile(LARKSPUR_LOC_LIBRARY);
  folder_.Put("LarkspurLoc.so", whole.substr(0, whole.size() / 2));
  const std::vector<std::string> atStart = BoxesDuring([&] {
    Start();
    RunFor(2000);
  });
  ASSERT_EQ(atStart.size(), 1u);
  EXPECT_NE(atStart[0].find("\"" + folder_.path() + "LarkspurLoc.so\""), std::string::npos) << atStart[0];
  EXPECT_EQ(frmMain->LOCALIZER->LanguageCodes()->Count(), 0);
  EXPECT_EQ(frmMain->State().languageCode, "");
  EXPECT_EQ(ScreenText(72, "Melody off"), "Melody off");
  CloseAndFree();
}

TEST_F(MainWindowMendsTest, ALanguageThatTypesIntoTheFilterBoxStartsAndFilters) {
  folder_.Put("LarkspurLoc.so", testsupport::ReadFile(LOC_FILTER_TEXT_LIBRARY));
  StartWith({{"Summer Nights", "A"}, {"Winter Song", "B"}});
  EXPECT_EQ(frmMain->edtFilter->Text(), "summer");
  RunFor(2000);  // the filter's quiet time
  EXPECT_EQ(ShownTitles(), std::vector<std::string>{"Summer Nights"});
}

// Behind the splash the start runs for 6 s, long past the filter's rest:
// the filter waits for the start to be over, since the lists it filters
// are built only at the end of the start.
TEST_F(MainWindowMendsTest, AFilterTheLanguageTypesWaitsForTheEndOfTheStart) {
  folder_.Put("LarkspurLoc.so", testsupport::ReadFile(LOC_FILTER_TEXT_LIBRARY));
  PutSkin("Flat", jukebox_test::FlatSkin());
  WriteIni("[Defaults]\nSkin=Flat\n");
  WriteCatalogue({{"Summer Nights", "A"}, {"Winter Song", "B"}});
  bool splashSeen = false, filteredDuringSplash = false;
  const TTimerId watch = MainLoop().SetTimer(50, [&] {
    if (!frmTransition || !frmTransition->Visible()) return;
    splashSeen = true;
    filteredDuringSplash = filteredDuringSplash || !frmMain->SongLists().Filter().empty();
  });
  Start();
  MainLoop().KillTimer(watch);
  ASSERT_TRUE(splashSeen);
  EXPECT_FALSE(filteredDuringSplash);
  EXPECT_EQ(frmMain->SongLists().Filter(), "") << "the third tick ends the start";
  RunFor(100);  // the fourth tick: the start is over
  EXPECT_EQ(frmMain->SongLists().Filter(), "SUMMER");
  EXPECT_EQ(ShownTitles(), std::vector<std::string>{"Summer Nights"});
}

TEST_F(MainWindowMendsTest, AHelpPageThatCannotBeOpenedIsTold) {
  StartWith({{"Song", "Singer"}});
  const std::string page = folder_.path() + "data/help/interfacejukebox.htm";
  ASSERT_TRUE(ForceDirectories(folder_.path() + "data/help"));
  struct Case {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"missing", [] {}},
      {"a folder", [&] { CreateDir(page); }},
      {"a named pipe", [&] { mkfifo(page.c_str(), 0600); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    const std::vector<std::string> boxes = BoxesDuring([&] {
      InjectKeyPress(VK_F1);
      Pump();
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(page), std::string::npos) << boxes[0];
    RemoveDir(page);
    DeleteFile(page);
  }
}

TEST_F(MainWindowMendsTest, AtCloseNothingIsSavedWhenNothingIsLeftToSave) {
  StartWith({{"One", "A"}, {"Two", "B"}});
  InjectClick(OnRow(0, 458 - 162 + 3 * 15 - 7, 20));  // three stars for "One": in the file at once
  Pump();
  // A save cannot be made, as in a folder the user may not write to.
  ASSERT_TRUE(CreateDir(folder_.path() + "data/jukebox.001_TMP"));
  const std::string before = testsupport::ReadFile(CataloguePath());
  EXPECT_EQ(BoxesDuring([&] { frmMain->Close(); }), std::vector<std::string>{});
  FreeWithoutClosing();
  EXPECT_EQ(testsupport::ReadFile(CataloguePath()), before);
  EXPECT_EQ(ReadCatalogue().at(0).Rating, 3);
}

}  // namespace

namespace {

class SwitchedScreenTest : public JukeboxFixture {};

// The pixels of the desktop colour in area of the screen.
int DesktopColourPixels(const TRect& area) {
  TDisplay& display = Display();
  const TRect bounds = display.DesktopBounds();
  const COLORREF desktop = GetSysColor(COLOR_BACKGROUND);
  int count = 0;
  for (int y = area.Top; y < area.Bottom; ++y) {
    const uint8_t* row = display.DesktopPixels() + std::ptrdiff_t(y - bounds.Top) * display.DesktopStride();
    for (int x = area.Left; x < area.Right; ++x) {
      const uint8_t* p = row + (x - bounds.Left) * 4;
      count += RGB(p[2], p[1], p[0]) == desktop;
    }
  }
  return count;
}

TEST_F(SwitchedScreenTest, NoFrameBetweenTheSplashAndTheMainWindowShowsTheBareDesktop) {
  PutSkin("Flat", jukebox_test::FlatSkin());
  WriteIni("[Defaults]\nSkin=Flat\n");
  WriteCatalogue({{"Song", "Singer"}});
  THeadlessPresenter* presenter = Display().Headless();
  int frames = 0;
  std::vector<std::string> bare;
  presenter->SetPresentObserver([&] {
    if (!presenter->View().FullScreen) return;
    ++frames;
    if (const int pixels = DesktopColourPixels(presenter->View().Area))
      bare.push_back(Format("frame %d: %d pixels", frames, pixels));
  });
  Start();
  presenter->SetPresentObserver(nullptr);
  ASSERT_NE(frmTransition, nullptr) << "the splash was shown";
  ASSERT_TRUE(frmMain->State().displaySwitched);
  EXPECT_EQ(presenter->View().Area, frmMain->BoundsRect());
  EXPECT_GT(frames, 0);
  EXPECT_TRUE(bare.empty()) << bare.front();
}

}  // namespace
