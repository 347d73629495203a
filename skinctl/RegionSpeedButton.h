// TepRegionSpeedButton: a speed button shaped by its mask (see
// TepRegionGraphicControl): a glyph strip of up to four images (up,
// disabled, pressed, held down), a caption, a flat or standard 3-D edge
// round the shape, and groups. Buttons of one GroupIndex under one parent
// hold at most one of them down; with AllowAllUp the one down may be
// released. Every hit test is against the shape: a button without one
// paints (a push-button frame, or a flat edge) but never reacts to the
// mouse; the caption's accelerator clicks it all the same. Glyph pixels of
// clOlive show what lies beneath a shaped button (its face is composed
// over clOlive and drawn keyed).
#pragma once

#include <memory>

#include "skinctl/ButtonDrawMode.h"
#include "skinctl/ButtonGlyph.h"
#include "skinctl/GlyphLayout.h"
#include "skinctl/RegionShapes.h"

class TepRegionSpeedButton : public TepRegionGraphicControl {
  LARKSPUR_CLASS(TepRegionSpeedButton, TepRegionGraphicControl)

 public:
  enum TButtonState : uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };

  explicit TepRegionSpeedButton(TComponent* owner);
  ~TepRegionSpeedButton() override;

  bool Down() const { return down_; }
  void SetDown(bool value);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int value);
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool value);
  bool Flat() const { return flat_; }
  void SetFlat(bool value);
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout value);
  int Spacing() const { return spacing_; }
  void SetSpacing(int value);
  int Margin() const { return margin_; }
  void SetMargin(int value);
  TBitmap* Glyph() const { return glyph_.Strip(); }
  void SetGlyph(TBitmap* value);
  int NumGlyphs() const { return glyph_.ImageCount(); }
  void SetNumGlyphs(int value);
  // Where a shaped button's glyph and caption are laid out: the box from
  // (GlyphPosX, GlyphPosY) to the button's lower-right corner.
  int GlyphPosX() const { return glyphPosX_; }
  void SetGlyphPosX(int value);
  int GlyphPosY() const { return glyphPosY_; }
  void SetGlyphPosY(int value);
  TButtonState State() const { return state_; }
  // The held-down pattern all buttons share, or nullptr while none is made.
  static const TBitmap* SharedDownPattern();
  bool MouseInside() const { return mouseInside_; }

 protected:
  static void Publish(TPublisher& p);
  void Loaded() override;
  void Paint() override;
  void NewRegion(const uint8_t* data, uint32_t size) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void CMMouseEnter(TMessage& m) override;
  void CMMouseLeave(TMessage& m) override;
  void CMEnabledChanged(TMessage& m) override;
  void WMLButtonDblClk(TMessage& m) override;
  void WndProc(TMessage& m) override;

 private:
  void TellGroup();
  void UpdateTracking();
  void ButtonPressed(int group, TepRegionSpeedButton* sender);
  // The state as Paint leaves it, as a draw mode; only the flat look shows
  // a hover.
  TButtonDrawMode DrawMode() const;
  void PaintGlyphAndCaption(TCanvas* c, TRect box, TButtonDrawMode mode);
  void PaintWithoutShape(TButtonDrawMode mode);
  bool ShowsDownPattern(TButtonDrawMode mode) const;
  static TButtonGlyph::TState GlyphStateOf(TButtonDrawMode mode);

  int groupIndex_ = 0;
  bool down_ = false;
  bool pressing_ = false;
  bool allowAllUp_ = false;
  TButtonLayout layout_ = blGlyphLeft;
  int spacing_ = 4;
  int margin_ = -1;
  bool flat_ = false;
  int glyphPosX_ = 0;
  int glyphPosY_ = 0;
  bool mouseInside_ = false;
  HRGN light_ = nullptr;
  HRGN dark_ = nullptr;
  TButtonState state_ = bsUp;
  TButtonGlyph glyph_;
};
