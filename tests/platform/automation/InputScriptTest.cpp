// The input script: what it refuses to read, how it drives windows and
// controls by path, how a command fails.
#include <sys/stat.h>

#include <filesystem>

#include "platform/automation/InputScript.h"
#include "platform/core/Clock.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FolderTree.h"
#include "platform/ui/ListBox.h"
#include "tests/platform/ui/TestControls.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(InputScriptParse, NamesTheLineThatCannotBeRead) {
  struct Case {
    const char* text;
    const char* error;  // empty: readable
  } cases[] = {
      {"# a comment\n\nclick 10 20\nkey Shift+Tab Ctrl+A F1 Enter\ntype hello world\n", ""},
      {"waitwindow caption:\"Attention !\" 500\nsave out.png\nquit\n", ""},
      {"click 10\n", "line 1: click needs coordinates"},
      {"move 1 2\nkey Hyper+Q\n", "line 2: unknown key Hyper+Q"},
      {"\n\nfly 1 2\n", "line 3: unknown command fly"},
      {"waitwindow 12\n", "line 1: waitwindow needs a window"},
      {"click class:TfrmMain 1 2 sideways\n", "line 1: unknown button sideways"},
      {"save\n", "line 1: save needs a file name"},
      {"click Main->Play\nclick Main->Play 4 5 right\ndrag Main->A Main->B\nhold Main->A 700 3 4\n", ""},
      {"wait Main->Play enabled\nwait MessageBox closed 500\npick Main->List \"Two words\"\n", ""},
      {"expect Main->lblTitle->Caption ~Sum\nexpect MessageBox->OK->Enabled True\n", ""},
      {"click Main->Play 4\n", "line 1: click needs coordinates"},
      {"wait Main->Play sideways\n", "line 1: wait needs a window and visible, hidden, enabled, disabled or closed"},
      {"hold Main->Play\n", "line 1: hold needs a window and milliseconds"},
      {"drag Main->A\n", "line 1: drag needs coordinates or two windows"},
      {"pick Main->List\n", "line 1: pick needs the item"},
      {"expect Main\n", "line 1: expect needs PATH->PROPERTY"},
      {"wait 10 20\n", "line 1: too many words"},
  };
  // A fresh script for each case keeps commands and errors from carrying over. An empty expected
  // error means Parse must return true and leave error empty.
  for (const Case& c : cases) {
    TInputScript script;
    std::string error;
    EXPECT_EQ(script.Parse(c.text, error), *c.error == '\0') << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// Every command the script language has, by name in any case, with the
// words it takes; those that take the rest of the line as their text take
// any number of words, the others none past their own.
TEST(InputScriptParse, ReadsEveryCommandAndNoWordPastItsOwn) {
  // Each line is parsed alone, then with " Enter Tab" appended. Both words are valid key names, so
  // key still parses, and any command that takes the rest of the line accepts them as text. Every
  // other command must reject them with "too many words".
  struct Case {
    const char* line;
    bool takesRest;  // the rest of the line is the command's text
  } cases[] = {
      {"move 1 2", false},
      {"click 1 2 left", false},
      {"dblclick Main->Box 1 2 left", false},
      {"press Main->Box 1 2 right", false},
      {"release 1 2 middle", false},
      {"hold Main->Box 500 1 2", false},
      {"drag 1 2 3 4", false},
      {"drag Main->A Main->B", false},
      {"pick Main->List Two", true},
      {"key Shift+Tab", true},
      {"type two", true},
      {"wait 10", false},
      {"wait Main->Box hidden 10", false},
      {"waitwindow Main 10", false},
      {"waitclosed caption:Main 10", false},
      {"expect Main->Caption x", true},
      {"save shot.png", true},
      {"saveshown shot.png", true},
      {"dump shot.tsv", true},
      {"close Main", false},
      {"echo hello", true},
      {"quit", false},
      {"QUIT", false},
      {"Click 1 2 right", false},
  };
  for (const Case& c : cases) {
    const std::string line = c.line;
    TInputScript script;
    std::string error;
    EXPECT_TRUE(script.Parse(line + "\n", error)) << line << ": " << error;
    EXPECT_EQ(script.Parse(line + " Enter Tab\n", error), c.takesRest) << line;
    EXPECT_EQ(error, c.takesRest ? "" : "line 1: too many words") << line;
  }
}

// InputScriptRun adds nothing to ControlFixture; its tests use the fixture's form, its event log
// read through Take, and its Pump.
class InputScriptRun : public ControlFixture {};

// The form is moved to 200,100 on screen, while the click names the client point 60,60. That the
// box, placed at 50,50, reports 10,10 shows the point is read relative to the form's client area.
// "type ab" followed by "key Shift+C" must reach the focused box as "abC".
TEST_F(InputScriptRun, DrivesWindowsByClassAndClientPoints) {
  auto* box = Add<TBox>(form, "Box", Bounds(50, 50, 100, 100), clRed);
  box->SetTabStop(true);
  std::string typed;
  box->OnKeyPress = [&](TObject*, char& key) { typed += key; };
  form->SetBounds(200, 100, 400, 300);
  form->Show();
  Pump();
  TInputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("waitwindow class:TForm\n"
                           "click class:TForm 60 60\n"
                           "type ab\n"
                           "key Shift+C\n",
                           error))
      << error;
  bool finished = false;
  script.OnFinished = [&] { finished = true; };
  script.OnFailure = [&](const std::string& why) { ADD_FAILURE() << why; };
  script.Start();
  while (!finished) MainLoop().HandleMessage();
  const std::vector<std::string> events = Take();
  // A client point of the form, inside the box.
  EXPECT_NE(std::find(events.begin(), events.end(), "down Box 10,10"), events.end());
  EXPECT_EQ(typed, "abC");
}

