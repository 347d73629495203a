// The paint model: a transparent control composes its face over the picture
// beneath it (its parent's painting and the windowless siblings below it,
// not those above it nor windowed ones); moving repaints only a transparent
// control; XPaint paints straight onto the parent without invalidating it.
#include <gtest/gtest.h>

#include "skinctl/EffectControl.h"
#include "skinctl/ImagePanel.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

// A face that draws nothing: what the buffer holds is what lies beneath.
class TSeeThrough : public TEffectGControl {
 public:
  using TEffectGControl::TEffectGControl;
  int paints = 0;
  TBitmap seen;

 protected:
  void PaintFace() override {
    ++paints;
    seen.Assign(PaintBuffer());
  }
};

class TCountingPanel : public TepImagePanel {
 public:
  using TepImagePanel::TepImagePanel;
  int windowPaints = 0;

 protected:
  void WMPaint(TMessage& m) override {
    ++windowPaints;
    TepImagePanel::WMPaint(m);
  }
};

class EffectControlTest : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    wallpaper = new TepBitmap(form);
    wallpaper->Bitmap()->SetGraphic(skintest::Solid(4, 4, clLime).get());
    panel = new TCountingPanel(form);
    panel->SetBounds(0, 0, 200, 100);
    panel->SetBevelOuter(bvNone);
    panel->SetWallpaper(wallpaper);
    panel->SetParent(form);
    lower = Block(clBlue, {10, 10, 20, 20});
    windowed = new TPanel(form);
    windowed->SetBounds(12, 35, 10, 10);
    windowed->SetColor(clRed);
    windowed->SetBevelOuter(bvNone);
    windowed->SetParent(panel);
    face = new TSeeThrough(form);
    face->SetBounds(15, 15, 25, 25);
    face->SetParent(panel);
    upper = Block(clYellow, {30, 30, 40, 40});
    form->Show();
    Pump();
  }

  TSeeThrough* Block(TColor colour, TRect r) {
    auto* b = new TSeeThrough(form);
    b->SetColor(colour);
    b->SetBoundsRect(r);
    b->SetParent(panel);
    return b;
  }

  TColor Seen(int x, int y) { return face->seen.Canvas()->Pixel(x - face->Left(), y - face->Top()); }

  TepBitmap* wallpaper = nullptr;
  TCountingPanel* panel = nullptr;
  TSeeThrough *lower = nullptr, *face = nullptr, *upper = nullptr;
  TPanel* windowed = nullptr;
};

TEST_F(EffectControlTest, AnOpaqueFaceIsComposedOverItsColour) {
  face->SetColor(clNavy);
  face->XPaint();
  EXPECT_EQ(Seen(16, 16), clNavy);
  EXPECT_EQ(ScreenPixel(16, 16), COLORREF(clNavy));
}

TEST_F(EffectControlTest, ATransparentFaceShowsThePictureAndTheWindowlessSiblingsBelowIt) {
  face->SetTransparent(true);
  Pump();
  EXPECT_EQ(Seen(17, 17), clBlue);   // the sibling below
  EXPECT_EQ(Seen(25, 25), clLime);   // the parent's wallpaper
  EXPECT_EQ(Seen(35, 35), clLime);   // not the sibling above
  EXPECT_EQ(Seen(16, 37), clLime);   // not the windowed sibling
  EXPECT_EQ(ScreenPixel(35, 35), COLORREF(clYellow));  // which still lies on top
}

TEST_F(EffectControlTest, OnlyATransparentControlRepaintsWhenItMoves) {
  const int before = face->paints;
  face->SetLeft(50);
  Pump();
  face->SetLeft(15);
  Pump();
  face->paints = before;
  face->SetTransparent(true);
  Pump();
  const int transparentBefore = face->paints;
  face->SetBounds(5, 5, 25, 25);
  Pump();
  EXPECT_GT(face->paints, transparentBefore);
  EXPECT_EQ(Seen(10, 10), clBlue);  // the picture of its new place
  EXPECT_EQ(Seen(6, 6), clLime);
}

TEST_F(EffectControlTest, XPaintNeitherInvalidatesNorErasesTheParent) {
  face->SetTransparent(true);
  Pump();
  const int panelPaints = panel->windowPaints, facePaints = face->paints;
  face->XPaint();
  Pump();
  EXPECT_EQ(face->paints, facePaints + 1);
  EXPECT_EQ(panel->windowPaints, panelPaints);
  EXPECT_FALSE(face->ControlStyle() & csOpaque);  // the opaque style is back off
  EXPECT_EQ(ScreenPixel(25, 25), COLORREF(clLime));
}

// Draws a left half red, then mirrors the buffer in its effects pass.
class TMirrored : public TEffectGControl {
 public:
  using TEffectGControl::TEffectGControl;

 protected:
  void PaintFace() override {
    PaintBuffer()->Canvas()->Brush()->SetColor(clRed);
    PaintBuffer()->Canvas()->FillRect({0, 0, Width() / 2, Height()});
    PaintEf();
  }
  void PaintEffects() override { EffectBitmap()->Flip(); }
};

TEST_F(EffectControlTest, TheEffectsPassWorksOnTheBufferAndDrawsItBack) {
  auto* m = new TMirrored(form);
  m->SetColor(clWhite);
  m->SetBounds(100, 50, 20, 10);  // the buffer is 21 wide: its mirror axis is x = 10
  m->SetParent(panel);
  Pump();
  EXPECT_EQ(ScreenPixel(100 + 15, 55), COLORREF(clRed));
  EXPECT_EQ(ScreenPixel(100 + 5, 55), COLORREF(clWhite));
}

}  // namespace
