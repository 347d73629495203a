// The combo box on a form: choosing with the keys, dropping the list and
// picking from it with the mouse or the keys, and the ways the list closes
// without a choice.
#include "platform/ui/ComboBox.h"

#include "platform/ui/MeasureCanvas.h"
#include "tests/platform/ui/TestControls.h"

namespace {

class ComboBoxTest : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    other = Add<TBox>(form, "Other", Bounds(10, 200, 100, 50), clSilver);
    combo = new TComboBox(form);
    combo->SetName("Combo");
    combo->SetBoundsRect(Bounds(10, 10, 150, 21));
    combo->SetStyle(csDropDownList);
    for (const char* name : {"Alpha", "Beta", "Gamma", "Delta"}) combo->Items()->Add(name);
    combo->SetParent(form);
    combo->OnClick = [this](TObject*) { log.push_back("click"); };
    combo->OnChange = [this](TObject*) { log.push_back("change " + combo->Text()); };
    form->Show();
    Pump();
    combo->SetFocus();
    Pump();
    row = FontLineHeight(combo->Font());
  }

  // The middle of a row of the open list on the desktop: the list hangs
  // under the box with a one-pixel frame.
  TPoint RowOnScreen(int index) const {
    return combo->ClientToScreen({40, combo->Height() + 1 + index * row + row / 2});
  }

  void PressWithAlt(WORD key) {
    InjectKey(VK_MENU, true);
    InjectKeyPress(key);
    InjectKey(VK_MENU, false);
  }

  TComboBox* combo = nullptr;
  TBox* other = nullptr;
  int row = 0;
};

TEST_F(ComboBoxTest, ArrowKeysOnTheClosedBoxChooseAndReportEachChange) {
  struct Case {
    WORD key;
    int index;
  };
  const Case cases[] = {{VK_DOWN, 0}, {VK_DOWN, 1}, {VK_UP, 0}, {VK_UP, 0},
                        {VK_END, 3},  {VK_DOWN, 3}, {VK_HOME, 0}};
  int previous = -1;
  for (const Case& c : cases) {
    Take();
    InjectKeyPress(c.key);
    EXPECT_EQ(combo->ItemIndex(), c.index) << "key " << c.key;
    const std::vector<std::string> expected =
        c.index == previous ? std::vector<std::string>{}
                            : std::vector<std::string>{"click", "change " + combo->Items()->Strings(c.index)};
    EXPECT_EQ(Take(), expected) << "key " << c.key;
    previous = c.index;
  }
  EXPECT_FALSE(combo->DroppedDown());
}

TEST_F(ComboBoxTest, AClickDropsTheListAboveTheFormAndAClickOnARowPicksIt) {
  combo->SetItemIndex(0);
  InjectClick(combo->ClientToScreen({70, 10}));
  ASSERT_TRUE(combo->DroppedDown());
  Pump();
  // The chosen row shows highlighted in the list over the form.
  const TPoint first = RowOnScreen(0);
  EXPECT_EQ(ScreenPixel(first.X + 60, first.Y), ColorToRGB(clHighlight));
  InjectMouseMove(RowOnScreen(1));
  InjectClick(RowOnScreen(2));
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(combo->Text(), "Gamma");
  EXPECT_EQ(Take(), (std::vector<std::string>{"click", "change Gamma"}));
  Pump();
  EXPECT_EQ(ScreenPixel(first.X + 60, first.Y), ColorToRGB(clWhite));  // the form again
}

TEST_F(ComboBoxTest, AltDownOpensArrowsMoveTheHighlightAndEnterPicks) {
  combo->SetItemIndex(1);
  PressWithAlt(VK_DOWN);
  ASSERT_TRUE(combo->DroppedDown());
  InjectKeyPress(VK_DOWN);
  InjectKeyPress(VK_DOWN);
  EXPECT_EQ(combo->ItemIndex(), 1);  // only the highlight moved so far
  EXPECT_TRUE(Take().empty());
  InjectKeyPress(VK_RETURN);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex(), 3);
  EXPECT_EQ(Take(), (std::vector<std::string>{"click", "change Delta"}));
  InjectKeyPress(VK_F4);
  EXPECT_TRUE(combo->DroppedDown());
  InjectKeyPress(VK_HOME);
  PressWithAlt(VK_UP);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex(), 0);
}

