// The splitter: a drag resizes its neighbour within MinSize and the room
// the other aligned controls leave; Escape during a drag changes nothing;
// OnMoved fires either way; the active control's own key handling comes
// back afterwards.
#include <gtest/gtest.h>

#include "platform/ui/Edit.h"
#include "platform/ui/Messages.h"
#include "skinctl/Splitter.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

class SplitterTest : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    left = Add<TBox>(form, "Left", Bounds(0, 0, 100, 300), clTeal);
    left->SetAlign(alLeft);
    splitter = new TepSplitter(form);
    splitter->SetLeft(100);
    splitter->SetParent(form);
    splitter->OnMoved = [this](TObject*) { log.push_back("moved " + std::to_string(left->Width())); };
    edit = new TEdit(form);
    edit->SetParent(form);
    edit->SetAlign(alClient);
    edit->OnKeyDown = [this](TObject*, WORD& key, TShiftState) { log.push_back("key " + std::to_string(key)); };
    form->Show();
    Pump();
    edit->SetFocus();
    Pump();
  }
  TPoint Grip() { return splitter->ClientToScreen({1, 150}); }

  TBox* left = nullptr;
  TepSplitter* splitter = nullptr;
  TEdit* edit = nullptr;
};

TEST_F(SplitterTest, ADragResizesTheNeighbourWithinItsLimits) {
  ASSERT_EQ(splitter->Left(), 100);
  InjectDrag(Grip(), {Grip().X + 40, Grip().Y}, 4);
  EXPECT_EQ(left->Width(), 140);
  InjectDrag(Grip(), {Grip().X - 500, Grip().Y}, 4);
  EXPECT_EQ(left->Width(), 30);  // MinSize
  InjectDrag(Grip(), {Grip().X + 1000, Grip().Y}, 4);
  EXPECT_EQ(left->Width(), 400 - 3 - 30);  // the form less the splitter and MinSize
  EXPECT_EQ(Take(), (std::vector<std::string>{"moved 140", "moved 30", "moved 367"}));
}

TEST_F(SplitterTest, EscapeDuringADragLeavesTheSizeAndStillReportsTheMove) {
  InjectMouseButton(TPointerButton::Left, true, Grip());
  InjectMouseMove({Grip().X + 50, Grip().Y});
  EXPECT_TRUE(splitter->Sizing());
  EXPECT_TRUE(splitter->LineShown());
  InjectKeyPress(VK_ESCAPE);
  EXPECT_FALSE(splitter->Sizing());
  EXPECT_FALSE(splitter->LineShown());
  InjectMouseButton(TPointerButton::Left, false, {Grip().X + 50, Grip().Y});
  EXPECT_EQ(left->Width(), 100);
  InjectKeyPress('A', "a");  // the edit has its own key handling back
  EXPECT_EQ(Take(), (std::vector<std::string>{"moved 100", "key 65"}));
}

TEST_F(SplitterTest, TheLineIsDrawnOverAWindowedNeighbourAndTakenAwayAgain) {
  // The line moved 50 pixels right lies over the edit, a window of its own.
  const TPoint onLine = form->ClientToScreen({151, 150});
  const COLORREF before = ScreenPixel(onLine.X, onLine.Y);
  InjectMouseButton(TPointerButton::Left, true, Grip());
  InjectMouseMove({Grip().X + 50, Grip().Y});
  Pump();
  EXPECT_EQ(ScreenPixel(onLine.X, onLine.Y), before ^ 0xFFFFFF);  // inverted
  EXPECT_EQ(ScreenPixel(onLine.X + 10, onLine.Y), before);         // beside the line
  InjectKeyPress(VK_ESCAPE);
  Pump();
  EXPECT_EQ(ScreenPixel(onLine.X, onLine.Y), before);
  InjectMouseButton(TPointerButton::Left, false, {Grip().X + 50, Grip().Y});
}

TEST_F(SplitterTest, WithNothingOnItsAlignedSideAPressDoesNothing) {
  std::vector<std::string> errors;
  Application->OnException = [&errors](const std::exception& e) { errors.push_back(e.what()); };
  splitter->SetAlign(alRight);  // at the form's right edge: no neighbour beyond it
  Pump();
  const TPoint grip = splitter->ClientToScreen({1, 150});
  InjectMouseButton(TPointerButton::Left, true, grip);
  EXPECT_FALSE(splitter->Sizing());
  InjectMouseMove({grip.X - 50, grip.Y});
  InjectMouseButton(TPointerButton::Left, false, {grip.X - 50, grip.Y});
  Application->OnException = nullptr;
  EXPECT_EQ(errors, std::vector<std::string>{});
  EXPECT_EQ(left->Width(), 100);
  EXPECT_EQ(Take(), std::vector<std::string>{});
}

}  // namespace
