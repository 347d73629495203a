// TepMediaBevel: the media library's bevel, which no window of the program
// places; its lines also frame the media panel.
#pragma once

#include "platform/ui/Controls.h"

// The bevel lines of the media panel: for i below the width, the inner
// colour along the top and left, the outer along the bottom and right.
void PaintMediaBevel(TCanvas* canvas, int width, int height, int bevelWidth, TColor inner, TColor outer);

class TepMediaBevel : public TGraphicControl {
  LARKSPUR_CLASS(TepMediaBevel, TGraphicControl)

 public:
  explicit TepMediaBevel(TComponent* owner);

  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int value);
  TColor InnerColor() const { return inner_; }
  void SetInner(TColor value);
  TColor OuterColor() const { return outer_; }
  void SetOuter(TColor value);

 protected:
  void Paint() override;

 private:
  int bevelWidth_ = 2;
  TColor inner_ = clBtnHighlight;
  TColor outer_ = clBtnShadow;
};
