// The segmented gauge: the audio screen's meter pixel by pixel, repaints
// only when the lit count changes, range setters pulling the progress in.
#include <gtest/gtest.h>

#include "skinctl/IndiGauge.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

class TCountingGauge : public TepIndiGauge {
 public:
  using TepIndiGauge::TepIndiGauge;
  int paints = 0;

 protected:
  void PaintFace() override {
    ++paints;
    TepIndiGauge::PaintFace();
  }
};

class IndiGaugeTest : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    // The audio screen's gauge: 10 segments, vertical, normal 95 of 0..100.
    gauge = new TCountingGauge(form);
    gauge->SetBounds(10, 10, 15, 71);
    gauge->SetGaugeKind(gkVerticalBar);
    gauge->SetNormalValue(95);
    gauge->SetParent(form);
    form->Show();
    Pump();
  }
  // The colour of each segment's middle pixel, bottom first.
  std::vector<COLORREF> Segments() {
    std::vector<COLORREF> out;
    for (int i = 0; i < 10; ++i) out.push_back(ScreenPixel(10 + 7, 10 + 70 - 7 * i - 3));
    return out;
  }
  TCountingGauge* gauge = nullptr;
};

TEST_F(IndiGaugeTest, TheAudioMeterLightsLimeUpToNormalAndRedBeyond) {
  EXPECT_EQ(gauge->NormalSegments(), 9);
  gauge->SetProgress(100);
  auto s = Segments();
  for (int i = 0; i < 9; ++i) EXPECT_EQ(s[size_t(i)], COLORREF(clLime)) << i;
  EXPECT_EQ(s[9], COLORREF(clRed));
  gauge->SetProgress(85);
  s = Segments();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(s[size_t(i)], COLORREF(i < 8 ? clLime : clGray)) << i;
  // Segment 1 fills rows 64..69 and columns 1..13; row 70 and 63 are gaps.
  EXPECT_EQ(ScreenPixel(10 + 1, 10 + 64), COLORREF(clLime));
  EXPECT_EQ(ScreenPixel(10 + 13, 10 + 69), COLORREF(clLime));
  EXPECT_EQ(ScreenPixel(10 + 1, 10 + 70), COLORREF(clBlack));
  EXPECT_EQ(ScreenPixel(10 + 1, 10 + 63), COLORREF(clBlack));
  EXPECT_EQ(ScreenPixel(10 + 0, 10 + 66), COLORREF(clBlack));
  EXPECT_EQ(ScreenPixel(10 + 14, 10 + 66), COLORREF(clBlack));
}

TEST_F(IndiGaugeTest, OnlyAChangeInLitSegmentsRepaints) {
  gauge->SetProgress(51);
  const int before = gauge->paints;
  gauge->SetProgress(58);  // 5 lit both times
  EXPECT_EQ(gauge->paints, before);
  gauge->SetProgress(59);
  gauge->SetProgress(60);
  EXPECT_EQ(gauge->paints, before + 1);
}

TEST_F(IndiGaugeTest, TheRangeKeepsTheProgressInside) {
  gauge->SetProgress(-5);
  EXPECT_EQ(gauge->Progress(), 0);
  gauge->SetProgress(70);
  gauge->SetMaxValue(50);
  EXPECT_EQ(gauge->Progress(), 50);
  gauge->SetMinValue(60);
  EXPECT_EQ(gauge->Progress(), 60);
  EXPECT_EQ(gauge->GetPercent(), 0);  // minimum above maximum: no fraction to show
}

TEST_F(IndiGaugeTest, ANormalValueAtTheMaximumNeverShowsTheWarningColour) {
  gauge->SetNormalValue(100);
  gauge->SetProgress(100);
  for (COLORREF c : Segments()) EXPECT_EQ(c, COLORREF(clLime));
}

TEST_F(IndiGaugeTest, NoSegmentsOrAnEmptyRangeDivideByNothing) {
  gauge->SetIndiNums(0);
  gauge->SetProgress(100);
  EXPECT_EQ(ScreenPixel(17, 40), COLORREF(clBlack));  // only the background
  gauge->SetIndiNums(10);
  gauge->SetMaxValue(0);  // minimum = maximum
  EXPECT_EQ(gauge->GetPercent(), 0);
  EXPECT_EQ(gauge->NormalSegments(), 10);
  for (COLORREF c : Segments()) EXPECT_EQ(c, COLORREF(clGray));
}

TEST_F(IndiGaugeTest, AHorizontalGaugeFillsFromTheLeft) {
  gauge->SetBounds(10, 10, 100, 20);
  gauge->SetGaugeKind(gkHorizontalBar);
  gauge->SetProgress(30);
  Pump();
  EXPECT_EQ(ScreenPixel(10 + 1, 15), COLORREF(clLime));   // segment 1: x 1..9
  EXPECT_EQ(ScreenPixel(10 + 29, 15), COLORREF(clLime));  // segment 3: x 21..29
  EXPECT_EQ(ScreenPixel(10 + 30, 15), COLORREF(clBlack)); // the gap
  EXPECT_EQ(ScreenPixel(10 + 31, 15), COLORREF(clGray));
}

}  // namespace
