// The skinned combo box: the row height a font gives it (never lowered),
// its field and open list in the skin's row look, nothing for no choice.
#include <gtest/gtest.h>

#include "skinctl/SkinComboBox.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

class SkinComboBoxTest : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    combo = new TepComboBox(form);
    combo->SetBounds(20, 20, 160, 24);
    combo->SetColor(TColor(RGB(20, 30, 70)));
    combo->SetSelectColor(clYellow);
    combo->SetParent(form);
    for (const char* name : {"Small", "Medium", "Large"}) combo->Items()->Add(name);
    form->Show();
    Pump();
  }
  COLORREF At(TPoint p) { return ScreenPixel(p.X, p.Y); }

  TepComboBox* combo = nullptr;
};

TEST_F(SkinComboBoxTest, AFontRaisesTheRowHeightButNeverLowersIt) {
  combo->Font()->SetSize(22);
  const int raised = GetItemHeight(combo->Font());
  EXPECT_EQ(combo->ItemHeight(), raised);
  combo->SetItemHeight(raised + 10);
  combo->Font()->SetSize(8);
  EXPECT_EQ(combo->ItemHeight(), raised + 10);
}

TEST_F(SkinComboBoxTest, TheFieldAndTheOpenListUseTheRowLook) {
  combo->SetItemHeight(18);
  // No choice: the field keeps the box's own background, no row is drawn.
  EXPECT_EQ(At(combo->ClientToScreen({100, 12})), COLORREF(RGB(20, 30, 70)));
  combo->SetItemIndex(1);
  combo->SetFocus();
  Pump();
  EXPECT_EQ(At(combo->ClientToScreen({100, 12})), COLORREF(clYellow));  // selected while focused
  combo->SetTransparentSelect(false);
  combo->SetSelectItemWallPaper(skintest::Solid(4, 4, clTeal).get());
  InjectClick(combo->ClientToScreen({100, 12}));
  Pump();
  ASSERT_TRUE(combo->DroppedDown());
  // The list hangs under the box with a one-pixel frame; row 1 is chosen.
  EXPECT_EQ(At(combo->ClientToScreen({100, combo->Height() + 1 + 18 + 9})), COLORREF(clTeal));
  EXPECT_EQ(At(combo->ClientToScreen({100, combo->Height() + 1 + 9})), COLORREF(RGB(20, 30, 70)));
}

}  // namespace
