// TepLabel: a windowless one-line caption with a 3-D outline over a
// half-transparent tint or a colour gradient, painted into the paint
// model's buffer. It repaints whenever one of its own properties is set.

#pragma once

#include "platform/ui/TextAlignment.h"
#include "skinctl/EffectControl.h"

// Label with ten own fields, each setter passing its field and the new value to Store. PaintFace
// and PaintEffects read these fields to choose between a plain face, a half tint and a gradient.
class TepCustomLabel : public TEffectGControl {
  LARKSPUR_CLASS(TepCustomLabel, TEffectGControl)

 public:
  explicit TepCustomLabel(TComponent* owner);

  TColor InnerColor() const { return innerColor_; }
  void SetInnerColor(TColor v) { Store(innerColor_, v); }
  TColor OuterColor() const { return outerColor_; }
  void SetOuterColor(TColor v) { Store(outerColor_, v); }
  bool UseInnerColor() const { return useInnerColor_; }
  void SetUseInnerColor(bool v) { Store(useInnerColor_, v); }
  bool UseOuterColor() const { return useOuterColor_; }
  void SetUseOuterColor(bool v) { Store(useOuterColor_, v); }
  bool Text3D() const { return text3D_; }
  void SetText3D(bool v) { Store(text3D_, v); }
  // Counts only when Transparent is also set. With GradEffect on as well, the gradient is blended
  // into the buffer.
  bool MiddleTransparent() const { return middleTransparent_; }
  void SetMiddleTransparent(bool v) { Store(middleTransparent_, v); }
  // When set, it overrides the half tint in PaintEffects.
  bool GradEffect() const { return gradEffect_; }
  void SetGradEffect(bool v) { Store(gradEffect_, v); }
  TGradKind GradKind() const { return gradKind_; }
  void SetGradKind(TGradKind v) { Store(gradKind_, v); }
  TColor GradColor() const { return gradColor_; }
  void SetGradColor(TColor v) { Store(gradColor_, v); }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment v) { Store(alignment_, v); }

 protected:
  void PaintFace() override;
  void PaintEffects() override;
  void CMTextChanged(TMessage& m) override;
  // Draws the caption centred vertically and placed by Alignment.
  void DoDrawText();

 private:
  // Both outline colours are used only while text3D_ and their own Use flag are true.
  TColor innerColor_ = clLime;
  TColor outerColor_ = clLime;
  bool useInnerColor_ = true;
  bool useOuterColor_ = true;
  bool text3D_ = true;
  bool middleTransparent_ = false;
  bool gradEffect_ = false;
  // Gradient direction and colour used by both gradient paths.
  TGradKind gradKind_ = gdRight;
  TColor gradColor_ = clBlack;
  TAlignment alignment_ = taLeftJustify;
};

// TepLabel adds only the published property list to TepCustomLabel.
class TepLabel : public TepCustomLabel {
  LARKSPUR_CLASS(TepLabel, TepCustomLabel)

 public:
  using TepCustomLabel::TepCustomLabel;

 protected:
  // Registers eleven properties. Caption is bound to TControl's own accessors.
  static void Publish(TPublisher& p);
};
