// TepBevel: a two-colour box, frame or line of the wallpaper panels' set,
// lowered or raised.
#pragma once

#include <cstdint>

#include "platform/ui/Controls.h"

// Lowered puts the outer colour on the top and left edges, and raised puts the inner colour there.
enum TepBevelStyle : uint8_t { bsLowered, bsRaised };
// Box and Frame outline the whole control, and each Line shape draws two parallel lines along one
// edge.
enum TepBevelShape : uint8_t { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine };

class TepBevel : public TGraphicControl {
  LARKSPUR_CLASS(TepBevel, TGraphicControl)

 public:
  explicit TepBevel(TComponent* owner);

  TepBevelStyle Style() const { return style_; }
  void SetStyle(TepBevelStyle value);
  TepBevelShape Shape() const { return shape_; }
  void SetShape(TepBevelShape value);
  TColor InnerColor() const { return innerColor_; }
  void SetInnerColor(TColor value);
  TColor OuterColor() const { return outerColor_; }
  void SetOuterColor(TColor value);

 protected:
  static void Publish(TPublisher& p);
  void Paint() override;

 private:
  // By default the control is a lowered box in the button highlight and shadow colours.
  TepBevelStyle style_ = bsLowered;
  TepBevelShape shape_ = bsBox;
  TColor innerColor_ = clBtnHighlight;
  TColor outerColor_ = clBtnShadow;
};
