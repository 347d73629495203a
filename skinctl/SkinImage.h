// TepImage: a glyph drawn plain, keyed on its transparent colour, stretched
// or tiled over the control.
#pragma once

#include <memory>

#include "platform/ui/Controls.h"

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