TEST_F(InputScriptRun, AWindowThatNeverComesFailsTheScriptInTime) {
  TDrivenClockScope driven;
  TInputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("wait 100\nwaitwindow caption:Nobody 2000\nclick 1 1\n", error));
  std::string failure;
  script.OnFailure = [&](const std::string& why) { failure = why; };
  const uint64_t start = NowMs();
  script.Start();
  while (!script.Finished()) MainLoop().HandleMessage();
  EXPECT_EQ(failure, "fail 2 waitwindow caption:Nobody 2000: caption:Nobody is not visible after 2000 ms");
  EXPECT_GE(NowMs() - start, 2100u);
  EXPECT_LT(NowMs() - start, 2200u);
}

// Runs a script to its end in driven time, keeping what it reports.
class InputScriptPaths : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    form->SetCaption("Main window");
    form->SetBounds(100, 100, 500, 400);
  }
  // Run wires a new script to this fixture, then pumps messages until the script has finished.
  // reports accumulates across runs, and failure is written only when a line fails, so tests clear
  // them between runs. picture, set beforehand, becomes the script's FailurePicture.
  void Run(const std::string& text) {
    TInputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(text, error)) << error;
    script.FailurePicture = picture;
    script.OnReport = [this](const std::string& line) { reports.push_back(line); };
    script.OnFailure = [this](const std::string& why) { failure = why; };
    script.Start();
    while (!script.Finished()) MainLoop().HandleMessage();
  }
  TDrivenClockScope driven;
  std::vector<std::string> reports;
  std::string failure;
  std::string picture;
};

