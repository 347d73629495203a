// The message box: its buttons by kind, Enter on the focused button, Escape
// on the last one, a click on a button, and what MessageBoxA answers.
#include "platform/ui/Forms.h"
#include "platform/ui/InputInjection.h"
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

}  // namespace
