// Dragging a windowless control onto another control.
#include "platform/display/HeadlessPresenter.h"
#include "tests/platform/ui/TestControls.h"

namespace {

// Row is the drag source. List accepts drops only from Row, and Locked has no drag handlers, so it
// accepts nothing.
class DragDropTest : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    source = Add<TSpot>(form, "Row", Bounds(10, 10, 100, 40), clRed);
    target = Add<TBox>(form, "List", Bounds(200, 10, 100, 100), clBlue);
    refusing = Add<TBox>(form, "Locked", Bounds(200, 150, 100, 100), clGreen);
    // As the song rows do: a move with the button held starts a drag that
    // takes effect after 15 pixels.
    source->OnMouseMove = [this](TObject*, TShiftState shift, int, int) {
      // BeginDrag is called on every move with the left button held. Dragging reports true at
      // once, and the drag takes effect only after 15 pixels.
      if (shift & ssLeft) source->BeginDrag(false, 15);
    };
    target->OnDragOver = [this](TObject*, TObject* from, int x, int y, TDragState state, bool& accept) {
      // names[state] depends on TDragState's values being enter, leave and move, in that order
      // from zero.
      const char* names[] = {"enter", "leave", "move"};
      log.push_back(std::string("over ") + names[state] + " " + std::to_string(x) + "," + std::to_string(y));
      // Only a drag from Row is accepted; any other source gets the no-drop pointer.
      accept = from == source;
    };
    target->OnDragDrop = [this](TObject*, TObject* from, int x, int y) {
      log.push_back("drop " + static_cast<TControl*>(from)->Name() + " " + std::to_string(x) + "," +
                    std::to_string(y));
    };
    source->OnEndDrag = [this](TObject*, TObject* on, int, int) {
      // "on" is null when the drag ends over no accepting control, and that case is logged as
      // "none".
      log.push_back(std::string("end ") + (on != nullptr ? static_cast<TControl*>(on)->Name() : "none"));
    };
    form->Show();
    Pump();
  }
  // Keeps only drag entries and clicks, so the enter, leave, down and up lines are dropped.
  std::vector<std::string> DragEvents() {
    std::vector<std::string> out;
    for (const std::string& e : Take())
      if (e.rfind("over", 0) == 0 || e.rfind("drop", 0) == 0 || e.rfind("end", 0) == 0 ||
          e.rfind("click", 0) == 0)
        out.push_back(e);
    return out;
  }
  TSpot* source = nullptr;
  TBox* target = nullptr;
  TBox* refusing = nullptr;
};

TEST_F(DragDropTest, ADragPastTheThresholdDropsOnAnAcceptingControl) {
  InjectMouseMove(OnForm(20, 20));
  InjectMouseButton(TPointerButton::Left, true, OnForm(20, 20));
  InjectMouseMove(OnForm(25, 20));  // the drag waits from here, for 15 pixels
  EXPECT_TRUE(source->Dragging());
  InjectMouseMove(OnForm(210, 20));
  InjectMouseMove(OnForm(220, 30));
  THeadlessPresenter* presenter = Display().Headless();
  EXPECT_EQ(presenter->Shape(), TPointerShape::Drag);
  InjectMouseButton(TPointerButton::Left, false, OnForm(220, 30));
  // List's origin is (200, 10), so form (210, 20) arrives as 10,10 and (220, 30) as 20,20. The
  // drop and the end both name the control that received the drop.
  EXPECT_EQ(DragEvents(), (std::vector<std::string>{"over enter 10,10", "over move 20,20",
                                                    "drop Row 20,20", "end List"}));
  EXPECT_FALSE(source->Dragging());
}

TEST_F(DragDropTest, NoDropWhereNobodyAccepts) {
  // The drag ends over Locked, which has no OnDragOver, so no "over" or "drop" entries appear.
  InjectDrag(OnForm(20, 20), OnForm(210, 160), 4);
  EXPECT_EQ(DragEvents(), (std::vector<std::string>{"end none"}));
  // Over the refusing box the pointer says no.
  InjectMouseMove(OnForm(20, 20));
  InjectMouseButton(TPointerButton::Left, true, OnForm(20, 20));
  InjectMouseMove(OnForm(22, 20));  // the drag waits from here
  InjectMouseMove(OnForm(210, 160));
  EXPECT_EQ(Display().Headless()->Shape(), TPointerShape::NoDrop);
  // Escape cancels the drag while the button is still down. The release that follows then drops
  // nothing and logs only the end.
  InjectKeyPress(VK_ESCAPE);  // cancels
  EXPECT_FALSE(source->Dragging());
  InjectMouseButton(TPointerButton::Left, false, OnForm(210, 160));
  EXPECT_EQ(DragEvents(), (std::vector<std::string>{"end none"}));
}

TEST_F(DragDropTest, AReleaseBeforeTheThresholdIsAClick) {
  InjectMouseMove(OnForm(20, 20));
  InjectMouseButton(TPointerButton::Left, true, OnForm(20, 20));
  // A move of 4 by 2 stays under the 15-pixel threshold, so the release counts as a click on Row.
  InjectMouseMove(OnForm(24, 22));
  InjectMouseButton(TPointerButton::Left, false, OnForm(24, 22));
  EXPECT_EQ(DragEvents(), (std::vector<std::string>{"click Row"}));
  EXPECT_FALSE(source->Dragging());
}

TEST_F(DragDropTest, LeavingATargetTellsItAndFreeingTheSourceEndsTheDrag) {
  InjectMouseMove(OnForm(20, 20));
  InjectMouseButton(TPointerButton::Left, true, OnForm(20, 20));
  InjectMouseMove(OnForm(22, 20));
  InjectMouseMove(OnForm(210, 20));
  InjectMouseMove(OnForm(150, 20));
  // Form (150, 20) relative to List's origin (200, 10) gives the negative x of -50.
  EXPECT_EQ(DragEvents(), (std::vector<std::string>{"over enter 10,10", "over leave -50,10"}));
  // Freeing the source mid-drag ends the drag: the later move and release log neither "over",
  // "drop" nor "end".
  delete source;
  source = nullptr;
  InjectMouseMove(OnForm(210, 20));
  InjectMouseButton(TPointerButton::Left, false, OnForm(210, 20));
  EXPECT_TRUE(DragEvents().empty());
}

}  // namespace
