// The memo on a form: scrolling its lines by wheel, keys and thumb, and
// word wrap of long lines to the box's width.
#include "platform/ui/Memo.h"

#include <cstdio>
#include <fstream>

#include "platform/ui/MeasureCanvas.h"
#include "tests/platform/ui/TestControls.h"

namespace {

// 30 short lines in a 200 x 104 box with the sunken border and the bar:
// the text has 100 pixels of height, so a page is 100 div the line height.
class MemoTest : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    memo = new TMemo(form);
    memo->SetBoundsRect(Bounds(10, 10, 200, 104));
    memo->SetScrollBars(ssVertical);
    memo->SetReadOnly(true);
    for (int i = 0; i < 30; ++i) memo->Lines()->Add("Line " + std::to_string(i));
    memo->SetParent(form);
    form->Show();
    Pump();
    memo->SetFocus();
    Pump();
    lineHeight = FontLineHeight(memo->Font());
    page = 100 / lineHeight;
  }

  TPoint At(int x, int y) const { return memo->ClientToScreen({x, y}); }

  // Whether any pixel in the band of client rows [top, bottom) left of the
  // bar has the text colour.
  bool InkBetween(int top, int bottom) const {
    for (int y = top; y < bottom; ++y)
      for (int x = 2; x < 182; ++x) {
        const TPoint p = At(x, y);
        if (ScreenPixel(p.X, p.Y) == ColorToRGB(clWindowText)) return true;
      }
    return false;
  }

  TMemo* memo = nullptr;
  int lineHeight = 0;
  int page = 0;
};

TEST_F(MemoTest, TheWheelScrollsThreeLinesANotchWithinTheText) {
  ASSERT_EQ(memo->LineCount(), 30);
  InjectWheel(-120, At(50, 50));
  EXPECT_EQ(memo->TopLine(), 3);
  InjectWheel(-120 * 20, At(50, 50));
  EXPECT_EQ(memo->TopLine(), 30 - page);
  InjectWheel(120 * 20, At(50, 50));
  EXPECT_EQ(memo->TopLine(), 0);
}

TEST_F(MemoTest, KeysScrollByLineAndPageAndToEitherEnd) {
  struct Case {
    WORD key;
    int top;  // what the key leaves, from the previous case's place
  };
  const Case cases[] = {
      {VK_UP, 0}, {VK_DOWN, 1}, {VK_NEXT, 1 + page}, {VK_END, 30 - page},
      {VK_DOWN, 30 - page}, {VK_PRIOR, 30 - 2 * page}, {VK_HOME, 0},
  };
  for (const Case& c : cases) {
    InjectKeyPress(c.key);
    EXPECT_EQ(memo->TopLine(), c.top) << "key " << c.key;
  }
}

TEST_F(MemoTest, TheScrollBarScrollsByArrowTrackAndThumb) {
  InjectClick(At(190, 95));  // the down arrow
  EXPECT_EQ(memo->TopLine(), 1);
  InjectClick(At(190, 80));  // the track below the thumb: a page
  EXPECT_EQ(memo->TopLine(), 1 + page);
  InjectDrag(At(190, 20), At(190, 60));  // the track above the thumb, not the thumb
  EXPECT_EQ(memo->TopLine(), 1);
  // The thumb's top is at 18 for the first line; it is taken there and
  // dragged past the bottom.
  memo->SetTopLine(0);
  Pump();
  InjectDrag(At(190, 20), At(190, 300));
  EXPECT_EQ(memo->TopLine(), 30 - page);
}

TEST_F(MemoTest, LongLinesWrapAtWordsToTheWidthOfTheBox) {
  const std::string path = ::testing::TempDir() + "memo_licence.txt";
  {
    std::ofstream file(path, std::ios::binary);
    file << "This licence text runs on well past the width of the box it is shown in\r\nEnd\r\n";
  }
  memo->Lines()->LoadFromFile(path);
  std::remove(path.c_str());
  memo->SetWordWrap(false);
  Pump();
  EXPECT_EQ(memo->LineCount(), 2);
  EXPECT_TRUE(InkBetween(2, 2 + lineHeight));
  memo->SetWordWrap(true);
  Pump();
  EXPECT_GT(memo->LineCount(), 2);
  // The second and third shown lines are the long line's continuation.
  EXPECT_TRUE(InkBetween(2 + 2 * lineHeight, 2 + 3 * lineHeight));
  memo->SetWordWrap(false);
  Pump();
  EXPECT_FALSE(InkBetween(2 + 2 * lineHeight, 2 + 3 * lineHeight));
}

TEST_F(MemoTest, PublishesWhatTheFormsSet) {
  SetOrdProp(memo, "ScrollBars", ssNone);
  SetOrdProp(memo, "BorderStyle", bsNone);
  SetOrdProp(memo, "WordWrap", 0);
  SetOrdProp(memo, "Color", clWhite);
  EXPECT_EQ(memo->ScrollBars(), ssNone);
  EXPECT_EQ(memo->BorderStyle(), bsNone);
  EXPECT_FALSE(memo->WordWrap());
  EXPECT_EQ(memo->Color(), clWhite);
  EXPECT_TRUE(GetOrdProp(memo, "ReadOnly"));
  EXPECT_EQ(GetObjectProp(memo, "Lines"), memo->Lines());
}

}  // namespace