// A click with no point lands at the control's centre: the 100 by 80 box takes it at 50,40.
// "main->box" in lower case reaches the same box. The script keeps running while the message box
// is up, reads its caption and its OK button, and answers with Cancel, so MessageBox returns
// IDCANCEL.
TEST_F(InputScriptPaths, ClicksReachControlsByPathAtTheirCentreOrAPointAndAnswerTheMessageBox) {
  Add<TBox>(form, "Box", Bounds(50, 50, 100, 80), clRed);
  auto* ask = Add<TBox>(form, "Ask", Bounds(200, 50, 60, 30), clBlue);
  int answer = 0;
  ask->OnClick = [&](TObject*) { answer = Application->MessageBox("Go on?", "Larkspur", MB_OKCANCEL); };
  form->Show();
  Pump();
  Run("click Main->Box\n"
      "click main->box 10 20\n"
      "click Main->Ask\n"
      "wait MessageBox visible 1000\n"
      "expect MessageBox->Caption Larkspur\n"
      "expect MessageBox->OK->Caption OK\n"
      "click MessageBox->Cancel\n"
      "wait MessageBox closed\n");
  EXPECT_EQ(failure, "");
  std::vector<std::string> downs;
  for (const std::string& e : Take())
    if (e.rfind("down Box", 0) == 0) downs.push_back(e);
  EXPECT_EQ(downs, (std::vector<std::string>{"down Box 50,40", "down Box 10,20"}));
  EXPECT_EQ(answer, IDCANCEL);
  EXPECT_EQ(reports, (std::vector<std::string>{"ok 1 click Main->Box", "ok 2 click main->box 10 20",
                                               "ok 3 click Main->Ask", "ok 4 wait MessageBox visible 1000",
                                               "ok 5 expect MessageBox->Caption Larkspur",
                                               "ok 6 expect MessageBox->OK->Caption OK",
                                               "ok 7 click MessageBox->Cancel", "ok 8 wait MessageBox closed"}));
}

// A value without ~ must equal the property as a whole, so "Main" fails against "Main window".
// With ~ it need only contain the rest, as "n win" does. A list's Items is compared through its
// Text. A failure quotes the actual value, or says that the property or component is not there.
TEST_F(InputScriptPaths, ExpectReadsPublishedPropertiesWholeOrInPart) {
  Add<TBox>(form, "Box", Bounds(50, 60, 100, 80), clRed);
  auto* list = new TListBox(form);
  list->SetName("Songs");
  list->SetParent(form);
  list->Items()->Add("Summer song");
  list->Items()->Add("Winter song");
  form->Show();
  struct Case {
    std::string line;
    std::string failure;  // empty: holds
  } cases[] = {
      {"expect Main->Caption Main window", ""},
      {"expect Main->Caption ~n win", ""},
      {"expect Main->Box->Left 50", ""},
      {"expect Main->Enabled True", ""},
      {"expect Main->Songs->Items ~Winter song", ""},
      {"expect Main->Songs->Items ~Autumn", "fail 1 expect Main->Songs->Items ~Autumn: Main->Songs->Items is \"" +
                                               list->Items()->Text() + "\""},
      {"expect Main->Caption Main", "fail 1 expect Main->Caption Main: Main->Caption is \"Main window\""},
      {"expect Main->Caption ~Side", "fail 1 expect Main->Caption ~Side: Main->Caption is \"Main window\""},
      {"expect Main->Box->Colour red", "fail 1 expect Main->Box->Colour red: no property Colour"},
      {"expect Main->Nobody->Caption x", "fail 1 expect Main->Nobody->Caption x: no component Main->Nobody"},
  };
  for (const Case& c : cases) {
    failure.clear();
    Run(c.line);
    EXPECT_EQ(failure, c.failure) << c.line;
  }
}

TEST_F(InputScriptPaths, WaitsForAStateAndFailsWithAPictureWhenItDoesNotCome) {
  TBox* box = Add<TBox>(form, "Box", Bounds(50, 50, 100, 80), clRed);
  form->Show();
  Pump();
  const TTimerId disable = MainLoop().SetTimer(300, [box] { box->SetEnabled(false); });
  const TTimerId hide = MainLoop().SetTimer(600, [box] { box->SetVisible(false); });
  const uint64_t start = NowMs();
  Run("wait Main->Box disabled 1000\nwait Main->Box hidden\n");
  EXPECT_EQ(failure, "");
  MainLoop().KillTimer(disable);
  MainLoop().KillTimer(hide);
  testsupport::TempDir dir;
  picture = dir.path() + "/script.fail.png";
  Run("wait Main->Box disabled\nwait Main->Box visible 500\n");
  EXPECT_EQ(failure, "fail 2 wait Main->Box visible 500: Main->Box is not visible after 500 ms");
  EXPECT_TRUE(std::filesystem::exists(picture) && std::filesystem::file_size(picture) > 0);
  // The first run waited for both changes, the second 500 ms for one that
  // never came.
  EXPECT_GE(NowMs() - start, 600u + 500u);
  EXPECT_LT(NowMs() - start, 600u + 500u + 100u);
  form->Hide();
  failure.clear();
  // With the form hidden, "closed" and "hidden" already hold for both the box and the form, so
  // each of these waits passes within its 100 ms.
  Run("wait Main->Box closed 100\nwait Main closed 100\nwait Main hidden 100\n");
  EXPECT_EQ(failure, "");
}

