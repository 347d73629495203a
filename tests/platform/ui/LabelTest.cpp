// TLabel: its size from its text, where the text goes, transparency, and
// the '&' accelerator that focuses the control it names.
#include "platform/core/Properties.h"
#include "platform/ui/Accelerators.h"
#include "tests/platform/ui/TextControlFixture.h"

namespace {

// Builds labels on the fixture's form and measures their font and painted pixels.
class LabelTest : public TextControlFixture {
 protected:
  // AutoSize comes before the bounds and the caption comes last, after the parent, so an autosized
  // label is sized from its caption at the given top-left and a fixed one keeps the rectangle.
  TLabel* AddLabel(const char* name, TRect r, const std::string& caption, bool autoSize = true) {
    auto* label = new TLabel(form);
    label->SetName(name);
    label->SetAutoSize(autoSize);
    label->SetBoundsRect(r);
    label->SetParent(form);
    label->SetCaption(caption);
    return label;
  }

  // A memory DC compatible with the screen, with the label's font selected, gives tmHeight: the
  // height of one line that a single-line autosized label must take.
  int LineHeight(TLabel* label) {
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, label->Font()->Handle());
    TEXTMETRIC tm;
    GetTextMetricsA(dc, &tm);
    DeleteDC(dc);
    return tm.tmHeight;
  }

  // The columns and rows of the form where a label painted dark ink.
  TRect InkBounds(TRect onForm) {
    // Starts inverted so the first dark pixel sets all four edges; if none is found Left stays
    // above Right, which the alignment test treats as nothing drawn.
    TRect ink{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int y = onForm.Top; y < onForm.Bottom; ++y) {
      for (int x = onForm.Left; x < onForm.Right; ++x) {
        const TPoint p = OnForm(x, y);
        // A low byte of 0x80 or more counts as background, so only darker pixels extend the box.
        if ((ScreenPixel(p.X, p.Y) & 0xFF) >= 0x80) continue;
        ink.Left = std::min(ink.Left, x);
        ink.Top = std::min(ink.Top, y);
        ink.Right = std::max(ink.Right, x + 1);
        ink.Bottom = std::max(ink.Bottom, y + 1);
      }
    }
    return ink;
  }
};

TEST_F(LabelTest, AutoSizeFitsTheTextAndARightAlignedLabelKeepsItsRightEdge) {
  auto* left = AddLabel("Left", Bounds(10, 10, 200, 40), "Hello there");
  EXPECT_EQ(left->Left(), 10);
  EXPECT_EQ(left->Width(), Width(left, "Hello there"));
  EXPECT_EQ(left->Height(), LineHeight(left));

  auto* right = new TLabel(form);
  right->SetBounds(100, 60, 150, 20);
  right->SetAlignment(taRightJustify);
  right->SetParent(form);
  right->SetCaption("-- / --");
  // The bounds put the right edge at 100 + 150 = 250; autosizing must shrink the label from the
  // left, so Left becomes 250 minus the caption's width.
  EXPECT_EQ(right->Left() + right->Width(), 250);
  EXPECT_EQ(right->Width(), Width(right, "-- / --"));

  // An empty caption keeps one line's height; the accelerator mark is not
  // measured.
  left->SetCaption("");
  EXPECT_EQ(left->Height(), LineHeight(left));
  left->SetCaption("&Name");
  EXPECT_EQ(left->Width(), Width(left, "Name"));

  // Word wrap keeps the width it is given and grows downwards.
  auto* wrapped = AddLabel("Wrapped", Bounds(10, 100, 60, 10), "", false);
  wrapped->SetWordWrap(true);
  wrapped->SetCaption("alpha beta gamma");
  // AutoSize is turned on only after wrap and caption, with the 60 pixel width set, so the three
  // words must take two or more lines.
  wrapped->SetAutoSize(true);
  EXPECT_LE(wrapped->Width(), 60);
  EXPECT_GE(wrapped->Height(), 2 * LineHeight(wrapped));

  // Fixed labels keep their size.
  auto* fixed = AddLabel("Fixed", Bounds(10, 200, 50, 30), "a much longer text than fits", false);
  EXPECT_EQ(fixed->BoundsRect(), Bounds(10, 200, 50, 30));
}

