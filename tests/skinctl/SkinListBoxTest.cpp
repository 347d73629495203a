// The skinned list box: rows as the audio screen shows them, the row height
// a font gives, image-list and glyph rows, an owner-draw event, wallpaper
// tiles and the focus of an empty list.
#include <gtest/gtest.h>

#include <functional>

#include "platform/gfx/Gdi.h"
#include "skinctl/SkinListBox.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

using skintest::Glyph;
using skintest::Solid;

constexpr TColor kBack = TColor(RGB(20, 30, 70));
constexpr TColor kText = clWhite;
constexpr TColor kSelect = clYellow;
constexpr TColor kSelectText = TColor(RGB(120, 0, 0));

class SkinListBoxTest : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    list = new TepListBox(form);
    list->SetName("Outputs");
    list->SetBounds(20, 20, 200, 120);
    list->SetColor(kBack);
    list->Font()->SetColor(kText);
    list->Font()->SetQuality(fqNonAntialiased);  // text pixels of one colour
    list->SetSelectColor(kSelect);
    list->SetSelectTextColor(kSelectText);
    list->SetUseFocusFrame(false);
    list->SetParent(form);
    for (const char* name : {"Synth", "Port one", "Port two", "Port three", "Port four"}) list->Items()->Add(name);
    form->Show();
    Pump();
  }

  TPoint Screen(int x, int y) { return list->ClientToScreen({x, y}); }
  COLORREF At(int x, int y) {
    const TPoint p = Screen(x, y);
    return ScreenPixel(p.X, p.Y);
  }
  // The leftmost column of the row holding a pixel of the colour; -1 for none.
  int FirstColumnOf(int row, COLORREF colour) {
    const TRect r = list->ItemRect(row);
    for (int x = r.Left; x < r.Right; ++x)
      for (int y = r.Top; y < r.Bottom; ++y)
        if (At(x, y) == colour) return x - r.Left;
    return -1;
  }

  // Where the row's text starts when drawn at x in the list's font.
  int TextStartFor(int row, int x) {
    TBitmap probe;
    probe.SetSize(200, 40);
    TCanvas* c = probe.Canvas();
    c->Brush()->SetColor(clBlack);
    c->FillRect({0, 0, 200, 40});
    c->SetFont(list->Font());
    c->Font()->SetColor(clWhite);
    c->TextOut(x, 0, list->Items()->Strings(row));
    for (int px = 0; px < 200; ++px)
      for (int py = 0; py < 40; ++py)
        if (c->Pixel(px, py) == COLORREF(clWhite)) return px;
    return -1;
  }

  TepListBox* list = nullptr;
};

TEST_F(SkinListBoxTest, RowsOfTheAudioScreenTakeTheSkinsColours) {
  list->SetItemIndex(1);
  list->SetFocus();
  Pump();
  const TRect plain = list->ItemRect(0), chosen = list->ItemRect(1);
  EXPECT_EQ(At(plain.Right - 2, plain.Top + 1), COLORREF(kBack));
  EXPECT_EQ(FirstColumnOf(0, kText), TextStartFor(0, 4));  // left + Offset 2 + 2
  EXPECT_EQ(FirstColumnOf(0, kSelectText), -1);
  EXPECT_EQ(At(chosen.Right - 3, chosen.Top + 2), COLORREF(kSelect));
  EXPECT_EQ(FirstColumnOf(1, kSelectText), TextStartFor(1, 4));
  EXPECT_EQ(FirstColumnOf(1, kText), -1);
  // The dotted focus rectangle alternates along the selected row's edge.
  EXPECT_NE(At(chosen.Left + 2, chosen.Top), At(chosen.Left + 3, chosen.Top));
}

TEST_F(SkinListBoxTest, AFontSetsTheRowHeightToItsTextMetricHeightPlusOne) {
  list->SetItemHeight(60);
  list->Font()->SetSize(20);
  Pump();
  HDC dc = GetDC(0);
  SelectObject(dc, list->Font()->Handle());
  TEXTMETRIC tm{};
  GetTextMetricsA(dc, &tm);
  ReleaseDC(0, dc);
  EXPECT_EQ(list->ItemHeight(), int(tm.tmHeight) + 1);
  EXPECT_LT(list->ItemHeight(), 60);
  EXPECT_EQ(list->Count(), 5);  // the window was made again; the items stay
  EXPECT_EQ(list->ItemRect(1).Height(), list->ItemHeight());
}