TEST_F(ComboBoxTest, EscapeAndAClickOutsideCloseTheListWithoutAChoice) {
  combo->SetItemIndex(2);
  struct Case {
    const char* how;
    std::function<void()> close;
  };
  const Case cases[] = {
      {"escape", [] { InjectKeyPress(VK_ESCAPE); }},
      {"click outside", [this] { InjectClick(OnForm(50, 220)); }},
      {"click on the box", [this] { InjectClick(combo->ClientToScreen({70, 10})); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    InjectClick(combo->ClientToScreen({70, 10}));
    ASSERT_TRUE(combo->DroppedDown());
    InjectKeyPress(VK_DOWN);
    Take();
    c.close();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->ItemIndex(), 2);
    // The press that closed the list reached nothing beneath it; the
    // pointer enters and releases over what is there, which clicks nothing.
    for (const std::string& e : Take()) {
      EXPECT_NE(e.rfind("down ", 0), 0u) << e;
      EXPECT_NE(e.rfind("click", 0), 0u) << e;
      EXPECT_NE(e.rfind("change", 0), 0u) << e;
    }
  }
  EXPECT_TRUE(combo->Focused());
}

TEST_F(ComboBoxTest, TheListClosesWhenTheBoxLosesTheFocus) {
  auto* second = new TComboBox(form);
  second->SetBoundsRect(Bounds(200, 10, 150, 21));
  second->SetParent(form);
  InjectClick(combo->ClientToScreen({70, 10}));
  ASSERT_TRUE(combo->DroppedDown());
  second->SetFocus();
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_TRUE(second->Focused());
}

TEST_F(ComboBoxTest, TextAndEventsAreReachableByName) {
  SetStrProp(combo, "Text", "Gamma");
  EXPECT_EQ(combo->ItemIndex(), 2);
  SetStrProp(combo, "Text", "Omega");  // not an item: the choice stays
  EXPECT_EQ(GetStrProp(combo, "Text"), "Gamma");
  SetOrdProp(combo, "Style", csDropDown);
  EXPECT_EQ(combo->Style(), csDropDown);
  bool changed = false;
  SetMethodProp(combo, "OnChange", TNotifyEvent([&](TObject*) { changed = true; }));
  InjectKeyPress(VK_DOWN);
  EXPECT_TRUE(changed);
  EXPECT_EQ(GetObjectProp(combo, "Items"), combo->Items());
  combo->Items()->Clear();
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(combo->Text(), "");
}

}  // namespace

namespace {

// The owner-drawn box: its field and every row of the open list come from
// the per-row request, in the box's ItemHeight; OnDropDown comes first.
TEST_F(ComboBoxTest, AnOwnerDrawnBoxPaintsItsFieldAndListRowsByRequest) {
  std::vector<std::string> rows;
  combo->SetStyle(csOwnerDrawFixed);
  combo->SetItemHeight(24);
  combo->SetMaxLength(12);
  combo->OnDrawItem = [&](TWinControl*, int index, TRect rect, TOwnerDrawState state) {
    rows.push_back(std::to_string(index) + ((state & odComboBoxEdit) ? " field" : " list") + " h" +
                   std::to_string(rect.Height()));
  };
  combo->OnDropDown = [this](TObject*) { log.push_back("dropdown open=" + std::to_string(combo->DroppedDown())); };
  combo->SetItemIndex(1);
  combo->Invalidate();
  Pump();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back().substr(0, 7), "1 field");
  rows.clear();
  InjectClick(combo->ClientToScreen({70, 10}));
  Pump();
  EXPECT_EQ(Take(), (std::vector<std::string>{"dropdown open=0"}));
  std::erase_if(rows, [](const std::string& r) { return r.find("field") != std::string::npos; });
  EXPECT_EQ(rows, (std::vector<std::string>{"0 list h24", "1 list h24", "2 list h24", "3 list h24"}));
  // The chosen row is highlighted with the box's own painting of the
  // background (clHighlight), though the content is the event's.
  const TPoint second = combo->ClientToScreen({40, combo->Height() + 1 + 24 + 12});
  EXPECT_EQ(ScreenPixel(second.X, second.Y), ColorToRGB(clHighlight));
  EXPECT_EQ(combo->MaxLength(), 12);
}

}  // namespace