// A hold with a point releases there (5,6); without one it releases at the centre, 50,40. The
// second hold overwrites down and up, so after the first run only its 100 ms is checked. The third
// run measures a single 700 ms hold, allowing 100 ms over.
TEST_F(InputScriptPaths, HoldKeepsTheButtonDownForItsTime) {
  auto* box = Add<TBox>(form, "Box", Bounds(50, 50, 100, 80), clRed);
  uint64_t down = 0, up = 0;
  box->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { down = NowMs(); };
  box->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
    up = NowMs();
    log.push_back("up " + std::to_string(x) + "," + std::to_string(y));
  };
  form->Show();
  Pump();
  Run("hold Main->Box 700 5 6\nhold Main->Box 100\n");
  EXPECT_GE(up - down, 100u);
  std::vector<std::string> ups;
  for (const std::string& e : Take())
    if (e.rfind("up ", 0) == 0) ups.push_back(e);
  EXPECT_EQ(ups, (std::vector<std::string>{"up 5,6", "up 50,40"}));
  EXPECT_EQ(reports, (std::vector<std::string>{"ok 1 hold Main->Box 700 5 6", "ok 2 hold Main->Box 100"}));
  log.clear();
  Run("hold Main->Box 700\n");
  EXPECT_GE(up - down, 700u);
  EXPECT_LT(up - down, 800u);
}

// The drop lands at the target's centre, 50,50 of its 100 by 100, and OnDragOver accepts only the
// source box. A target path that resolves to nothing fails the line instead of dropping.
TEST_F(InputScriptPaths, DragDropsOneControlOnAnother) {
  auto* source = Add<TBox>(form, "Song", Bounds(10, 10, 100, 40), clRed);
  auto* target = Add<TBox>(form, "PlayList", Bounds(200, 10, 100, 100), clBlue);
  source->SetDragMode(dmAutomatic);
  target->OnDragOver = [&](TObject*, TObject* from, int, int, TDragState, bool& accept) { accept = from == source; };
  std::string dropped;
  target->OnDragDrop = [&](TObject*, TObject* from, int x, int y) {
    dropped = static_cast<TControl*>(from)->Name() + " " + std::to_string(x) + "," + std::to_string(y);
  };
  form->Show();
  Pump();
  Run("drag Main->Song Main->PlayList\n");
  EXPECT_EQ(dropped, "Song 50,50");
  Run("drag Main->Song Main->Nobody\n");
  EXPECT_EQ(failure, "fail 1 drag Main->Song Main->Nobody: Main->Nobody is not there");
}

