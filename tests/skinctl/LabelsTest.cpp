// The labels: the 3-D copies of a caption, a tint against a gradient, when
// the picture label rebuilds its letters, and where a shadow falls.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "skinctl/SkinLabel.h"
#include "skinctl/BitLabel.h"
#include "skinctl/ShadowLabel.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

using skintest::TPixels;

class LabelsTest : public SkinControlFixture {
 protected:
  static TPixels TextAt(TFont* font, const std::string& text, int x, int y, int w, int h) {
    return skintest::TextPixels(font, text, x, y, w, h);
  }
  static TPixels Moved(const TPixels& p, int dx, int dy) { return skintest::Moved(p, dx, dy); }
  template <class L>
  L* Make(int w, int h, const char* caption) {
    auto* l = new L(form);
    l->SetBounds(20, 20, w, h);
    l->Font()->SetQuality(fqNonAntialiased);
    l->Font()->SetColor(clBlack);
    l->SetColor(clWhite);
    l->SetCaption(caption);
    l->SetParent(form);
    form->Show();
    Pump();
    return l;
  }
};

TEST_F(LabelsTest, ANewLabelDrawsItsCaptionWithLimeCopiesUpLeftAndDownRight) {
  auto* label = Make<TepLabel>(65, 17, "Hi");
  TBitmap probe;
  probe.Canvas()->SetFont(label->Font());
  const int y = 17 / 2 - probe.Canvas()->TextHeight("Hi") / 2;
  const TPixels text = TextAt(label->Font(), "Hi", 2, y, 65, 17);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(ScreenPixelsOf(label, clBlack), text);
  TPixels lime = Moved(text, -1, -1);
  lime.merge(Moved(text, 1, 1));
  for (const auto& p : text) lime.erase(p);
  EXPECT_EQ(ScreenPixelsOf(label, clLime), lime);
  label->SetText3D(false);
  Pump();
  EXPECT_TRUE(ScreenPixelsOf(label, clLime).empty());
}

TEST_F(LabelsTest, ATintHalvesTowardsTheColourAndAGradientVariesAcross) {
  auto* label = Make<TepLabel>(80, 20, "");
  label->SetColor(clBlack);
  label->SetTransparent(true);
  label->SetMiddleTransparent(true);
  Pump();
  const COLORREF tinted = ScreenPixel(20 + 40, 20 + 10);
  EXPECT_NEAR(GetRValue(tinted), 127, 1);
  EXPECT_EQ(ScreenPixel(20 + 2, 20 + 10), tinted);
  label->SetGradEffect(true);
  label->SetGradColor(clRed);
  Pump();
  EXPECT_NE(ScreenPixel(20 + 2, 20 + 10), ScreenPixel(20 + 77, 20 + 10));
}

TEST_F(LabelsTest, TheBitLabelRebuildsItsLettersOnlyForItsPictureFontAndCaption) {
  auto* label = Make<TepBitLabel>(80, 30, "Tile");
  EXPECT_EQ(label->Rebuilds(), 0);  // no wallpaper: nothing drawn, nothing built
  label->SetWallpaper(skintest::Solid(4, 4, clBlue).get());
  Pump();
  const int built = label->Rebuilds();
  EXPECT_GE(built, 1);
  EXPECT_FALSE(ScreenPixelsOf(label, clBlue).empty());
  label->SetInnerColor(clRed);
  Pump();
  EXPECT_EQ(label->Rebuilds(), built);
  label->Font()->SetSize(14);
  Pump();
  EXPECT_EQ(label->Rebuilds(), built + 1);
  label->SetCaption("");
  Pump();
  EXPECT_TRUE(ScreenPixelsOf(label, clBlue).empty());
  // A wallpaper pixel of the transparent colour inside a letter shows the
  // background: a wallpaper all white leaves the letters out.
  label->SetCaption("Tile");
  label->SetWallpaper(skintest::Solid(4, 4, clWhite).get());
  Pump();
  EXPECT_TRUE(ScreenPixelsOf(label, clBlue).empty());
  EXPECT_EQ(ScreenPixelsOf(label, clWhite).size(), size_t(80 * 30));
}

// The caption stands 1 from the left, offset + 1 from the right or in the
// middle; its shadow falls offset and offset + 1 right and down of it.
TEST_F(LabelsTest, AShadowFallsByTheOffsetAndLiftsTheCaptionByHalf) {
  auto* label = Make<TepShadowLabel>(80, 30, "Shade");
  label->SetShadowOffset(4);
  TBitmap probe;
  probe.Canvas()->SetFont(label->Font());
  const int tw = probe.Canvas()->TextWidth("Shade");
  const int y = 30 / 2 - probe.Canvas()->TextHeight("Shade") / 2 - 2;
  struct Case {
    TAlignment alignment;
    int x;
  };
  for (const Case& c : {Case{taLeftJustify, 1}, Case{taRightJustify, 80 - tw - 4 - 1}, Case{taCenter, 40 - tw / 2}}) {
    SCOPED_TRACE(int(c.alignment));
    label->SetAlignment(c.alignment);
    Pump();
    const TPixels text = TextAt(label->Font(), "Shade", c.x, y, 80, 30);
    EXPECT_EQ(ScreenPixelsOf(label, clBlack), text);
    TPixels shadow = Moved(text, 4, 4);
    shadow.merge(Moved(text, 5, 5));
    for (const auto& p : text) shadow.erase(p);
    EXPECT_EQ(ScreenPixelsOf(label, RGB(127, 127, 127)), shadow);
  }
}

}  // namespace
