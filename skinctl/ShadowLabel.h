// TepShadowLabel: a windowless caption over its drop shadow, painted into
// the paint model's buffer. It repaints whenever one of its own properties
// is set.
#pragma once

#include <algorithm>

#include "platform/ui/TextAlignment.h"
#include "skinctl/EffectControl.h"

class TepShadowLabel : public TEffectGControl {
  LARKSPUR_CLASS(TepShadowLabel, TEffectGControl)

 public:
  explicit TepShadowLabel(TComponent* owner);

  int ShadowOffset() const { return shadowOffset_; }
  void SetShadowOffset(int v) { Store(shadowOffset_, std::clamp(v, 0, 255)); }
  bool BlurShadow() const { return blurShadow_; }
  void SetBlurShadow(bool v) { Store(blurShadow_, v); }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment v) { Store(alignment_, v); }

 protected:
  static void Publish(TPublisher& p);
  void PaintFace() override;
  void CMTextChanged(TMessage& m) override;

 private:
  int shadowOffset_ = 0;
  bool blurShadow_ = false;
  TAlignment alignment_ = taLeftJustify;
};
