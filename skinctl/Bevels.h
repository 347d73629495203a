// Small controls of the wallpaper panels' set: TepBevel (a two-colour bevel
// box, frame or line), TepImage (a glyph plain, keyed, stretched or tiled)
// and TepMoveForm (an invisible handle that drags its owner).
#pragma once

#include <memory>

#include "platform/ui/Controls.h"

enum TepBevelStyle : uint8_t { bsLowered, bsRaised };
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
  TepBevelStyle style_ = bsLowered;
  TepBevelShape shape_ = bsBox;
  TColor innerColor_ = clBtnHighlight;
  TColor outerColor_ = clBtnShadow;
};

class TepImage : public TGraphicControl {
  LARKSPUR_CLASS(TepImage, TGraphicControl)

 public:
  explicit TepImage(TComponent* owner);

  TBitmap* Glyph() const { return glyph_.get(); }
  void SetGlyph(TBitmap* value);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool value);
  bool WallStyle() const { return wallStyle_; }
  void SetWallStyle(bool value);
  bool GlyphTransparent() const { return glyphTransparent_; }
  void SetGlyphTransparent(bool value);

 protected:
  static void Publish(TPublisher& p);
  void Paint() override;

 private:
  std::unique_ptr<TBitmap> glyph_ = std::make_unique<TBitmap>();
  bool stretch_ = false;
  bool wallStyle_ = false;
  bool glyphTransparent_ = false;
};

// A press and drag on it moves its owner by the pointer's travel; an owner
// that is no control is left where it is.
class TepMoveForm : public TGraphicControl {
  LARKSPUR_CLASS(TepMoveForm, TGraphicControl)

 public:
  explicit TepMoveForm(TComponent* owner);

 protected:
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  bool dragging_ = false;
  TPoint press_{};
};
