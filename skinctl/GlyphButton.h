// What the three glyph-button bases of the paint model share: an owned
// glyph strip of 1 to 4 frames (normal, hovered, pressed, disabled), hover
// and press flags and the two sounds, over either paint-model base. No
// window of the program places a glyph button and no class derives from
// the three bases (skinctl/ButtonGControl.h, ButtonCControl.h,
// ButtonGTControl.h); a subclass would draw DrawButtonGlyph from its face.
// Disabling ends the hover and the press, so a button enabled again shows
// its first frame until the pointer comes over it.
#pragma once

#include <algorithm>
#include <memory>

#include "skinctl/ButtonDrawMode.h"
#include "skinctl/ControlSounds.h"
#include "skinctl/EffectControl.h"
#include "skinctl/GlyphLayout.h"

// What the three bases share: the glyph and its frame choice, the layout
// settings, the sounds.
class TGlyphButtonState {
 public:
  explicit TGlyphButtonState(TComponent* control) : sounds(control) {}

  std::unique_ptr<TBitmap> glyph = std::make_unique<TBitmap>();
  int numGlyphs = 1;
  int margin = -1;
  int spacing = 0;
  TButtonLayout layout = blGlyphLeft;
  TColor activeTextColor = clBlack;
  bool hovered = false;
  bool pressed = false;
  int glyphX = 0, glyphY = 0;  // where a face puts the glyph
  TControlSounds sounds;

  // Pressed shows only while the pointer is over the button.
  TButtonDrawMode Mode(bool enabled) const {
    return DrawModeOf({.enabled = enabled, .hovered = hovered, .pressed = pressed && hovered});
  }
  // The strip holds, in order, the normal frame, the hover frame (with 3 or
  // more frames), the pressed one (with 4), and last the disabled one (with
  // 2 or more). A mode without its frame shows the one FaceFor gives.
  static int FrameOf(TButtonDrawMode mode, int numGlyphs);
  int Frame(bool enabled) const { return FrameOf(Mode(enabled), numGlyphs); }
  void Draw(TBitmap* buffer, bool enabled) const;
};

// The glyph-button API over either paint-model base.
template <class Base>
class TGlyphButton : public Base {
 public:
  explicit TGlyphButton(TComponent* owner) : Base(owner) {
    this->SetControlStyle(this->ControlStyle() & ~csClickEvents);
  }

  TBitmap* Glyph() const { return state_.glyph.get(); }
  void SetGlyph(TBitmap* value) {
    state_.glyph->Assign(value);
    this->Repaint();
  }
  int NumGlyphs() const { return state_.numGlyphs; }
  void SetNumGlyphs(int value) {
    state_.numGlyphs = std::clamp(value, 1, 4);
    this->Repaint();
  }
  // Only a changed value of at least -1 (centred).
  int Margin() const { return state_.margin; }
  void SetMargin(int value) {
    if (value == state_.margin || value < -1) return;
    state_.margin = value;
    this->Repaint();
  }
  int Spacing() const { return state_.spacing; }
  void SetSpacing(int value) {
    if (value == state_.spacing) return;
    state_.spacing = value;
    this->Repaint();
  }
  TButtonLayout Layout() const { return state_.layout; }
  void SetLayout(TButtonLayout value) {
    state_.layout = value;
    this->Repaint();
  }
  TColor ActiveTextColor() const { return state_.activeTextColor; }
  void SetActiveTextColor(TColor value) { state_.activeTextColor = value; }
  TepWavePlayer* ClickSound() const { return state_.sounds.Click(); }
  void SetClickSound(TepWavePlayer* value) { state_.sounds.SetClick(value); }
  TepWavePlayer* ActiveSound() const { return state_.sounds.Active(); }
  void SetActiveSound(TepWavePlayer* value) { state_.sounds.SetActive(value); }
  bool Hovered() const { return state_.hovered; }
  bool Pressed() const { return state_.pressed; }
  // Both bounds exclusive.
  bool IsMouseIn(int x, int y) const { return x > 0 && x < this->Width() && y > 0 && y < this->Height(); }

 protected:
  void DrawButtonGlyph() { state_.Draw(this->PaintBuffer(), this->Enabled()); }
  void Notification(TComponent* component, TOperation operation) override {
    Base::Notification(component, operation);
    if (operation == opRemove) state_.sounds.Forget(component);
  }
  // The hover-on-enter kind's handling; TButtonGTControl replaces it.
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
    if (button == mbLeft && IsMouseIn(x, y)) {
      state_.pressed = state_.hovered = true;
      this->Repaint();
    }
    Base::MouseDown(button, shift, x, y);
  }
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override {
    if (button == mbLeft) ReleaseLeft(shift, x, y);
  }
  void CMMouseEnter(TMessage& m) override {
    Base::CMMouseEnter(m);
    if (state_.hovered || !this->Enabled()) return;
    state_.hovered = true;
    TControlWatch alive(this);
    this->Repaint();
    if (alive) state_.sounds.PlayActive();
  }
  void CMMouseLeave(TMessage& m) override {
    Base::CMMouseLeave(m);
    if (!state_.hovered || !this->Enabled()) return;
    state_.hovered = false;
    this->Repaint();
  }
  void CMEnabledChanged(TMessage& m) override {
    if (!this->Enabled()) state_.hovered = state_.pressed = false;
    Base::CMEnabledChanged(m);
  }
  void CMTextChanged(TMessage& m) override {
    Base::CMTextChanged(m);
    this->Repaint();
  }

  // A left release: the press ends; over the face: repaint, sound, the
  // mouse-up event, then the click.
  void ReleaseLeft(TShiftState shift, int x, int y) {
    state_.pressed = false;
    if (!state_.hovered) return;
    TControlWatch alive(this);
    this->Repaint();
    state_.sounds.PlayClick();
    if (!alive) return;
    Base::MouseUp(mbLeft, shift, x, y);
    if (alive) this->Click();
  }

  TGlyphButtonState state_{this};
};
