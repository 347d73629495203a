// TepBMPCheckBox: a check glyph (a strip of two frames: 1 checked,
// 2 unchecked) beside a caption, hovered on mouse enter. A left release
// while hovered plays ClickSound, runs OnMouseUp and then the click, which
// toggles it (skinctl/BmpRadioButton.h checks instead). No window of the
// program places one; it has no action link (nothing in the program uses
// actions).
#pragma once

#include <memory>

#include "platform/ui/TextAlignment.h"
#include "skinctl/ControlSounds.h"
#include "skinctl/EffectControl.h"

class TepBMPCheckBox : public TEffectGControl {
  LARKSPUR_CLASS(TepBMPCheckBox, TEffectGControl)

 public:
  explicit TepBMPCheckBox(TComponent* owner);

  TBitmap* CheckGlyph() const { return checkGlyph_.get(); }
  void SetCheckGlyph(TBitmap* value);
  bool Checked() const { return checked_; }
  void SetChecked(bool value);
  // taLeftJustify: glyph left, caption right; taRightJustify: the reverse.
  TAlignment TextAlignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  bool EfCaption() const { return efCaption_; }
  void SetEfCaption(bool value) { efCaption_ = value; }
  TColor ActiveTextColor() const { return activeTextColor_; }
  void SetActiveTextColor(TColor value) { activeTextColor_ = value; }
  TepWavePlayer* ClickSound() const { return sounds_.Click(); }
  void SetClickSound(TepWavePlayer* value) { sounds_.SetClick(value); }
  TepWavePlayer* ActiveSound() const { return sounds_.Active(); }
  void SetActiveSound(TepWavePlayer* value) { sounds_.SetActive(value); }
  bool Hovered() const { return hovered_; }

 protected:
  static void Publish(TPublisher& p);
  void Notification(TComponent* component, TOperation operation) override;
  void PaintFace() override;
  virtual void DoClick();
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void CMMouseEnter(TMessage& m) override;
  void CMMouseLeave(TMessage& m) override;
  void CMTextChanged(TMessage& m) override;
  void SetCheckedField(bool value) { checked_ = value; }

 private:
  std::unique_ptr<TBitmap> checkGlyph_ = std::make_unique<TBitmap>();
  bool checked_ = false;
  TAlignment alignment_ = taLeftJustify;
  bool efCaption_ = false;
  TColor activeTextColor_ = clBlack;
  bool hovered_ = false;
  TControlSounds sounds_{this};
};
