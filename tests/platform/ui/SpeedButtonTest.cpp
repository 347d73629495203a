// Flat speed buttons: plain clicks, groups where one button stays down, and
// AllowAllUp.
#include "platform/ui/SpeedButton.h"
#include "tests/platform/ui/TestControls.h"

namespace {

// Adds flat speed buttons to the form and logs each button's clicks under its name.
class SpeedButtonTest : public ControlFixture {
 protected:
  TFlatSpeedButton* Button(const char* name, int left, int group) {
    auto* b = new TFlatSpeedButton(form);
    b->SetName(name);
    b->SetBounds(left, 10, 40, 25);
    b->SetGroupIndex(group);
    b->SetParent(form);
    // The name is captured as a std::string copy, so the log entry does not depend on the caller's
    // pointer.
    b->OnClick = [this, n = std::string(name)](TObject*) { log.push_back("click " + n); };
    return b;
  }
  // Clicks 5 pixels inside the button's top-left corner, converting form client coordinates to the
  // screen coordinates that injection takes.
  void ClickOn(TFlatSpeedButton* b) { InjectClick(OnForm(b->Left() + 5, b->Top() + 5)); }
};

TEST_F(SpeedButtonTest, AnUngroupedButtonClicksAndNeverStaysDown) {
  auto* play = Button("Play", 10, 0);
  form->Show();
  ClickOn(play);
  EXPECT_FALSE(play->Down());
  // In group 0 even SetDown(true) leaves the button up.
  play->SetDown(true);
  EXPECT_FALSE(play->Down());
  EXPECT_EQ(Take(), std::vector<std::string>{"click Play"});
}

TEST_F(SpeedButtonTest, InAGroupTheClickedButtonStaysDownAndTheOthersComeUp) {
  auto* a = Button("A", 10, 1);
  auto* b = Button("B", 60, 1);
  auto* other = Button("Other", 110, 2);
  // Other is in group 2, so clicks on group 1 must not raise it.
  other->SetDown(true);
  form->Show();
  ClickOn(a);
  EXPECT_TRUE(a->Down());
  ClickOn(b);
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  EXPECT_TRUE(other->Down());  // another group is left alone
  ClickOn(b);                  // without AllowAllUp it stays down
  EXPECT_TRUE(b->Down());
  // Without AllowAllUp, the program cannot raise the group's only down button either.
  b->SetDown(false);
  EXPECT_TRUE(b->Down());
  EXPECT_EQ(Take(), (std::vector<std::string>{"click A", "click B", "click B"}));
}

TEST_F(SpeedButtonTest, WithAllowAllUpADownButtonComesUpAgain) {
  auto* pause = Button("Pause", 10, 5);
  pause->SetAllowAllUp(true);
  form->Show();
  // With AllowAllUp a second click raises the down button, and each click still fires OnClick.
  ClickOn(pause);
  EXPECT_TRUE(pause->Down());
  ClickOn(pause);
  EXPECT_FALSE(pause->Down());
  pause->SetDown(true);  // the program sets it: no click
  EXPECT_TRUE(pause->Down());
  EXPECT_EQ(Take(), (std::vector<std::string>{"click Pause", "click Pause"}));
}

TEST_F(SpeedButtonTest, ADisabledButtonIgnoresTheMouseAndAReleaseElsewhereIsNoClick) {
  auto* a = Button("A", 10, 1);
  form->Show();
  a->SetEnabled(false);
  ClickOn(a);
  EXPECT_FALSE(a->Down());
  a->SetEnabled(true);
  // A press on A at 15,15 released far off at 300,200 neither clicks nor leaves A down.
  InjectDrag(OnForm(15, 15), OnForm(300, 200));
  EXPECT_FALSE(a->Down());
  EXPECT_TRUE(Take().empty());
}

TEST_F(SpeedButtonTest, TheFaceShowsDownInItsDownColour) {
  auto* a = Button("A", 10, 1);
  a->SetColor(clWhite);
  a->SetColorDown(clRed);
  a->SetColorBorder(clBlack);
  form->Show();
  Pump();
  // This point is 3 pixels inside the button's left edge at 10 and 20 rows into its 25-pixel
  // height, while x 10 is the border.
  const TPoint face = OnForm(10 + 3, 10 + 20);
  EXPECT_EQ(ScreenPixel(face.X, face.Y), ColorToRGB(clWhite));
  EXPECT_EQ(ScreenPixel(face.X - 3, face.Y), ColorToRGB(clBlack));
  a->SetDown(true);
  Pump();
  EXPECT_EQ(ScreenPixel(face.X, face.Y), ColorToRGB(clRed));
}

}  // namespace
