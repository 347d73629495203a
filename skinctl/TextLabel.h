// TepTextLabel: windowless word-wrapped lines with a 3-D outline, painted
// into the paint model's buffer. It repaints whenever one of its own
// properties is set.
#pragma once

#include <memory>
#include <string>

#include "platform/core/StringList.h"
#include "platform/ui/TextAlignment.h"
#include "skinctl/EffectControl.h"

class TepTextLabel : public TEffectGControl {
  LARKSPUR_CLASS(TepTextLabel, TEffectGControl)

 public:
  explicit TepTextLabel(TComponent* owner);

  // Changing the strings here shows at the next repaint; SetLines repaints.
  TStrings* Lines() const { return lines_.get(); }
  void SetLines(TStrings* value);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment v) { Store(alignment_, v); }
  TColor TextInnerColor() const { return textInnerColor_; }
  void SetTextInnerColor(TColor v) { Store(textInnerColor_, v); }
  TColor TextOuterColor() const { return textOuterColor_; }
  void SetTextOuterColor(TColor v) { Store(textOuterColor_, v); }
  bool Text3D() const { return text3D_; }
  void SetText3D(bool v) { Store(text3D_, v); }
  bool MiddleTransparent() const { return middleTransparent_; }
  void SetMiddleTransparent(bool v) { Store(middleTransparent_, v); }

 protected:
  static void Publish(TPublisher& p);
  void PaintFace() override;
  void PaintEffects() override;

 private:
  void DrawLines(const std::string& text, TRect rect, TColor colour, unsigned format);

  std::unique_ptr<TStringList> lines_ = std::make_unique<TStringList>();
  TAlignment alignment_ = taLeftJustify;
  TColor textInnerColor_ = clBlack;
  TColor textOuterColor_ = clBlack;
  bool text3D_ = false;
  bool middleTransparent_ = false;
};
