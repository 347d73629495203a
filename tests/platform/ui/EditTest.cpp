// TEdit driven like a user does: typing, moving and selecting with keys and
// mouse, the clipboard keys, undo, the length limit, focus and change events.
#include <functional>

#include "platform/core/Clock.h"
#include "platform/core/Properties.h"
#include "tests/platform/ui/TextControlFixture.h"

namespace {

// Each test gets a shown form with one focused edit holding "one two three". changes counts
// OnChange calls made after SetUp ends.
class EditTest : public TextControlFixture {
 protected:
  void SetUp() override {
    TextControlFixture::SetUp();
    edit = AddEdit("Edit", Bounds(10, 10, 200, 21), "one two three");
    edit->OnChange = [this](TObject*) { ++changes; };
    form->Show();
    Pump();
    edit->SetFocus();
    Pump();
    // Reset last, so that any change events fired while the edit was created, shown and focused
    // are left out of every count the tests check.
    changes = 0;
  }

  TEdit* edit = nullptr;
  int changes = 0;
};

// Each case starts from "one two three" with the caret at 13. For example, "home, ctrl+right,
// delete" goes to 0, then to 4 at the start of "two", then removes the 't', leaving "one wo three"
// with the caret still at 4.
TEST_F(EditTest, KeysMoveSelectAndEdit) {
  struct Case {
    const char* name;
    std::function<void()> keys;  // from the caret at the end of "one two three"
    std::string text;
    int selStart, selLength;
  };
  // Selections are reported as a start and a length. Shift+left twice from 13 covers 11..13,
  // giving start 11 and length 2. Ctrl+shift+left from 13 covers 8..13, the whole word "three",
  // giving start 8 and length 5.
  const Case cases[] = {
      {"type at the end", [] { InjectText("!"); }, "one two three!", 14, 0},
      {"shift+left twice", [] { Press(VK_LEFT, ssShift); Press(VK_LEFT, ssShift); }, "one two three", 11, 2},
      {"ctrl+left goes to the word start", [] { Press(VK_LEFT, ssCtrl); }, "one two three", 8, 0},
      {"ctrl+shift+left selects the word", [] { Press(VK_LEFT, ssCtrl | ssShift); }, "one two three", 8, 5},
      {"home, ctrl+right, delete", [] { Press(VK_HOME); Press(VK_RIGHT, ssCtrl); Press(VK_DELETE); }, "one wo three", 4, 0},
      {"select a word forward and backspace", [] { Press(VK_HOME); Press(VK_RIGHT, ssCtrl | ssShift); Press(VK_BACK); }, "two three", 0, 0},
      {"shift+home and type over", [] { Press(VK_HOME, ssShift); InjectText("x"); }, "x", 1, 0},
      {"ctrl+a and backspace", [] { Press('A', ssCtrl); Press(VK_BACK); }, "", 0, 0},
      {"right collapses a selection at its end", [] { Press(VK_HOME, ssShift); Press(VK_RIGHT); }, "one two three", 13, 0},
      {"left collapses a selection at its start", [] { Press(VK_LEFT, ssCtrl | ssShift); Press(VK_LEFT); }, "one two three", 8, 0},
      {"undo takes back the typing", [] { InjectText("abc"); Press('Z', ssCtrl); }, "one two three", 13, 0},
      {"a second undo redoes", [] { InjectText("abc"); Press('Z', ssCtrl); Press('Z', ssCtrl); }, "one two threeabc", 16, 0},
      {"enter and escape type nothing", [] { Press(VK_RETURN); Press(VK_ESCAPE); }, "one two three", 13, 0},
  };
  // SetText followed by End puts each case back at the same text and caret, so the cases do not
  // depend on one another. The change count is not checked here.
  for (const Case& c : cases) {
    edit->SetText("one two three");
    Press(VK_END);
    c.keys();
    EXPECT_EQ(edit->Text(), c.text) << c.name;
    EXPECT_EQ(edit->SelStart(), c.selStart) << c.name;
    EXPECT_EQ(edit->SelLength(), c.selLength) << c.name;
  }
}

// Each typed character is a change of its own, so "ab" counts 2. Moves, a backspace with nothing
// before the caret, and copying count none.
TEST_F(EditTest, ChangeFiresOncePerChangeOfText) {
  InjectText("ab");
  EXPECT_EQ(changes, 2);
  Press(VK_LEFT);
  Press(VK_HOME);
  Press(VK_BACK);  // nothing before the caret
  EXPECT_EQ(changes, 2);
  edit->SetText("x");
  // Setting the same text a second time is not counted, so two calls add only 1.
  edit->SetText("x");
  EXPECT_EQ(changes, 3);
  Press('A', ssCtrl);
  Press('C', ssCtrl);
  EXPECT_EQ(changes, 3);
  Press('V', ssCtrl);  // the same text over itself is still a paste
  EXPECT_EQ(changes, 4);
}

// The steps are copy "two", paste it at the end, cut everything after shift+home, and paste it
// back with shift+insert. Ctrl+shift+left from the end then selects "threetwo", because no space
// divides it, and ctrl+insert copies that. Shift+delete then cuts it, leaving "one two ".
TEST_F(EditTest, ClipboardKeysCutCopyAndPaste) {
  edit->SetSelStart(4);
  edit->SetSelLength(3);
  EXPECT_EQ(edit->SelText(), "two");
  Press('C', ssCtrl);
  EXPECT_EQ(Clipboard()->AsText(), "two");
  Press(VK_END);
  Press('V', ssCtrl);
  EXPECT_EQ(edit->Text(), "one two threetwo");
  Press(VK_HOME, ssShift);
  Press('X', ssCtrl);
  EXPECT_EQ(edit->Text(), "");
  EXPECT_EQ(Clipboard()->AsText(), "one two threetwo");
  Press(VK_INSERT, ssShift);
  EXPECT_EQ(edit->Text(), "one two threetwo");
  Press(VK_LEFT, ssCtrl | ssShift);
  Press(VK_INSERT, ssCtrl);
  EXPECT_EQ(Clipboard()->AsText(), "threetwo");
  Press(VK_DELETE, ssShift);
  EXPECT_EQ(edit->Text(), "one two ");
  // Copying nothing leaves the clipboard as it was.
  Press('C', ssCtrl);
  EXPECT_EQ(Clipboard()->AsText(), "threetwo");
}

// The limit of 8 bytes cuts the first line to c, a, f, \xE9, space, a, u, space. That is exactly 8
// bytes, with the high letter counted as one byte. Nothing after the line break is pasted.
TEST_F(EditTest, PasteTakesTheFirstLineWithinTheLimitInTheFontsCharacterSet) {
  edit->SetText("");
  edit->SetMaxLength(8);
  Clipboard()->SetAsText("caf\xE9 au lait\r\nsecond line");  // CP1252
  Press('V', ssCtrl);
  EXPECT_EQ(edit->Text(), "caf\xE9 au ");
  // What other programs read is UTF-8.
  ResetClipboard();
  Press('A', ssCtrl);
  Press('C', ssCtrl);
  // Read back in ANSI_CHARSET the copied bytes are unchanged. Read in RUSSIAN_CHARSET, the \xE9
  // byte comes back as '?'.
  EXPECT_EQ(Clipboard()->AsText(ANSI_CHARSET), "caf\xE9 au ");
  EXPECT_EQ(Clipboard()->AsText(RUSSIAN_CHARSET), "caf? au ");
}

// Every editing path is tried: typing, backspace, delete, paste and cut. None of them changes the
// text or fires OnChange. Selecting with keys and copying still work.
TEST_F(EditTest, ReadOnlyTextCanBeSelectedAndCopiedButNotChanged) {
  edit->SetReadOnly(true);
  Clipboard()->SetAsText("pasted");
  InjectText("x");
  Press(VK_BACK);
  Press(VK_DELETE);
  Press('V', ssCtrl);
  Press('X', ssCtrl);
  EXPECT_EQ(edit->Text(), "one two three");
  EXPECT_EQ(changes, 0);
  Press(VK_END);
  Press(VK_LEFT, ssCtrl | ssShift);
  Press('C', ssCtrl);
  EXPECT_EQ(Clipboard()->AsText(), "three");
}

TEST_F(EditTest, CharCaseAppliesToTypedPastedAndSetText) {
  edit->SetCharCase(ecUpperCase);
  // Switching the case converts the text already present at once, not only later input.
  EXPECT_EQ(edit->Text(), "ONE TWO THREE");
  Press(VK_END);
  InjectText(" \xC3\xA9t\xC3\xA9");  // " été", typed as CP1252
  EXPECT_EQ(edit->Text(), "ONE TWO THREE \xC9T\xC9");
  edit->SetCharCase(ecLowerCase);
  Clipboard()->SetAsText("MIXED");
  Press(VK_END);
  Press('V', ssCtrl);
  // Switching to lower case also lowered the existing "ONE TWO THREE \xC9T\xC9", so the whole text
  // follows the current setting.
  EXPECT_EQ(edit->Text(), "one two three \xE9t\xE9mixed");
}

// The limit is 5 bytes. Two two-byte characters fill 4, and the third would need 6, so it is
// dropped whole. A one-byte "a" still fits as the fifth byte. Shift+left from before the "a"
// selects both bytes of the second character, and backspace removes both.
TEST_F(EditTest, TwoByteCharactersAreTypedAndDeletedWholeWithinTheLimit) {
  edit->Font()->SetCharset(CHINESEBIG5_CHARSET);
  edit->SetText("");
  edit->SetMaxLength(5);
  InjectText("\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97");  // 中文字: the third does not fit in 5 bytes
  EXPECT_EQ(edit->Text(), "\xA4\xA4\xA4\xE5");
  InjectText("a");
  EXPECT_EQ(edit->Text(), "\xA4\xA4\xA4\xE5" "a");
  Press(VK_LEFT);
  Press(VK_LEFT, ssShift);
  EXPECT_EQ(edit->SelText(), "\xA4\xE5");
  Press(VK_BACK);
  EXPECT_EQ(edit->Text(), "\xA4\xA4" "a");
}

TEST_F(EditTest, MousePlacesTheCaretDragsAndDoubleClickSelectsAWord) {
  // two is the pixel offset of "two" in the text, so a click one pixel past it lands at position
  // 4.
  const int two = Width(edit, "one ");
  InjectClick(OnText(edit, two + 1));
  EXPECT_EQ(edit->SelStart(), 4);
  EXPECT_EQ(edit->SelLength(), 0);
  // A click at x 190 is past the end of the text, so the caret goes to 13.
  InjectClick(OnText(edit, 190));
  EXPECT_EQ(edit->SelStart(), 13);
  InjectDrag(OnText(edit, two), OnText(edit, Width(edit, "one two th")));
  EXPECT_EQ(edit->SelText(), "two th");
  // Shift with a click stretches the selection from where it started.
  Modifiers(ssShift, true);
  InjectClick(OnText(edit, 190));
  Modifiers(ssShift, false);
  EXPECT_EQ(edit->SelText(), "two three");
  InjectDoubleClick(OnText(edit, Width(edit, "one tw")));
  EXPECT_EQ(edit->SelText(), "two");
  EXPECT_EQ(edit->SelStart(), 4);
}

TEST_F(EditTest, TheViewScrollsToKeepTheCaretInSight) {
  // Only 60 pixels wide, so 40 'm' characters cannot all be shown at once.
  auto* narrow = AddEdit("Narrow", Bounds(10, 50, 60, 21));
  narrow->SetFocus();
  const std::string longText(40, 'm');
  InjectText(longText);
  // The end of the text is in view: a click near the right edge lands near
  // the end, where without scrolling it would land near the start.
  InjectClick(OnText(narrow, 50));
  EXPECT_GT(narrow->SelStart(), 30);
  Press(VK_HOME);
  InjectClick(OnText(narrow, 50));
  EXPECT_LT(narrow->SelStart(), 10);
}

// Tab moves focus to the other edit and selects all 10 characters of "other text". It also fires
// the first edit's OnExit once. A click places the caret without selecting. With AutoSelect off,
// tabbing into the other edit leaves its selection length at 0.
TEST_F(EditTest, AutoSelectOnTabButNotOnClickAndExitWhenTheFocusLeaves) {
  auto* other = AddEdit("Other", Bounds(10, 50, 100, 21), "other text");
  int exits = 0;
  edit->OnExit = [&](TObject*) { ++exits; };
  Press(VK_TAB);
  EXPECT_TRUE(other->Focused());
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(other->SelLength(), 10);
  Press(VK_TAB, ssShift);
  EXPECT_EQ(edit->SelLength(), 13);
  // The focus is on the first edit after shift+tab, so this click makes it exit a second time.
  InjectClick(OnText(other, 1));
  EXPECT_EQ(other->SelLength(), 0);
  EXPECT_EQ(exits, 2);
  other->SetAutoSelect(false);
  Press(VK_TAB);
  Press(VK_TAB);
  EXPECT_TRUE(other->Focused());
  EXPECT_EQ(other->SelLength(), 0);
}

// OnKeyPress sees each character, including Enter as '\r'. Setting key to 0 keeps 'q' out of the
// text. OnKeyDown setting VK_HOME to 0 stops the caret moving, so it stays at 14 after the typed
// "p". The keys End and Home never reach OnKeyPress.
TEST_F(EditTest, KeyEventsComeFirstAndCanTakeTheKey) {
  std::string pressed;
  edit->OnKeyPress = [&](TObject*, char& key) {
    pressed += key;
    if (key == 'q') key = 0;
  };
  edit->OnKeyDown = [](TObject*, WORD& key, TShiftState) {
    if (key == VK_HOME) key = 0;
  };
  Press(VK_END);
  InjectText("pq");
  Press(VK_RETURN);
  Press(VK_HOME);
  EXPECT_EQ(pressed, "pq\r");
  EXPECT_EQ(edit->Text(), "one two threep");
  EXPECT_EQ(edit->SelStart(), 14);
}

TEST_F(EditTest, TheCaretBlinksOnTheWindowTimerInDrivenTime) {
  TDrivenClockScope driven;
  // Without a border, the text's first column is at x 1 in the client area.
  edit->SetBorderStyle(bsNone);
  edit->SetText("");
  // A caret move restarts the blink, now on the driven clock.
  edit->SetSelStart(0);
  Pump();
  // The caret is drawn by inverting: black on the white edit, at the text's
  // first column.
  const TPoint caret = ClientPointOnDesktop(edit->Handle(), {1, 5});
  EXPECT_EQ(ScreenPixel(caret.X, caret.Y), RGB(0, 0, 0));
  // The wait is counted from after the caret is first seen drawn.
  const uint64_t start = NowMs();
  while (NowMs() - start < 530) MainLoop().HandleMessage();  // one blink
  Pump();
  EXPECT_EQ(ScreenPixel(caret.X, caret.Y), RGB(255, 255, 255));
  // Typing shows it again at once.
  InjectText("i");
  Pump();
  // After typing "i", the caret sits one character width further right.
  const TPoint moved = ClientPointOnDesktop(edit->Handle(), {1 + Width(edit, "i"), 5});
  EXPECT_EQ(ScreenPixel(moved.X, moved.Y), RGB(0, 0, 0));
}

// The text is set before MaxLength 3, and it stays "by name", so a later limit does not cut text
// already there. Setting Text by name fires OnChange once.
TEST_F(EditTest, PublishedPropertiesAreSetByName) {
  SetStrProp(edit, "Text", "by name");
  SetStrProp(edit, "Hint", "a hint");
  SetOrdProp(edit, "MaxLength", 3);
  EXPECT_EQ(edit->Text(), "by name");
  EXPECT_EQ(edit->Hint(), "a hint");
  EXPECT_EQ(edit->MaxLength(), 3);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(GetObjectProp(edit, "Font"), edit->Font());
}

}  // namespace

