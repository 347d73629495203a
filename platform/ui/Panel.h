// TPanel: a windowed container with raised or lowered bevels and a caption
// across its middle. Aligned children stay inside the bevels and border.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/TextAlignment.h"

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TCustomControl {
  LARKSPUR_CLASS(TPanel, TCustomControl)

 public:
  explicit TPanel(TComponent* owner);

  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut value) { Change(bevelInner_, value); }
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut value) { Change(bevelOuter_, value); }
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int value) { Change(bevelWidth_, value < 1 ? 1 : value); }
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int value) { Change(borderWidth_, value < 0 ? 0 : value); }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value) { Change(alignment_, value); }

 protected:
  static void Publish(TPublisher& p);

  void Paint() override;
  void AdjustClientRect(TRect& rect) override;
  void CMTextChanged(TMessage& m) override;

 private:
  // Stores a property that changes the look (and the room for children).
  template <class T>
  void Change(T& field, T value) {
    if (field == value) return;
    field = value;
    Realign();
    Invalidate();
  }
  void PaintBevel(TRect& r, TBevelCut cut);

  TBevelCut bevelInner_ = bvNone;
  TBevelCut bevelOuter_ = bvRaised;
  int bevelWidth_ = 1;
  int borderWidth_ = 0;
  TAlignment alignment_ = taCenter;
};
