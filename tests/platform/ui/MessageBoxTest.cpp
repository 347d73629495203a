// The message box: its buttons by kind, Enter on the focused button, Escape
// on the last one, a click on a button, and what MessageBoxA answers.
#include "platform/automation/InputInjection.h"
#include "platform/automation/InputScript.h"
#include "platform/ui/Forms.h"
#include "tests/platform/ui/TestControls.h"

namespace {

class MessageBoxTest : public ControlFixture {};

// The box's window once it shows (the active one).
HWND ShownBox() {
  HWND box = GetActiveWindow();
  EXPECT_NE(box, HWND{0});
  return box;
}

TEST_F(MessageBoxTest, KeysAndClicksAnswerWithTheButtonOfTheirKind) {
  struct Case {
    unsigned type;
    std::function<void()> act;
    int answer;
  } cases[] = {
      {MB_OK, [] { InjectKeyPress(VK_RETURN); }, IDOK},
      {MB_OK, [] { InjectKeyPress(VK_ESCAPE); }, IDOK},
      {MB_OKCANCEL, [] { InjectKeyPress(VK_RETURN); }, IDOK},
      {MB_OKCANCEL, [] { InjectKeyPress(VK_ESCAPE); }, IDCANCEL},
      {MB_YESNO, [] { InjectKeyPress(VK_RETURN); }, IDYES},
      {MB_YESNO, [] { InjectKeyPress(VK_ESCAPE); }, IDNO},
      // Tab moves to the second button, which Enter then chooses.
      {MB_YESNO, [] { InjectKeyPress(VK_TAB); InjectKeyPress(VK_RETURN); }, IDNO},
      // A click in the middle of the right-hand button of a two-button box.
      {MB_OKCANCEL,
       [] {
         HWND box = ShownBox();
         TRect r;
         GetClientRect(box, &r);
         InjectClick(ClientPointOnDesktop(box, {r.Width() / 2 + 4 + 37, r.Height() - 12 - 12}));
       },
       IDCANCEL},
  };
  for (const Case& c : cases) {
    MainLoop().Post(c.act);
    EXPECT_EQ(MessageBoxA(form->Handle(), "Save the song list?", "Larkspur", c.type), c.answer)
        << "type " << c.type << ", answer " << c.answer;
  }
}

// A program that ends on an error (a second instance finding the catalogue
// locked) still shows the error and ends once it is answered.
TEST_F(MessageBoxTest, TheErrorBoxShowsWhileTheProgramEndsAndOnlyWhenSomeoneCanAnswer) {
  TInputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("wait MessageBox visible 2000\n"
                           "expect MessageBox->Caption Error\n"
                           "click MessageBox->OK\n",
                           error));
  std::vector<std::string> reports;
  script.OnReport = [&](const std::string& line) { reports.push_back(line); };
  script.OnFailure = [&](const std::string& why) { ADD_FAILURE() << why; };
  script.Start();
  Application->Terminate();
  testing::internal::CaptureStderr();
  Application->ShowException(std::runtime_error("The catalogue is open in another program"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "The catalogue is open in another program\n");
  EXPECT_EQ(reports.size(), 3u);
  EXPECT_TRUE(Application->Terminated());
  while (!script.Finished()) MainLoop().HandleMessage();

  // Headless, with no script to answer it, the error goes to standard error
  // only (a box nobody answers would hang).
  reports.clear();
  testing::internal::CaptureStderr();
  Application->ShowException(std::runtime_error("Cannot read Larkspur.ini"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cannot read Larkspur.ini\n");
  EXPECT_TRUE(Application->Terminated());
}

}  // namespace