namespace {

// ShowsHighlight scans every pixel of the edit and stops at the first one in clHighlight.
class EditSelectionPaintTest : public EditTest {
 protected:
  // Whether any pixel of the edit shows the selection's highlight colour.
  bool ShowsHighlight() {
    // The pump lets pending paints reach the screen before any pixel is read.
    Pump();
    const COLORREF highlight = ColorToRGB(clHighlight);
    for (int y = 0; y < edit->Height(); ++y) {
      for (int x = 0; x < edit->Width(); ++x) {
        const TPoint p = ClientPointOnDesktop(edit->Handle(), {x, y});
        if (ScreenPixel(p.X, p.Y) == highlight) return true;
      }
    }
    return false;
  }
};

// Moving the focus to another edit hides the highlight but keeps the selection.
// SetHideSelection(false) shows it again without the focus coming back, and the length is still
// 13.
TEST_F(EditSelectionPaintTest, TheSelectionHidesWithTheFocusUnlessAskedToStay) {
  auto* other = AddEdit("Other", Bounds(10, 50, 100, 21));
  edit->SelectAll();
  EXPECT_TRUE(ShowsHighlight());
  other->SetFocus();
  EXPECT_FALSE(ShowsHighlight());
  edit->SetHideSelection(false);
  EXPECT_TRUE(ShowsHighlight());
  EXPECT_EQ(edit->SelLength(), 13);
}

}  // namespace
