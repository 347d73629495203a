// The input script: what it refuses to read, how it drives windows, how a
// command fails.
#include "platform/core/Clock.h"
#include "platform/ui/InputScript.h"
#include "tests/platform/ui/TestControls.h"

namespace {

// Each unreadable case names its 1-based line, counting blank and comment lines; readable text
// leaves the error empty.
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
      {"waitwindow TfrmMain\n", "line 1: waitwindow needs class:NAME or caption:TEXT"},
      {"click class:TfrmMain 1 2 sideways\n", "line 1: unknown button sideways"},
      {"save\n", "line 1: save needs a file name"},
  };
  for (const Case& c : cases) {
    TInputScript script;
    std::string error;
    // *c.error == '\0' holds exactly for the readable cases.
    EXPECT_EQ(script.Parse(c.text, error), *c.error == '\0') << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

class InputScriptRun : public ControlFixture {};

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
  // Start returns at once. The script runs on the main loop, which is pumped until OnFinished
  // fires.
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
  EXPECT_EQ(failure, "input script, line 2: caption:Nobody did not come");
  // The failure comes after both waits (100 + 2000) and before 2200.
  EXPECT_GE(NowMs() - start, 2100u);
  EXPECT_LT(NowMs() - start, 2200u);
}

}  // namespace
