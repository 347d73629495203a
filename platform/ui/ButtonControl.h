// TButtonControl: what push buttons and check boxes share. The control
// takes the focus and shows it with a dotted rectangle; a held left button
// or space bar shows it pressed, and letting go over it clicks it.
#pragma once

#include "platform/ui/Controls.h"

class TButtonControl : public TCustomControl {
  LARKSPUR_CLASS(TButtonControl, TCustomControl)

 public:
  explicit TButtonControl(TComponent* owner);

 protected:
  // Caption, TabStop, TabOrder, the look, placement and mouse events.
  static void Publish(TPublisher& p);

  // Drawn pressed: the mouse holds it and is over it, or space is held.
  bool Pressed() const { return (mouseHeld_ && mouseInside_) || spaceHeld_; }
  // The dotted focus rectangle around r, when the control has the focus.
  void DrawFocus(const TRect& r);

  void KeyDown(WORD& key, TShiftState shift) override;
  void KeyUp(WORD& key, TShiftState shift) override;
  void WMLButtonDown(TMessage& m) override;
  void WMLButtonUp(TMessage& m) override;
  void WMMouseMove(TMessage& m) override;
  void WMCancelMode(TMessage& m) override;
  void WMKillFocus(TMessage& m) override;
  void WMSetFocus(TMessage& m) override;
  void CMTextChanged(TMessage& m) override;

 private:
  void SetPressedState(bool mouseHeld, bool mouseInside, bool spaceHeld);

  bool mouseHeld_ = false;
  bool mouseInside_ = false;
  bool spaceHeld_ = false;
};