TEST_F(LabelTest, AlignmentAndLayoutPlaceTheText) {
  struct Case {
    TAlignment alignment;
    TTextLayout layout;
    // Where the ink must lie within the 200 x 60 label.
    bool nearLeft, nearRight, nearTop, nearBottom;
  } cases[] = {
      {taLeftJustify, tlTop, true, false, true, false},
      {taRightJustify, tlBottom, false, true, false, true},
      {taCenter, tlCenter, false, false, false, false},
  };
  auto* label = AddLabel("Label", Bounds(20, 20, 200, 60), "Wide", false);
  label->SetColor(clWhite);
  label->Font()->SetColor(clBlack);
  form->Show();
  for (const Case& c : cases) {
    label->SetAlignment(c.alignment);
    label->SetLayout(c.layout);
    Pump();
    const TRect ink = InkBounds(Bounds(20, 20, 200, 60));
    ASSERT_LT(ink.Left, ink.Right) << "no text drawn";
    // Each side counts as near when the ink reaches within 10 pixels of it: the label spans 20 to
    // 220 across and 20 to 80 down.
    EXPECT_EQ(ink.Left < 20 + 10, c.nearLeft) << c.alignment;
    EXPECT_EQ(ink.Right > 220 - 10, c.nearRight) << c.alignment;
    EXPECT_EQ(ink.Top < 20 + 10, c.nearTop) << c.layout;
    EXPECT_EQ(ink.Bottom > 80 - 10, c.nearBottom) << c.layout;
    if (c.alignment == taCenter) {
      // The label's middle is 20 + 200 / 2 = 120 across, within 2 pixels, and 20 + 60 / 2 = 50
      // down, within 4.
      EXPECT_NEAR((ink.Left + ink.Right) / 2, 120, 2);
    }
    if (c.layout == tlCenter) {
      EXPECT_NEAR((ink.Top + ink.Bottom) / 2, 50, 4);
    }
  }
}

TEST_F(LabelTest, TransparentLabelsShowTheirParent) {
  form->SetColor(clBlue);
  // A single space paints no ink, so the sampled point 50,15, inside the label at 10..110 by
  // 10..30, shows only the background.
  auto* label = AddLabel("Label", Bounds(10, 10, 100, 20), " ", false);
  label->SetParentColor(false);
  label->SetColor(clYellow);
  form->Show();
  Pump();
  const TPoint p = OnForm(50, 15);
  EXPECT_EQ(ScreenPixel(p.X, p.Y), ColorToRGB(clYellow));
  label->SetTransparent(true);
  Pump();
  EXPECT_EQ(ScreenPixel(p.X, p.Y), ColorToRGB(clBlue));
}

TEST_F(LabelTest, AltWithTheMarkedLetterFocusesTheNamedControl) {
  auto* name = AddEdit("NameEdit", Bounds(100, 10, 100, 21), "x");
  auto* other = AddEdit("OtherEdit", Bounds(100, 40, 100, 21), "y");
  auto* label = AddLabel("NameLabel", Bounds(10, 10, 80, 20), "&Name");
  label->SetFocusControl(name);
  form->Show();
  Pump();
  other->SetFocus();
  Press('N', ssAlt, "n");
  EXPECT_TRUE(name->Focused());
  EXPECT_EQ(name->Text(), "x");  // the accelerator typed nothing
  // Another letter, a label that shows no accelerator, or a disabled label
  // does nothing.
  struct Case {
    const char* caption;
    bool showAccelChar, enabled;
  } cases[] = {{"Na&me", true, true}, {"&Name", false, true}, {"&Name", true, false}};
  // Each case starts with focus on the other edit, so focus staying there shows the Alt+N press
  // was ignored; the three settings are changed together each time.
  for (const Case& c : cases) {
    other->SetFocus();
    label->SetCaption(c.caption);
    label->SetShowAccelChar(c.showAccelChar);
    label->SetEnabled(c.enabled);
    Press('N', ssAlt, "n");
    EXPECT_TRUE(other->Focused()) << c.caption;
  }
  // The named control freed: the label forgets it.
  delete name;
  EXPECT_EQ(label->FocusControl(), nullptr);
}

TEST(AcceleratorTest, TheMarkedCharacterIsTheAccelerator) {
  struct Case {
    char key;
    const char* caption;
    bool accel;
  } cases[] = {
      {'s', "&Save", true}, {'S', "&save", true}, {'a', "S&ave", true}, {'s', "Save", false},
      {'s', "&&Save", false}, {'s', "A&&B &Save", true}, {'e', "Sav&", false}, {'1', "Page &1", true},
  };
  // From the cases: the letter after a single '&' is the accelerator whatever its case, '&&' marks
  // nothing, and a trailing '&' marks nothing.
  for (const Case& c : cases) EXPECT_EQ(IsAccel(c.key, c.caption), c.accel) << c.caption;
}

TEST_F(LabelTest, PublishedPropertiesAreSetByName) {
  auto* label = AddLabel("Label", Bounds(0, 0, 50, 20), "before");
  SetStrProp(label, "Caption", "after");
  SetStrProp(label, "Hint", "tip");
  SetOrdProp(label, "Alignment", taCenter);
  EXPECT_EQ(label->Caption(), "after");
  EXPECT_EQ(label->Hint(), "tip");
  EXPECT_EQ(label->Alignment(), taCenter);
  EXPECT_EQ(GetObjectProp(label, "Font"), label->Font());
}

}  // namespace
