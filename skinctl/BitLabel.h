// TepBitLabel: a windowless caption whose letters are filled with a tiled
// picture, painted into the paint model's buffer. It repaints whenever one
// of its own properties is set.
#pragma once

#include <memory>

#include "platform/ui/TextAlignment.h"
#include "skinctl/EffectControl.h"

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
  int Rebuilds() const { return rebuilds_; }

 protected:
  static void Publish(TPublisher& p);
  void PaintFace() override;
  void CMFontChanged(TMessage& m) override;
  void CMTextChanged(TMessage& m) override;

 private:
  void Rebuild();
  void BuildLetters();

  std::unique_ptr<TBitmap> wallpaper_ = std::make_unique<TBitmap>();
  std::unique_ptr<TBitmap> letters_ = std::make_unique<TBitmap>();
  bool rebuild_ = true;
  int rebuilds_ = 0;
  TColor transparentColor_ = clWhite;
  TColor innerColor_ = clBtnHighlight;
  TColor outerColor_ = clBtnShadow;
  bool useInnerColor_ = true;
  bool useOuterColor_ = true;
  bool text3D_ = false;
  TAlignment alignment_ = taLeftJustify;
};
