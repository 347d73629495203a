// TepBMPSwitch: a two-picture on/off switch. A left press on an opaque
// pixel of the glyph shown flips it; SetState flips it from code and fires
// OnOn or OnOff even when the state does not change. On is its down mode
// (skinctl/ButtonDrawMode.h); it has no disabled picture and shows its
// state whether enabled or not.
#pragma once

#include <memory>

#include "skinctl/ButtonDrawMode.h"
#include "skinctl/EffectControl.h"

class TepBMPSwitch : public TEffectGControl {
  LARKSPUR_CLASS(TepBMPSwitch, TEffectGControl)

 public:
  enum TState : uint8_t { sOn, sOff };

  explicit TepBMPSwitch(TComponent* owner);

  TBitmap* OnGlyph() const { return onGlyph_.get(); }
  TBitmap* OffGlyph() const { return offGlyph_.get(); }
  void SetOnGlyph(TBitmap* value);
  void SetOffGlyph(TBitmap* value);
  TState State() const { return state_; }
  void SetState(TState value);

  // The glyph of the state a press tests (OnGlyph in sOn, OffGlyph in sOff).
  bool IsOverFace(int x, int y) const;

  TNotifyEvent OnOn;
  TNotifyEvent OnOff;

 protected:
  static void Publish(TPublisher& p);
  void PaintFace() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  void FireStateEvent();
  TButtonDrawMode DrawMode() const { return DrawModeOf({.down = state_ == sOn}); }
  TBitmap* GlyphOf(TButtonDrawMode mode) const;

  std::unique_ptr<TBitmap> onGlyph_ = std::make_unique<TBitmap>();
  std::unique_ptr<TBitmap> offGlyph_ = std::make_unique<TBitmap>();
  TState state_ = sOn;
  TColor drawnTransparent_ = 0;
};