TEST_F(SkinListBoxTest, ImagesShowForTheRowsTheImageListHasAndGlyphsBeyond) {
  auto* images = new TImageList(form);
  images->SetWidth(8);
  images->SetHeight(8);
  for (TColor c : {clRed, clLime, clBlue}) images->Add(Solid(8, 8, c).get(), nullptr);
  list->SetImageList(images);
  list->SetItemHeight(14);
  list->SetGlyph(Glyph(6, 6, clFuchsia, clBlack).get());
  list->SetSelectGlyph(Glyph(6, 6, clAqua, clBlack).get());
  list->SetItemIndex(4);
  Pump();
  const TColor expected[] = {clRed, clLime, clBlue, clFuchsia, clAqua};
  for (int row = 0; row < 5; ++row) {
    SCOPED_TRACE(row);
    const TRect r = list->ItemRect(row);
    EXPECT_EQ(At(r.Left + 2 + 3, r.Top + 7), COLORREF(expected[row]));
    EXPECT_EQ(At(r.Left + 1, r.Top + 7), COLORREF(row == 4 ? kSelect : kBack));
  }
  // The text follows the image (2 + 8 + 2) or the glyph (2 + 6 + 2).
  EXPECT_EQ(FirstColumnOf(0, kText), TextStartFor(0, 12));
  EXPECT_EQ(FirstColumnOf(3, kText), TextStartFor(3, 10));
  delete images;  // the list forgets it and paints glyphs only
  EXPECT_EQ(list->ImageList(), nullptr);
  list->Invalidate();
  Pump();
  EXPECT_EQ(At(list->ItemRect(0).Left + 5, list->ItemRect(0).Top + 7), COLORREF(clFuchsia));
}

TEST_F(SkinListBoxTest, AnOwnerDrawEventDrawsOnTheRowsBackground) {
  std::vector<int> drawn;
  list->OnDrawItem = [&](TWinControl*, int index, TRect, TOwnerDrawState) { drawn.push_back(index); };
  list->SetItemIndex(0);
  list->Invalidate();
  Pump();
  EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(FirstColumnOf(0, kSelect), 0);
  EXPECT_EQ(FirstColumnOf(0, kSelectText), -1);
  EXPECT_EQ(FirstColumnOf(1, kText), -1);
}

TEST_F(SkinListBoxTest, EveryRowStartsItsWallpaperAtItsOwnCorner) {
  // A 10 x 8 tile marked red at its top-left pixel, in 19-pixel rows.
  auto tile = Solid(10, 8, clGreen);
  tile->Canvas()->SetPixel(0, 0, clRed);
  for (int i = 0; i < list->Count(); ++i) list->Items()->SetString(i, "");
  list->SetItemHeight(19);
  list->SetItemWallPaper(tile.get());
  list->SetTransparentSelect(false);
  list->SetSelectItemWallPaper(Solid(10, 8, clTeal).get());
  list->SetItemIndex(2);
  Pump();
  for (int row : {0, 1, 3}) {
    const TRect r = list->ItemRect(row);
    SCOPED_TRACE(row);
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) EXPECT_EQ(At(r.Left + 10 * a, r.Top + 8 * b), COLORREF(clRed));
    EXPECT_EQ(At(r.Left + 11, r.Top + 9), COLORREF(clGreen));
  }
  EXPECT_EQ(At(list->ItemRect(2).Left, list->ItemRect(2).Top), COLORREF(clTeal));
}

TEST_F(SkinListBoxTest, AnEmptyFocusedListFramesItsFirstRowsPlace) {
  list->Items()->Clear();
  list->SetItemHeight(19);
  list->SetUseFocusFrame(true);
  list->SetInnerFocusColor(clLime);
  list->SetOuterFocusColor(clRed);
  list->SetFocus();
  Pump();
  const TRect inner = list->ClientRect();
  const TPoint origin{inner.Left + 2, inner.Top + 2};  // inside the single border
  EXPECT_EQ(At(origin.X + 5, origin.Y), COLORREF(clLime));
  EXPECT_EQ(At(origin.X, origin.Y + 5), COLORREF(clLime));
  EXPECT_EQ(At(origin.X + 5, origin.Y + 18), COLORREF(clRed));
  EXPECT_EQ(At(origin.X + 5, origin.Y + 19), COLORREF(kBack));
}

}  // namespace
