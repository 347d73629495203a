// Push buttons and check boxes: clicks by mouse and space, Enter and Escape
// in a form, modal results, the kinds of bit buttons; check boxes toggling
// with OnClick, also when the program sets them.
#include "platform/ui/Buttons.h"
#include "platform/ui/CheckBox.h"
#include "tests/platform/ui/TestControls.h"

namespace {

// Fixture whose Make helper puts each control on the shared test form and logs every OnClick as
// "click <name>", so a test checks which controls were clicked, and in what order, by reading
// Take().
class ButtonsTest : public ControlFixture {
 protected:
  template <class T>
  T* Make(const char* name, TRect r) {
    // The form owns the control, so the test never deletes it; the lambda keeps its own copy of
    // the name rather than the caller's pointer.
    auto* c = new T(form);
    c->SetName(name);
    c->SetBoundsRect(r);
    c->SetParent(form);
    c->OnClick = [this, n = std::string(name)](TObject*) { log.push_back("click " + n); };
    return c;
  }
};

// The click checks the box and each space flips it again, three changes in all, and OnClick fires
// on every one of them.
TEST_F(ButtonsTest, ACheckBoxTogglesByMouseAndSpaceAndTellsEachTime) {
  auto* box = Make<TCheckBox>("Box", Bounds(10, 10, 100, 20));
  form->Show();
  InjectClick(OnForm(15, 20));
  EXPECT_TRUE(box->Checked());
  EXPECT_TRUE(box->Focused());  // a click gives it the focus
  InjectKeyPress(VK_SPACE, " ");
  EXPECT_FALSE(box->Checked());
  InjectKeyPress(VK_SPACE, " ");
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(Take(), (std::vector<std::string>{"click Box", "click Box", "click Box"}));
}

// The repeated SetChecked(true) changes nothing and logs nothing, so the three entries are from
// true, grayed and false; grayed also reads as not Checked.
TEST_F(ButtonsTest, ACheckBoxTellsWhenTheProgramChangesItButNotWhenNothingChanges) {
  auto* box = Make<TCheckBox>("Box", Bounds(10, 10, 100, 20));
  box->SetChecked(true);
  box->SetChecked(true);
  box->SetState(cbGrayed);
  EXPECT_FALSE(box->Checked());
  box->SetChecked(false);
  EXPECT_EQ(Take().size(), 3u);
  // The same state through the property functions: 0 while unchecked, and setting 1 checks the
  // box.
  EXPECT_EQ(GetOrdProp(box, "Checked"), 0);
  SetOrdProp(box, "Checked", 1);
  EXPECT_TRUE(box->Checked());
}

TEST_F(ButtonsTest, APressLeftOffTheCheckBoxDoesNotToggleIt) {
  auto* box = Make<TCheckBox>("Box", Bounds(10, 10, 100, 20));
  form->Show();
  // The press starts on the box but the release is far off it, so there is neither a toggle nor a
  // click.
  InjectDrag(OnForm(15, 20), OnForm(200, 200));
  EXPECT_FALSE(box->Checked());
  EXPECT_TRUE(Take().empty());
}

TEST_F(ButtonsTest, ACheckBoxDrawsItsTickAndFocusRectangle) {
  auto* box = Make<TCheckBox>("Box", Bounds(10, 10, 100, 21));
  box->SetCaption("Again");
  form->Show();
  Pump();
  const TPoint inside = OnForm(10 + 6, 10 + 10);  // the middle of the 13-pixel box
  // Counts the pixels in window-text colour in a 9 by 9 square around that middle: none while
  // unchecked, more than 10 once the tick is drawn.
  auto tickPixels = [&] {
    int dark = 0;
    for (int y = -4; y <= 4; ++y)
      for (int x = -4; x <= 4; ++x) dark += ScreenPixel(inside.X + x, inside.Y + y) == ColorToRGB(clWindowText);
    return dark;
  };
  EXPECT_EQ(tickPixels(), 0);
  box->SetChecked(true);
  Pump();
  EXPECT_GT(tickPixels(), 10);
}

TEST_F(ButtonsTest, EnterClicksTheDefaultButtonAndEscapeTheCancelButton) {
  auto* box = Make<TCheckBox>("Box", Bounds(10, 10, 100, 20));
  auto* ok = Make<TButton>("Ok", Bounds(10, 40, 75, 25));
  auto* cancel = Make<TButton>("Cancel", Bounds(100, 40, 75, 25));
  ok->SetDefault(true);
  cancel->SetCancel(true);
  form->Show();
  box->SetFocus();
  // With the focus on the check box, Enter goes to the default Ok and Escape to the cancel button,
  // which gives the first two entries.
  InjectKeyPress(VK_RETURN);
  InjectKeyPress(VK_ESCAPE);
  // With the focus on a button, Enter clicks that one instead.
  cancel->SetFocus();
  InjectKeyPress(VK_RETURN);
  EXPECT_EQ(Take(), (std::vector<std::string>{"click Ok", "click Cancel", "click Cancel"}));
  cancel->SetEnabled(false);
  box->SetFocus();
  InjectKeyPress(VK_ESCAPE);
  EXPECT_TRUE(Take().empty());  // a disabled button is not clicked
}

TEST_F(ButtonsTest, AltWithTheMarkedLetterClicksAButtonAndTogglesACheckBox) {
  auto* box = Make<TCheckBox>("Box", Bounds(10, 10, 100, 20));
  box->SetCaption("Score the si&nger");
  auto* play = Make<TButton>("Play", Bounds(10, 40, 75, 25));
  play->SetCaption("&Play");
  auto* other = Make<TButton>("Other", Bounds(100, 40, 75, 25));
  form->Show();
  other->SetFocus();
  // Holds Alt around a press of the letter whose text is its lower case: 'P' - 'A' + 'a' gives
  // "p".
  auto altPress = [](WORD letter) {
    InjectKey(VK_MENU, true);
    InjectKeyPress(letter, std::string(1, char(letter - 'A' + 'a')));
    InjectKey(VK_MENU, false);
  };
  altPress('P');
  EXPECT_TRUE(other->Focused());  // a push button is clicked where the focus is
  altPress('N');
  EXPECT_TRUE(box->Checked());
  EXPECT_TRUE(box->Focused());
  // No caption marks S, so this press clicks nothing; afterwards the disabled box ignores Alt+N
  // and stays checked, which leaves exactly two entries.
  altPress('S');  // no caption marks it
  box->SetEnabled(false);
  altPress('N');
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(Take(), (std::vector<std::string>{"click Play", "click Box"}));
}

TEST_F(ButtonsTest, SpaceClicksTheFocusedButtonOnRelease) {
  auto* ok = Make<TButton>("Ok", Bounds(10, 40, 75, 25));
  form->Show();
  ok->SetFocus();
  InjectKey(VK_SPACE, true, " ");
  // Pressing space alone does nothing; the click comes only when the key is released.
  EXPECT_TRUE(Take().empty());
  InjectKey(VK_SPACE, false);
  EXPECT_EQ(Take(), std::vector<std::string>{"click Ok"});
}

TEST_F(ButtonsTest, AButtonsModalResultClosesItsModalForm) {
  form->Show();
  TForm dialog(nullptr);
  dialog.SetBorderStyle(bsNone);
  dialog.SetBounds(100, 100, 200, 100);
  auto* ok = new TBitBtn(&dialog);
  ok->SetKind(bkOK);
  ok->SetBounds(10, 10, 75, 25);
  ok->SetParent(&dialog);
  auto* cancel = new TBitBtn(&dialog);
  cancel->SetKind(bkCancel);
  cancel->SetBounds(100, 10, 75, 25);
  cancel->SetParent(&dialog);
  EXPECT_EQ(ok->Caption(), "OK");
  EXPECT_TRUE(ok->Default());
  EXPECT_EQ(cancel->ModalResult(), mrCancel);
  int clicks = 0;
  ok->OnClick = [&](TObject*) {
    EXPECT_EQ(dialog.ModalResult(), mrOk);  // handed over before OnClick
    ++clicks;
  };
  // Posted work runs inside ShowModal's own loop; the point (20, 20) falls inside the OK button at
  // (10, 10, 75, 25).
  MainLoop().Post([&] { InjectClick(ClientPointOnDesktop(dialog.Handle(), {20, 20})); });
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_EQ(clicks, 1);
  // The same dialog is shown again: Escape gives the cancel kind's mrCancel, and Enter goes to OK,
  // which the bkOK kind made the default.
  MainLoop().Post([] { InjectKeyPress(VK_ESCAPE); });
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
  MainLoop().Post([] { InjectKeyPress(VK_RETURN); });
  EXPECT_EQ(dialog.ShowModal(), mrOk);
}

TEST_F(ButtonsTest, AButtonLooksPressedOnlyWhileHeldOverIt) {
  auto* ok = Make<TButton>("Ok", Bounds(10, 40, 75, 25));
  form->Show();
  ok->SetFocus();  // as the press will: the focused button wears its ring
  Pump();
  // The pressed frame darkens the top-left corner of the face.
  const TPoint corner = OnForm(10 + 2, 40 + 2);
  // Taken before the press, this is the unpressed colour of the corner, and the pixel must return
  // to it once the pointer leaves the button.
  const COLORREF up = ScreenPixel(corner.X, corner.Y);
  InjectMouseButton(TPointerButton::Left, true, OnForm(40, 50));
  Pump();
  EXPECT_NE(ScreenPixel(corner.X, corner.Y), up);
  InjectMouseMove(OnForm(300, 200));
  Pump();
  EXPECT_EQ(ScreenPixel(corner.X, corner.Y), up);
  InjectMouseButton(TPointerButton::Left, false, OnForm(300, 200));
  // The release happens off the button, so no click is logged.
  EXPECT_TRUE(Take().empty());
}

}  // namespace
