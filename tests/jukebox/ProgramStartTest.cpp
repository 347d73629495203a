// The program's start without its window: a recorder stands in for the main
// window, and the steps run one at a time in a program folder of the test,
// each looked at for what it leaves behind. Then the start as the program
// runs it, on the main window before that becomes the main form.
#include "jukebox/ProgramStart.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "jukebox/MainWindowState.h"
#include "platform/core/SysUtils.h"
#include "services/Localizer.h"
#include "tests/jukebox/JukeboxFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using Calls = std::vector<std::string>;

// The main window as the start sees it: what the start asks of it is
// written down in its order.
class TRecordedWindow : public TStartWindow {
 public:
  // The start fills this state in as it goes, and the step checks read it back after each step.
  TMainWindowState state;
  TOrlMultilang localizer{nullptr};
  // Each override below appends one entry, so the vector keeps the order in which the start asked
  // for things.
  Calls calls;

  TMainWindowState& State() override { return state; }
  TOrlMultilang& Localizer() override { return localizer; }
  // The charset is written as its number: GREEK_CHARSET from the ini arrives here as 161 and is
  // recorded as "charset 161".
  void TakeCharset(TFontCharset charset) override { calls.push_back(Format("charset %d", int(charset))); }
  void ShowSplash() override { calls.push_back("splash"); }
  void ShowStartLists() override { calls.push_back("lists"); }
  void SwitchDisplay() override { calls.push_back("display"); }
  void StartTimer() override { calls.push_back("timer"); }
};

// The start changes the process's current folder to the program folder, so the fixture saves it in
// SetUp and puts it back in TearDown for the tests that follow.
class ProgramStartTest : public JukeboxFixture {
 protected:
  void SetUp() override {
    JukeboxFixture::SetUp();
    startDir_ = GetCurrentDir();
  }
  void TearDown() override {
    SetCurrentDir(startDir_);
    JukeboxFixture::TearDown();
  }
  std::string Folder() const { return folder_.path(); }

  std::string startDir_;
};

// The shipped language library's second language is French ("fr").
constexpr TFontCharset kGreek = 161;

TEST_F(ProgramStartTest, EachStepLeavesItsPartInTheOrderOfTheStart) {
  folder_.Put("LarkspurLoc.so", testsupport::ReadFile(LARKSPUR_LOC_LIBRARY));
  PutSkin("Flat", jukebox_test::FlatSkin());
  WriteIni("[Defaults]\nSkin=Flat\nCharset=GREEK_CHARSET\n[Custom]\nlanguage=1\n");
  // Removing data/tmp and moving to "/" first lets the "program folder" step be seen to make the
  // folder again and to change the current folder.
  ASSERT_TRUE(RemoveDir(Folder() + "data/tmp"));
  ASSERT_TRUE(SetCurrentDir("/"));

  TRecordedWindow window;
  TMainWindowState& state = window.state;
  // The order of this table must match TProgramStart::StepNames() name for name; that is asserted
  // before any step runs.
  const struct Step {
    const char* name;
    std::function<void()> check;
  } steps[] = {
      {"program folder",
       [&] {
         EXPECT_EQ(IncludeTrailingPathDelimiter(GetCurrentDir()), Folder());
         EXPECT_TRUE(DirectoryExists(Folder() + "data/tmp"));
         // Only the folder step has run, so no skin pack has been made yet.
         EXPECT_EQ(state.skinPack, nullptr);
       }},
      {"working parts",
       [&] {
         ASSERT_NE(state.skinPack, nullptr);
         EXPECT_EQ(state.skinPack->State(), TSkinPack::TState::Closed);
         EXPECT_EQ(window.localizer.DLLName(), "");
       }},
      {"language library",
       [&] {
         EXPECT_EQ(window.localizer.DLLName(), Folder() + "LarkspurLoc.so");
         EXPECT_EQ(window.localizer.LanguageCodes()->Count(), 3);
         // The charset stays at its default here because the ini is read only at the "settings"
         // step, four steps on.
         EXPECT_EQ(state.settings.charset, DEFAULT_CHARSET) << "the settings are not read yet";
       }},
      // With several monitors the display set-up asks through the chooser;
      // on the one test monitor nothing asks.
      {"monitor chooser", [&] { EXPECT_EQ(state.settings.languageIndex, 0) << "the settings are not read yet"; }},
      {"settings",
       [&] {
         EXPECT_EQ(state.settings.languageIndex, 1);
         EXPECT_EQ(state.settings.charset, kGreek);
         EXPECT_EQ(window.localizer.getLangIndex(), 0) << "the language is not applied yet";
         // Nothing has been asked of the window before the language step, so the call list is
         // still empty.
         EXPECT_EQ(window.calls, Calls{});
       }},
      {"language",
       [&] {
         EXPECT_EQ(window.localizer.getLangIndex(), 1);
         EXPECT_EQ(state.languageCode, "fr");
         EXPECT_EQ(window.calls, Calls{"charset 161"});
       }},
      {"splash",
       [&] {
         EXPECT_EQ(window.calls, (Calls{"charset 161", "splash"}));
         // The splash is recorded while the skin pack is still closed, which proves the splash
         // comes before the skin step.
         EXPECT_EQ(state.skinPack->State(), TSkinPack::TState::Closed) << "the splash shows before the skin opens";
       }},
      {"skin",
       [&] {
         EXPECT_EQ(state.skinPack->Name(), "Flat");
         EXPECT_NE(state.skinPack->State(), TSkinPack::TState::Closed);
         EXPECT_EQ(state.settings.skin, "Flat");
         EXPECT_EQ(state.skinNotice, "");
         // The catalogue file does not exist yet; the next step is the one that creates it.
         EXPECT_FALSE(FileExists(CataloguePath()));
       }},
      {"catalogue",
       [&] {
         EXPECT_TRUE(FileExists(CataloguePath()));
         EXPECT_NE(state.catalogue, nullptr);
         EXPECT_NE(state.outPlayer, nullptr);
         // Two entries means only the charset and the splash so far.
         EXPECT_EQ(window.calls.size(), 2u) << "the lists are not shown yet";
       }},
      {"lists", [&] { EXPECT_EQ(window.calls, (Calls{"charset 161", "splash", "lists"})); }},
      {"display", [&] { EXPECT_EQ(window.calls, (Calls{"charset 161", "splash", "lists", "display"})); }},
      {"timer", [&] { EXPECT_EQ(window.calls, (Calls{"charset 161", "splash", "lists", "display", "timer"})); }},
  };

  Calls names;
  for (const Step& step : steps) names.push_back(step.name);
  ASSERT_EQ(TProgramStart::StepNames(), names);
  TProgramStart start(window);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // RunNextStep returns true for each of the twelve steps in turn and false once none is left.
    ASSERT_TRUE(start.RunNextStep());
    step.check();
  }
  EXPECT_FALSE(start.RunNextStep()) << "no step after the timer";
}

