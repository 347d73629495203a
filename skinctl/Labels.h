// Windowless labels painted into the paint model's buffer: TepLabel (a
// one-line caption with a 3-D outline over a half-transparent tint or a
// colour gradient), TepTextLabel (word-wrapped lines with a 3-D outline),
// TepBitLabel (letters filled with a tiled picture), TepShadowLabel (a
// caption over its drop shadow) and TepWaveLabel (a caption bent by a sine
// wave). Each repaints whenever one of its own properties is set. Masks are
// written in a font without smoothing, so their letters are pure black.
#pragma once

#include <memory>

#include "platform/core/StringList.h"
#include "platform/ui/TextAlignment.h"
#include "skinctl/EffectControl.h"

// The base of TepLabel, holding all of its properties. PaintFace picks either the gradient blend
// or the effect path, then DoDrawText writes the caption.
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
  bool MiddleTransparent() const { return middleTransparent_; }
  void SetMiddleTransparent(bool v) { Store(middleTransparent_, v); }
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
  // Writes the caption onto the paint buffer; PaintFace calls it last on both of its paths.
  void DoDrawText();

 private:
  // Both outline colours default to lime, and with Text3D on by default the outline shows as soon
  // as the label is created.
  TColor innerColor_ = clLime;
  TColor outerColor_ = clLime;
  bool useInnerColor_ = true;
  bool useOuterColor_ = true;
  bool text3D_ = true;
  // Together with Transparent, these two flags choose the painting path in PaintFace and the
  // effect added in PaintEffects.
  bool middleTransparent_ = false;
  bool gradEffect_ = false;
  // The gradient kind and colour are used only while GradEffect is set.
  TGradKind gradKind_ = gdRight;
  TColor gradColor_ = clBlack;
  TAlignment alignment_ = taLeftJustify;
};

// Adds only Publish, which lists the base class's properties together with Caption.
class TepLabel : public TepCustomLabel {
  LARKSPUR_CLASS(TepLabel, TepCustomLabel)

 public:
  using TepCustomLabel::TepCustomLabel;

 protected:
  static void Publish(TPublisher& p);
};

// Draws the strings of Lines word-wrapped, either flat in the font colour or as three offset
// passes when Text3D is on.
class TepTextLabel : public TEffectGControl {
  LARKSPUR_CLASS(TepTextLabel, TEffectGControl)

 public:
  explicit TepTextLabel(TComponent* owner);

  // Changing the strings here shows at the next repaint; SetLines repaints.
  TStrings* Lines() const { return lines_.get(); }
  // Repaints even when value is null.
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
  // Draws text through DrawText with a clear brush in the given colour; the colour stays set on
  // the buffer's font afterwards.
  void DrawLines(const std::string& text, TRect rect, TColor colour, unsigned format);

  // Owned by the label and created with it, so Lines() never returns null.
  std::unique_ptr<TStringList> lines_ = std::make_unique<TStringList>();
  TAlignment alignment_ = taLeftJustify;
  TColor textInnerColor_ = clBlack;
  TColor textOuterColor_ = clBlack;
  // Off by default, so the label draws one flat pass over the client rectangle.
  bool text3D_ = false;
  bool middleTransparent_ = false;
};

// Fills its caption's letters with a tiled wallpaper, cached in letters_ and drawn with
// TransparentColor keyed out.
class TepBitLabel : public TEffectGControl {
  LARKSPUR_CLASS(TepBitLabel, TEffectGControl)

 public:
  explicit TepBitLabel(TComponent* owner);

