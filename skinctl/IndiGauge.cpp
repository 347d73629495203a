/*
 * A segmented level gauge. Progress is turned into a percent of the range, and the percent into a
 * count of lit segments; NormalValue is turned into a segment index. PaintFace then colours
 * segments 1 to IndiNums from those two counts, and the setters repaint only when the picture can
 * change.
 */
#include "skinctl/IndiGauge.h"

#include <algorithm>
#include <cmath>

// ---- properties ------------------------------------------------------------

TepIndiGauge::TepIndiGauge(TComponent* owner) : TEffectGControl(owner) {
  SetBounds(Left(), Top(), 100, 20);
  SetColor(clBlack);
}

void TepIndiGauge::Publish(TPublisher& p) {
  p.Integer("Progress", &TepIndiGauge::Progress, &TepIndiGauge::SetProgress)
      .Integer("MinValue", &TepIndiGauge::MinValue, &TepIndiGauge::SetMinValue)
      .Integer("MaxValue", &TepIndiGauge::MaxValue, &TepIndiGauge::SetMaxValue)
      .Integer("NormalValue", &TepIndiGauge::NormalValue, &TepIndiGauge::SetNormalValue);
}

void TepIndiGauge::SetProgress(int value) {
  // The bounds are ordered with min and max, so a reversed range still meets std::clamp's rule
  // that low is not above high.
  value = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
  if (value == progress_) return;
  const int lit = LitSegments();
  progress_ = value;
  // The lit count is compared before and after, so a change within one segment does not repaint.
  if (LitSegments() != lit) XPaint();
}

void TepIndiGauge::SetMinValue(int value) {
  if (value == min_) return;
  min_ = value;
  // Raising the minimum pulls the progress up with it; lowering it leaves the progress alone.
  progress_ = std::max(progress_, min_);
  XPaint();
}

void TepIndiGauge::SetMaxValue(int value) {
  if (value == max_) return;
  max_ = value;
  progress_ = std::min(progress_, max_);
  XPaint();
}

int TepIndiGauge::GetPercent() const {
  if (max_ == min_) return 0;
  // The differences are taken in 64 bits so extreme ranges do not overflow. Example: min 0, max
  // 200 and progress 50 give 25.
  return int(double(int64_t(progress_) - min_) / double(int64_t(max_) - min_) * 100.0);
}

int TepIndiGauge::LitSegments() const {
  const uint8_t percent = uint8_t(GetPercent());
  // Ten segments at 25 percent give 250 / 100 = 2 lit segments.
  return uint8_t(nums_ * percent / 100);
}

int TepIndiGauge::NormalSegments() const {
  if (max_ == min_) return nums_;
  const double normal = double(int64_t(normal_) - min_) / double(int64_t(max_) - min_) * nums_;
  // Taken as a byte, as the gauge always did; out-of-range values wrap.
  return uint8_t(int64_t(std::trunc(std::clamp(normal, -1e15, 1e15))) & 0xFF);
}

// ---- painting --------------------------------------------------------------

TRect TepIndiGauge::SegmentRect(int i) const {
  const int o = offset_, n = std::max<int>(nums_, 1);
  if (kind_ == gkHorizontalBar) {
    const int w = Width() / n;
    // Segment i spans o + (i - 1) * w to i * w. With a width of 100, 10 segments and o 1, segment
    // 1 runs from 1 to 10 and segment 2 from 11 to 20, leaving a gap of o between them.
    return {o + (i - 1) * w, o, i * w, Height() - o};
  }
  const int h = Height() / n;
  // Vertical segments count up from the bottom: with a height of 100, h 10 and o 1, segment 1 runs
  // from 90 to 99 and segment 2 from 80 to 89.
  return {o, (Height() - o) - i * h + o, Width() - o, (Height() - o) - (i - 1) * h};
}

void TepIndiGauge::PaintFace() {
  // Zero segments paints nothing.
  if (nums_ == 0) return;
  const int lit = LitSegments(), normal = NormalSegments();
  TCanvas* canvas = PaintBuffer()->Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  for (int i = 1; i <= nums_; ++i) {
    TColor colour = unActive_;
    // Lit segments up to the normal level take IndiColor, lit ones past it take UnNormalIndiColor,
    // and the rest stay unlit.
    if (i <= std::min(lit, normal))
      colour = indi_;
    else if (i <= lit)
      colour = unNormal_;
    canvas->Brush()->SetColor(colour);
    canvas->FillRect(SegmentRect(i));
  }
}