// With the developer switch, both the splash and the display are left out; a second copy leaves
// out only the display. The charset is recorded as 1 in every case because this ini sets no
// Charset.
TEST_F(ProgramStartTest, TheDeveloperSwitchAndASecondCopyLeaveOutTheSplashOrTheDisplay) {
  WriteCatalogue({{"Song", "Singer"}});
  const struct Case {
    bool developer, secondCopy;
    Calls calls;
  } cases[] = {
      {false, false, {"charset 1", "splash", "lists", "display", "timer"}},
      {true, false, {"charset 1", "lists", "timer"}},
      {false, true, {"charset 1", "splash", "lists", "timer"}},
      {true, true, {"charset 1", "lists", "timer"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Format("developer %d, second copy %d", c.developer, c.secondCopy));
    // Each case writes its own ini, so the switch from one case does not carry over into the next.
    WriteIni(c.developer ? "[Defaults]\ndeveloper.mode=1\n" : "");
    TRecordedWindow window;
    window.state.secondInstance = c.secondCopy;
    RunProgramStart(window);
    EXPECT_EQ(window.calls, c.calls);
  }
}

TEST_F(ProgramStartTest, ACatalogueHeldElsewhereEndsTheStartAtTheCatalogue) {
  WriteIni("[Defaults]\ndeveloper.mode=1\n");
  WriteCatalogue({{"Song", "Singer"}});
  // Opening the catalogue here holds it while the start runs, so the start's own catalogue step
  // throws.
  UMidiEntryCollection other;
  other.Open(CataloguePath());
  TRecordedWindow window;
  EXPECT_ANY_THROW(RunProgramStart(window));
  // Developer mode drops the splash, and the throw at the catalogue step comes before the lists
  // and the timer, so only the charset call is left.
  EXPECT_EQ(window.calls, Calls{"charset 1"}) << "no lists, no timer";
  EXPECT_NE(window.state.skinPack, nullptr);
}

// The program runs the start on its main window as soon as it is loaded:
// the application takes it for its main form, and makes its window, only
// once the start is over.
TEST_F(ProgramStartTest, TheMainWindowIsTheMainFormOnlyOnceTheStartIsOver) {
  PutSkin("Flat", jukebox_test::FlatSkin());
  WriteIni("[Defaults]\nSkin=Flat\n");
  WriteCatalogue({{"Song", "Singer"}});
  bool splashSeen = false, mainFormDuringSplash = false, windowDuringSplash = false;
  // The timer samples every 50 ms while CreateMainWindow runs. Each flag only ever turns true, so
  // a single sighting during the splash is enough to fail the test.
  const TTimerId watch = MainLoop().SetTimer(50, [&] {
    if (!frmTransition || !frmTransition->Visible()) return;
    splashSeen = true;
    mainFormDuringSplash = mainFormDuringSplash || Application->MainForm() != nullptr;
    windowDuringSplash = windowDuringSplash || (frmMain && frmMain->HandleAllocated());
  });
  CreateMainWindow();
  // The timer's closure captures these locals by reference, so it is killed before they go out of
  // scope.
  MainLoop().KillTimer(watch);
  ASSERT_TRUE(splashSeen);
  EXPECT_FALSE(mainFormDuringSplash);
  EXPECT_FALSE(windowDuringSplash);
  EXPECT_EQ(Application->MainForm(), frmMain);
  EXPECT_TRUE(frmMain->HandleAllocated());
}

TEST_F(ProgramStartTest, AStartThatFailsLeavesNoMainWindow) {
  WriteIni("[Defaults]\ndeveloper.mode=1\n");
  WriteCatalogue({{"Song", "Singer"}});
  UMidiEntryCollection other;
  other.Open(CataloguePath());
  EXPECT_ANY_THROW(CreateMainWindow());
  EXPECT_EQ(frmMain, nullptr);
  EXPECT_EQ(Application->MainForm(), nullptr);
  EXPECT_EQ(Application->ComponentCount(), 0);
  // The ini reads exactly as it was written, which shows that the failed start saved no settings.
  EXPECT_EQ(ReadIni(), "[Defaults]\ndeveloper.mode=1\n") << "nothing saved";
}

}  // namespace
