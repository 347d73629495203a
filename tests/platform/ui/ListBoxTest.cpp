// The list box on a form: choosing rows with the mouse and keys, typing a
// first letter, owner drawing with fixed and variable rows, scrolling by
// wheel and scroll bar, items changing under the view, drag and drop.
#include "platform/ui/ListBox.h"

#include "tests/platform/ui/TestControls.h"

namespace {

// The list sits at 10,10 on the form, 200 x 104 with the sunken border: its
// rows start at client 2,2 and five rows of 20 fill the 100 pixels.
class ListBoxTest : public ControlFixture {
 protected:
  TListBox* MakeList(int count, TRect bounds = Bounds(10, 10, 200, 104), const char* name = "List") {
    auto* list = new TListBox(form);
    list->SetName(name);
    list->SetBoundsRect(bounds);
    list->SetStyle(lbOwnerDrawFixed);
    list->SetItemHeight(20);
    for (int i = 0; i < count; ++i) list->Items()->Add("Item " + std::to_string(i));
    list->SetParent(form);
    list->OnClick = [this](TObject*) { log.push_back("click"); };
    list->OnDblClick = [this](TObject*) { log.push_back("dblclick"); };
    return list;
  }

  void ShowFocused(TListBox* list) {
    form->Show();
    Pump();
    list->SetFocus();
    Pump();
  }