  TBitmap* Wallpaper() const { return wallpaper_.get(); }
  void SetWallpaper(TBitmap* value);
  TColor TransparentColor() const { return transparentColor_; }
  void SetTransparentColor(TColor value);
  TColor InnerColor() const { return innerColor_; }
  void SetInnerColor(TColor v) { Store(innerColor_, v); }
  TColor OuterColor() const { return outerColor_; }
  void SetOuterColor(TColor v) { Store(outerColor_, v); }
  bool UseInnerColor() const { return useInnerColor_; }
  void SetUseInnerColor(bool v) { Store(useInnerColor_, v); }
  bool UseOuterColor() const { return useOuterColor_; }
  void SetUseOuterColor(bool v) { Store(useOuterColor_, v); }
  bool Text3D() const { return text3D_; }
  void Set3DText(bool v) { Store(text3D_, v); }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment v) { Store(alignment_, v); }
  // The letters filled with the wallpaper; rebuilt at the paint after a
  // change of the wallpaper, its transparent colour, the font or the caption.
  TBitmap* LetterPicture() const { return letters_.get(); }
  // The number of BuildLetters runs since construction.
  int Rebuilds() const { return rebuilds_; }

 protected:
  static void Publish(TPublisher& p);
  void PaintFace() override;
  void CMFontChanged(TMessage& m) override;
  void CMTextChanged(TMessage& m) override;

 private:
  // Marks the letter picture stale and repaints.
  void Rebuild();
  // Remakes letters_ from the wallpaper, the font and the caption.
  void BuildLetters();

  // Both bitmaps are owned by the label; SetWallpaper copies into wallpaper_ rather than keeping
  // the caller's bitmap.
  std::unique_ptr<TBitmap> wallpaper_ = std::make_unique<TBitmap>();
  std::unique_ptr<TBitmap> letters_ = std::make_unique<TBitmap>();
  // Starts true, so the first paint with a wallpaper and a caption builds the letters.
  bool rebuild_ = true;
  int rebuilds_ = 0;
  // Fills the area around the letters and is keyed out when they are drawn.
  TColor transparentColor_ = clWhite;
  TColor innerColor_ = clBtnHighlight;
  TColor outerColor_ = clBtnShadow;
  bool useInnerColor_ = true;
  bool useOuterColor_ = true;
  // The outline colours are drawn only while this is on, through Set3DText.
  bool text3D_ = false;
  TAlignment alignment_ = taLeftJustify;
};

class TepShadowLabel : public TEffectGControl {
  LARKSPUR_CLASS(TepShadowLabel, TEffectGControl)

 public:
  explicit TepShadowLabel(TComponent* owner);

  int ShadowOffset() const { return shadowOffset_; }
  // Out-of-range values are clamped rather than rejected: 300 becomes 255 and -3 becomes 0.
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
  // Chooses between the three-copy blurred shadow and the two-copy sharp one.
  bool blurShadow_ = false;
  TAlignment alignment_ = taLeftJustify;
};

class TepWaveLabel : public TEffectGControl {
  LARKSPUR_CLASS(TepWaveLabel, TEffectGControl)

 public:
  explicit TepWaveLabel(TComponent* owner);

  int TextX() const { return textX_; }
  void SetTextX(int v) { Store(textX_, v); }
  int TextY() const { return textY_; }
  void SetTextY(int v) { Store(textY_, v); }
  int XDiv() const { return xDiv_; }
  void SetXDiv(int v) { Store(xDiv_, v); }
  int YDiv() const { return yDiv_; }
  void SetYDiv(int v) { Store(yDiv_, v); }
  int RatioVal() const { return ratioVal_; }
  void SetRatioVal(int v) { Store(ratioVal_, v); }
  TColor InnerColor() const { return innerColor_; }
  void SetInnerColor(TColor v) { Store(innerColor_, v); }
  TColor OuterColor() const { return outerColor_; }
  void SetOuterColor(TColor v) { Store(outerColor_, v); }
  bool UseInnerColor() const { return useInnerColor_; }
  void SetUseInnerColor(bool v) { Store(useInnerColor_, v); }
  bool UseOuterColor() const { return useOuterColor_; }
  void SetUseOuterColor(bool v) { Store(useOuterColor_, v); }

 protected:
  static void Publish(TPublisher& p);
  void PaintFace() override;
  void CMTextChanged(TMessage& m) override;

 private:
  // The caption's position inside the wave picture, before the picture is bent.
  int textX_ = 1, textY_ = 1;
  // Passed unchanged to Wave on every paint.
  int xDiv_ = 0, yDiv_ = 0, ratioVal_ = 0;
  TColor innerColor_ = clBlack;
  TColor outerColor_ = clBlack;
  // With both off by default, only the font-coloured pass is drawn.
  bool useInnerColor_ = false;
  bool useOuterColor_ = false;
};
