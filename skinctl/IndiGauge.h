// TepIndiGauge: a segmented level gauge (the input meter of the audio
// screen). IndiNums segments from the left (horizontal) or the bottom
// (vertical); the lit ones up to the normal level in IndiColor, beyond it
// in UnNormalIndiColor, the rest in UnActiveColor. A new progress repaints
// only when the number of lit segments changes.
#pragma once

#include <cstdint>

#include "skinctl/EffectControl.h"

enum TGaugeKind : uint8_t { gkHorizontalBar, gkVerticalBar };

class TepIndiGauge : public TEffectGControl {
  LARKSPUR_CLASS(TepIndiGauge, TEffectGControl)

 public:
  explicit TepIndiGauge(TComponent* owner);

  TColor UnActiveColor() const { return unActive_; }
  void SetUnActiveColor(TColor value) { Store(unActive_, value); }
  TColor UnNormalIndiColor() const { return unNormal_; }
  void SetUnNormalIndiColor(TColor value) { Store(unNormal_, value); }
  TColor IndiColor() const { return indi_; }
  void SetIndiColor(TColor value) { Store(indi_, value); }
  int NormalValue() const { return normal_; }
  void SetNormalValue(int value) { Store(normal_, value); }
  uint8_t IndiOffset() const { return offset_; }
  void SetOffsetIndi(uint8_t value) { Store(offset_, value); }
  uint8_t IndiNums() const { return nums_; }
  void SetIndiNums(uint8_t value) { Store(nums_, value); }
  TGaugeKind Kind() const { return kind_; }
  void SetGaugeKind(TGaugeKind value) { Store(kind_, value); }
  int MinValue() const { return min_; }
  void SetMinValue(int value);
  int MaxValue() const { return max_; }
  void SetMaxValue(int value);
  int Progress() const { return progress_; }
  // Kept within MinValue..MaxValue.
  void SetProgress(int value);

  // The progress in percent of the range, truncated; 0 for an empty range.
  int GetPercent() const;
  // Segments lit, and the last segment of the normal level (IndiNums when
  // the range is empty).
  int LitSegments() const;
  int NormalSegments() const;
  // Segment i (1-based) in control coordinates, right and bottom excluded.
  TRect SegmentRect(int i) const;

 protected:
  static void Publish(TPublisher& p);
  void PaintFace() override;

 private:
  TColor unActive_ = clGray;
  TColor unNormal_ = clRed;
  TColor indi_ = clLime;
  int normal_ = 100;
  uint8_t offset_ = 1;
  uint8_t nums_ = 10;
  TGaugeKind kind_ = gkHorizontalBar;
  int min_ = 0;
  int max_ = 100;
  int progress_ = 0;
};