  // A point of the list's client area on the desktop.
  static TPoint At(TListBox* list, int x, int y) { return list->ClientToScreen({x, y}); }
};

TEST_F(ListBoxTest, AClickChoosesTheRowUnderThePointerAndADoubleClickReportsIt) {
  TListBox* list = MakeList(3);
  ShowFocused(list);
  InjectClick(At(list, 50, 2 + 2 * 20 + 5));
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(Take(), std::vector<std::string>{"click"});
  InjectClick(At(list, 50, 90));  // below the last row
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_TRUE(Take().empty());
  InjectDoubleClick(At(list, 50, 2 + 20 + 5));
  EXPECT_EQ(list->ItemIndex(), 1);
  const std::vector<std::string> events = Take();
  EXPECT_NE(std::find(events.begin(), events.end(), "dblclick"), events.end());
}

TEST_F(ListBoxTest, DraggingThePressedButtonWalksTheSelectionAndScrolls) {
  TListBox* list = MakeList(20);
  ShowFocused(list);
  InjectMouseButton(TPointerButton::Left, true, At(list, 50, 10));
  InjectMouseMove(At(list, 50, 70));
  EXPECT_EQ(list->ItemIndex(), 3);
  InjectMouseMove(At(list, 50, 150));  // below the list: one more row each move
  InjectMouseMove(At(list, 50, 151));
  InjectMouseButton(TPointerButton::Left, false, At(list, 50, 151));
  EXPECT_EQ(list->ItemIndex(), 5);
  EXPECT_EQ(list->TopIndex(), 1);
  EXPECT_EQ(Take(), std::vector<std::string>{"click"});
}

struct KeyCase {
  int from;
  WORD key;
  int index;
  int top;
};

TEST_F(ListBoxTest, KeysMoveTheSelectionAndKeepItInView) {
  TListBox* list = MakeList(20);
  ShowFocused(list);
  const KeyCase cases[] = {
      {-1, VK_DOWN, 0, 0}, {0, VK_UP, 0, 0},     {3, VK_DOWN, 4, 0},  {4, VK_DOWN, 5, 1},
      {0, VK_END, 19, 15}, {19, VK_HOME, 0, 0},  {0, VK_NEXT, 4, 0},  {4, VK_NEXT, 8, 4},
      {10, VK_PRIOR, 6, 6}, {17, VK_NEXT, 19, 15}, {1, VK_PRIOR, 0, 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " key " + std::to_string(c.key));
    list->SetTopIndex(0);
    list->SetItemIndex(c.from);
    Take();
    InjectKeyPress(c.key);
    EXPECT_EQ(list->ItemIndex(), c.index);
    EXPECT_EQ(list->TopIndex(), c.top);
    EXPECT_EQ(Take().size(), c.from == c.index ? 0u : 1u);  // a click only for a change
  }
}

TEST_F(ListBoxTest, AFirstLetterWalksThroughTheRowsThatStartWithIt) {
  TListBox* list = MakeList(0);
  for (const char* fruit : {"apple", "Banana", "avocado", "cherry", "Apricot"}) list->Items()->Add(fruit);
  ShowFocused(list);
  const std::pair<const char*, int> typed[] = {{"a", 0}, {"a", 2}, {"A", 4}, {"a", 0}, {"b", 1}, {"z", 1}};
  for (const auto& [letter, index] : typed) {
    InjectText(letter);
    EXPECT_EQ(list->ItemIndex(), index) << letter;
  }
}

struct DrawCall {
  int index;
  TRect rect;
  TOwnerDrawState state;
};

TEST_F(ListBoxTest, OwnerDrawingGetsEachVisibleRowOnItsPaintedBackground) {
  TListBox* list = MakeList(20);
  std::vector<DrawCall> calls;
  list->OnDrawItem = [&](TWinControl* control, int index, TRect rect, TOwnerDrawState state) {
    EXPECT_EQ(control, list);
    calls.push_back({index, rect, state});
  };
  list->SetItemIndex(1);
  ShowFocused(list);
  calls.clear();
  list->Repaint();
  ASSERT_EQ(calls.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(calls[size_t(i)].index, i);
    // The scroll bar takes the 16 pixels at the right.
    EXPECT_EQ(calls[size_t(i)].rect, Rect(2, 2 + 20 * i, 182, 22 + 20 * i));
    EXPECT_EQ(calls[size_t(i)].state, i == 1 ? odSelected | odFocused : 0u);
  }
  // The handler drew nothing: the rows show the list's own backgrounds.
  const TPoint selected = At(list, 100, 2 + 20 + 10), other = At(list, 100, 2 + 60 + 10);
  EXPECT_EQ(ScreenPixel(selected.X, selected.Y), ColorToRGB(clHighlight));
  EXPECT_EQ(ScreenPixel(other.X, other.Y), ColorToRGB(clWindow));
}

TEST_F(ListBoxTest, VariableRowsTakeTheHeightsTheyAskFor) {
  TListBox* list = MakeList(0);
  list->SetStyle(lbOwnerDrawVariable);
  // Rows of one, two and three lines of 10 pixels, over and over.
  list->OnMeasureItem = [](TWinControl*, int index, int& height) { height = 10 * (index % 3 + 1); };
  std::vector<DrawCall> calls;
  list->OnDrawItem = [&](TWinControl*, int index, TRect rect, TOwnerDrawState state) {
    calls.push_back({index, rect, state});
  };
  for (int i = 0; i < 9; ++i) list->Items()->Add("Row " + std::to_string(i));
  ShowFocused(list);
  EXPECT_EQ(list->ItemRect(0), Rect(2, 2, 182, 12));
  EXPECT_EQ(list->ItemRect(2), Rect(2, 32, 182, 62));
  EXPECT_EQ(list->ItemAtPos({20, 40}, true), 2);
  EXPECT_EQ(list->ItemAtPos({20, 63}, true), 3);
  ASSERT_GE(calls.size(), 5u);
  EXPECT_EQ(calls[4].rect, Rect(2, 72, 182, 92));
  // The last rows 30+20+10+30 fill 90 of the 100 pixels; one more would not fit.
  InjectKeyPress(VK_END);
  EXPECT_EQ(list->ItemIndex(), 8);
  EXPECT_EQ(list->TopIndex(), 5);
  EXPECT_EQ(list->ItemRect(8), Rect(2, 62, 182, 92));
}

TEST_F(ListBoxTest, TheWheelScrollsThreeRowsANotchWithoutMovingTheSelection) {
  TListBox* list = MakeList(20);
  list->SetItemIndex(0);
  ShowFocused(list);
  InjectWheel(-120, At(list, 50, 50));
  EXPECT_EQ(list->TopIndex(), 3);
  InjectWheel(-120 * 10, At(list, 50, 50));
  EXPECT_EQ(list->TopIndex(), 15);
  InjectWheel(120, At(list, 50, 50));
  EXPECT_EQ(list->TopIndex(), 12);
  EXPECT_EQ(list->ItemIndex(), 0);
}

TEST_F(ListBoxTest, TheScrollBarScrollsByArrowAndThumb) {
  TListBox* list = MakeList(20);
  ShowFocused(list);
  InjectClick(At(list, 190, 95));  // the down arrow at the bottom right
  EXPECT_EQ(list->TopIndex(), 1);
  EXPECT_EQ(list->ItemIndex(), -1);
  // The track runs from 18 to 86; the thumb, 17 pixels for a quarter of the
  // rows, starts at 21 one row down. Dragged to the bottom:
  InjectDrag(At(list, 190, 28), At(list, 190, 200));
  EXPECT_EQ(list->TopIndex(), 15);
  EXPECT_TRUE(Take().empty());  // no row was chosen
}

TEST_F(ListBoxTest, ChangingItemsKeepsTheTopRowAndDropsASelectionThatIsGone) {
  TListBox* list = MakeList(20);
  ShowFocused(list);
  list->SetTopIndex(5);
  list->SetItemIndex(7);
  list->Items()->Add("Added");
  list->Items()->Insert(0, "First");
  EXPECT_EQ(list->TopIndex(), 5);
  EXPECT_EQ(list->ItemIndex(), 7);
  while (list->Count() > 6) list->Items()->Delete(list->Count() - 1);
  EXPECT_EQ(list->TopIndex(), 1);  // the last five rows still fill the view
  EXPECT_EQ(list->ItemIndex(), -1);
  list->Items()->Clear();
  EXPECT_EQ(list->TopIndex(), 0);
  list->SetItemIndex(3);
  EXPECT_EQ(list->ItemIndex(), -1);
}

TEST_F(ListBoxTest, ARowDraggedOntoAnotherListMovesThere) {
  TListBox* from = MakeList(3);
  TListBox* to = MakeList(0, Bounds(220, 10, 150, 104), "Target");
  from->SetDragMode(dmAutomatic);
  to->OnDragOver = [&](TObject*, TObject* source, int, int, TDragState, bool& accept) {
    accept = source == from;
  };
  to->OnDragDrop = [&](TObject*, TObject*, int, int) {
    to->Items()->Add(from->Items()->Strings(from->ItemIndex()));
    from->Items()->Delete(from->ItemIndex());
  };
  ShowFocused(from);
  InjectDrag(At(from, 50, 2 + 20 + 5), At(to, 40, 40));
  Pump();
  EXPECT_EQ(to->Count(), 1);
  EXPECT_EQ(to->Items()->Strings(0), "Item 1");
  EXPECT_EQ(from->Count(), 2);
}

TEST_F(ListBoxTest, PropertiesAreReachableByName) {
  TListBox* list = MakeList(4);
  SetOrdProp(list, "ItemIndex", 2);
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(GetObjectProp(list, "Items"), list->Items());
  SetOrdProp(list, "Style", lbStandard);
  EXPECT_EQ(list->Style(), lbStandard);
  bool drawn = false;
  SetMethodProp(list, "OnDrawItem", TDrawItemEvent([&](TWinControl*, int, TRect, TOwnerDrawState) { drawn = true; }));
  ASSERT_TRUE(list->OnDrawItem);
  list->OnDrawItem(list, 0, TRect{}, 0);
  EXPECT_TRUE(drawn);
  EXPECT_NE(GetPropInfo(list, "OnMeasureItem"), nullptr);
  EXPECT_EQ(GetObjectProp(list, "Font"), list->Font());
  TStringList other;
  other.Add("One");
  SetObjectProp(list, "Items", &other);
  EXPECT_EQ(list->Count(), 1);
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_THROW(SetObjectProp(list, "Items", nullptr), EConvertError);
  EXPECT_EQ(list->Count(), 1);
}

TEST_F(ListBoxTest, StandardRowsAreAsHighAsTheFontAndShowTheSelectionHighlighted) {
  TListBox* list = MakeList(3);
  list->SetStyle(lbStandard);
  list->SetItemIndex(0);
  ShowFocused(list);
  const int row = list->ItemHeight();
  EXPECT_GT(row, 8);
  EXPECT_EQ(list->ItemRect(1), Rect(2, 2 + row, 198, 2 + 2 * row));
  const TPoint right = At(list, 190, 2 + row / 2);
  EXPECT_EQ(ScreenPixel(right.X, right.Y), ColorToRGB(clHighlight));
  // Somewhere in the row's text there is ink in the highlight text colour.
  bool ink = false;
  for (int x = 4; x < 60 && !ink; ++x)
    for (int y = 2; y < 2 + row && !ink; ++y) {
      const TPoint p = At(list, x, y);
      ink = ScreenPixel(p.X, p.Y) == ColorToRGB(clHighlightText);
    }
  EXPECT_TRUE(ink);
}

}  // namespace