// The list shows three rows, so picking Five must scroll to it. Each pick fires the same event a
// user's choice would: OnClick for the list, OnChange for the combo, and for the tree OnChange
// with the last folder of the path, Rock.
TEST_F(InputScriptPaths, PickChoosesListAndComboItemsAndFoldersAsTheUserDoes) {
  auto* list = new TListBox(form);
  list->SetName("List");
  list->SetBounds(10, 10, 150, 60);  // three rows fit; the fifth is scrolled to
  list->SetParent(form);
  for (const char* item : {"One", "Two words", "Three", "Four", "Five"}) list->Items()->Add(item);
  auto* combo = new TComboBox(form);
  combo->SetName("Combo");
  combo->SetBounds(10, 100, 150, 21);
  combo->SetParent(form);
  for (const char* item : {"Red", "Green", "Blue"}) combo->Items()->Add(item);
  auto* tree = new TFolderTree(form);
  tree->SetName("Folders");
  tree->SetBounds(200, 10, 250, 300);
  tree->SetParent(form);
  std::vector<std::string> events;
  list->OnClick = [&](TObject*) { events.push_back("list click " + list->Items()->Strings(list->ItemIndex())); };
  combo->OnChange = [&](TObject*) { events.push_back("combo change " + combo->Text()); };
  tree->OnChange = [&](TObject*, TFolderNode* node) { events.push_back("tree change " + node->Name()); };
  testsupport::TempDir dir;
  const std::string songs = dir.path() + "/Songs/Rock";
  std::filesystem::create_directories(songs);
  form->Show();
  Pump();
  Run("pick Main->List Five\n"
      "pick Main->List \"Two words\"\n"
      "pick Main->Combo Blue\n"
      "pick Main->Folders " + songs + "\n");
  EXPECT_EQ(failure, "");
  // Index 1 is "Two words", the last item picked.
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(tree->SelectedPath(), songs);
  EXPECT_EQ(events, (std::vector<std::string>{"list click Five", "list click Two words", "combo change Blue",
                                              "tree change Rock"}));
  // Each failure names the item or folder that was not found, or a control that cannot be picked
  // from.
  const std::pair<std::string, std::string> failures[] = {
      {"pick Main->List Six", "no item \"Six\""},
      {"pick Main->Folders " + dir.path() + "/Nowhere", "no folder " + dir.path() + "/Nowhere in the tree"},
      {"pick Main Six", "cannot pick in a TForm"}};
  for (const auto& [line, why] : failures) {
    failure.clear();
    Run(line);
    EXPECT_EQ(failure, "fail 1 " + line + ": " + why);
  }
  // A disabled list refuses the pick rather than changing its selection.
  list->SetEnabled(false);
  Run("pick Main->List One\n");
  EXPECT_EQ(failure, "fail 1 pick Main->List One: Main->List is disabled");
}

TEST_F(InputScriptPaths, AProgramThatEndsWithLinesLeftFailsOnTheFirstOfThem) {
  form->Show();
  TInputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("wait 100\nwait Main disabled 5000\nquit\n", error));
  script.OnReport = [this](const std::string& line) { reports.push_back(line); };
  script.OnFailure = [this](const std::string& why) { failure = why; };
  script.Start();
  const uint64_t until = NowMs() + 300;
  while (NowMs() < until) MainLoop().HandleMessage();
  script.ProgramEnded();
  EXPECT_EQ(reports, std::vector<std::string>{"ok 1 wait 100"});
  EXPECT_EQ(failure, "fail 2 wait Main disabled 5000: the program ended");
  EXPECT_TRUE(script.Finished());

  // Waits for windows to close are fulfilled by the program's end, which
  // closes them all (the main form is still up when the program ends).
  TInputScript closing;
  ASSERT_TRUE(closing.Parse("close Main\nwaitclosed Main\nwait Main hidden\nwait 10\n", error));
  reports.clear();
  failure.clear();
  closing.OnReport = [this](const std::string& line) { reports.push_back(line); };
  closing.OnFailure = [this](const std::string& why) { failure = why; };
  form->OnClose = [](TObject*, TCloseAction& action) {
    action = caNone;
    MainLoop().Terminate();
  };
  closing.Start();
  while (!MainLoop().Terminated()) MainLoop().HandleMessage();
  closing.ProgramEnded();
  EXPECT_EQ(failure, "fail 4 wait 10: the program ended");
  EXPECT_EQ(reports, (std::vector<std::string>{"ok 1 close Main", "ok 2 waitclosed Main", "ok 3 wait Main hidden"}));
}

// press and release each give one button event at their point. dblclick gives two full down and up
// pairs at the same point.
TEST_F(InputScriptPaths, PressReleaseAndDoubleClickReachTheControlAtTheirPoints) {
  Add<TBox>(form, "Box", Bounds(50, 50, 100, 80), clRed);
  form->Show();
  Pump();
  Run("press Main->Box 10 20\n"
      "release Main->Box 10 20\n"
      "dblclick Main->Box 30 40\n");
  EXPECT_EQ(failure, "");
  std::vector<std::string> buttons;
  for (const std::string& e : Take())
    if (e.rfind("down Box", 0) == 0 || e.rfind("up Box", 0) == 0) buttons.push_back(e);
  EXPECT_EQ(buttons, (std::vector<std::string>{"down Box 10,20", "up Box 10,20", "down Box 30,40", "up Box 30,40",
                                                "down Box 30,40", "up Box 30,40"}));
}

}  // namespace
