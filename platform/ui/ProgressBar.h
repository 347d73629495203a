// Progress bars: the standard TProgressBar (a sunken trough filling in the
// highlight colour) and the flat TFlatProgressBar whose colours a skin sets.
// Both fill from the left in proportion to Position between Min and Max.
#pragma once

#include "platform/ui/Controls.h"

// Min, Max and Position, kept in order: Position stays within the range.
class TProgressRange {
 public:
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  // Each returns whether anything changed. Max below Min moves Min down
  // with it, and Min above Max moves Max up.
  bool SetMin(int value);
  bool SetMax(int value);
  bool SetPosition(int value);
  // How many of extent pixels stand for the position: none for an empty
  // range (Max == Min).
  int FilledExtent(int extent) const;

 private:
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
};

// What both bars share: the range and repainting when it changes.
class TCustomProgressBar : public TCustomControl {
  LARKSPUR_CLASS(TCustomProgressBar, TCustomControl)

 public:
  explicit TCustomProgressBar(TComponent* owner);

  int Min() const { return range_.Min(); }
  void SetMin(int value) { Changed(range_.SetMin(value)); }
  int Max() const { return range_.Max(); }
  void SetMax(int value) { Changed(range_.SetMax(value)); }
  int Position() const { return range_.Position(); }
  void SetPosition(int value) { Changed(range_.SetPosition(value)); }

 protected:
  static void Publish(TPublisher& p);
  // A one-pixel frame, the empty part in Color and the filled part.
  void PaintBar(TColor frameTop, TColor frameBottom, TColor filledColor);

 private:
  void Changed(bool changed) {
    if (changed) Invalidate();
  }

  TProgressRange range_;
};

class TProgressBar : public TCustomProgressBar {
  LARKSPUR_CLASS(TProgressBar, TCustomProgressBar)

 public:
  explicit TProgressBar(TComponent* owner);

 protected:
  void Paint() override;
};

class TFlatProgressBar : public TCustomProgressBar {
  LARKSPUR_CLASS(TFlatProgressBar, TCustomProgressBar)

 public:
  explicit TFlatProgressBar(TComponent* owner);

  // Color is the empty part; ColorElement the filled part.
  TColor ColorElement() const { return colorElement_; }
  void SetColorElement(TColor value) { SetColorOf(colorElement_, value); }
  TColor ColorBorder() const { return colorBorder_; }
  void SetColorBorder(TColor value) { SetColorOf(colorBorder_, value); }

 protected:
  static void Publish(TPublisher& p);
  void Paint() override;

 private:
  void SetColorOf(TColor& field, TColor value);

  TColor colorElement_ = 0x996633;
  TColor colorBorder_ = 0x8396A0;
};
