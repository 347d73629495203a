// TepBMPButton: the picture button of every screen. It shows one of four
// glyphs (normal, hovered, pressed, disabled), reacts only where the glyph
// it drew is opaque, plays ActiveSound when the pointer comes over the face
// and ClickSound on a click, and reports the click on the release.
//
// Hover is decided by pointer moves over the glyph last drawn (column 0 and
// row 0 never count, nor pixels of the glyph's transparent colour), so a
// button that never painted, or has no UpGlyph, is never hovered. A 500 ms
// timer ends a hover the leave notification missed. OnClick (and the click
// sound) fire only on a left release over the face; a left release that
// ends a press begun on the face always runs OnMouseUp, also off the face,
// so a screen that repeats while a button is held always sees the end.
//
// A disabled button shows no hover: it drops its hover when disabled and
// takes none while it stays so, so enabled again it shows UpGlyph until the
// pointer moves over it. A press is kept until its release, which still runs
// OnMouseUp: a held page button is disabled under the pointer when it
// reaches the last page, and its screen must hear the hold end.
//
// TepSpecialButton is the same button whose OnMouseDown and OnMouseUp the
// screens use (held page buttons).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Timer.h"
#include "skinctl/ButtonDrawMode.h"
#include "skinctl/ControlSounds.h"
#include "skinctl/EffectControl.h"
#include "skinctl/WavePlayer.h"

class TepBMPButton : public TEffectGControl {
  LARKSPUR_CLASS(TepBMPButton, TEffectGControl)

 public:
  explicit TepBMPButton(TComponent* owner);
  ~TepBMPButton() override;

  // The glyphs are the button's own bitmaps: a skin may load pictures
  // straight into them, shown at the next repaint; the setters copy.
  TBitmap* UpGlyph() const { return glyphs_[kUp].get(); }
  TBitmap* DownGlyph() const { return glyphs_[kDown].get(); }
  TBitmap* ActiveGlyph() const { return glyphs_[kActive].get(); }
  TBitmap* UnEnGlyph() const { return glyphs_[kUnEn].get(); }
  void SetUpGlyph(TBitmap* value) { SetGlyph(kUp, value); }
  void SetDownGlyph(TBitmap* value) { SetGlyph(kDown, value); }
  void SetActiveGlyph(TBitmap* value) { SetGlyph(kActive, value); }
  void SetUnEnGlyph(TBitmap* value) { SetGlyph(kUnEn, value); }

  TepWavePlayer* ClickSound() const { return sounds_.Click(); }
  void SetClickSound(TepWavePlayer* value) { sounds_.SetClick(value); }
  TepWavePlayer* ActiveSound() const { return sounds_.Active(); }
  void SetActiveSound(TepWavePlayer* value) { sounds_.SetActive(value); }

  bool Hovered() const { return hovered_; }
  bool Pressed() const { return pressed_; }
  // The mode the face is drawn in; it shows pressed only while the pointer
  // is over the face.
  TButtonDrawMode DrawMode() const {
    return DrawModeOf({.enabled = Enabled(), .hovered = hovered_, .pressed = pressed_ && hovered_});
  }
  // Whether a pointer at (x, y) would be over the face drawn last.
  bool IsOverFace(int x, int y) const;

  // Which glyph was drawn last (0 UnEnGlyph, 1 UpGlyph, 2 ActiveGlyph,
  // 3 DownGlyph; 0 in a new button too).
  uint8_t DrawnGlyph() const { return drawn_.which; }

 protected:
  static void Publish(TPublisher& p);
  void Notification(TComponent* component, TOperation operation) override;
  void PaintFace() override;
  // Draws the glyph of the current state at (0, 0) and records it.
  void DrawBtnGlyph(TCanvas* canvas);

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void CMMouseLeave(TMessage& m) override;
  void CMEnabledChanged(TMessage& m) override;

 private:
  enum Glyph : uint8_t { kUnEn, kUp, kActive, kDown };
  static Glyph GlyphOf(TButtonDrawMode mode);
  void SetGlyph(Glyph which, TBitmap* value);
  void CreateTimer();
  void FreeTimer();
  void TimerExpired();

  std::unique_ptr<TTimer> hoverTimer_;
  std::unique_ptr<TBitmap> glyphs_[4];
  bool hovered_ = false;
  bool pressed_ = false;
  struct {
    int width = 0, height = 0;
    uint8_t which = 0;
    TColor transparent = 0;
  } drawn_;
  TControlSounds sounds_{this};
};

class TepSpecialButton : public TepBMPButton {
  LARKSPUR_CLASS(TepSpecialButton, TepBMPButton)

 public:
  using TepBMPButton::TepBMPButton;

 protected:
  static void Publish(TPublisher& p);
};
