// TFlatSpeedButton: a flat, windowless button in colours a skin sets. It
// lights up under the mouse and never takes the focus.
//
// Buttons of one parent with the same non-zero GroupIndex form a group:
// a click puts the button down and lets the group's other button up; a down
// button comes up again by a click only when AllowAllUp is set. A button
// alone in its group with AllowAllUp is a switch that stays down.
#pragma once

#include "platform/ui/Controls.h"

class TFlatSpeedButton : public TGraphicControl {
  LARKSPUR_CLASS(TFlatSpeedButton, TGraphicControl)

 public:
  explicit TFlatSpeedButton(TComponent* owner);

  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int value);
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool value) { allowAllUp_ = value; }
  bool Down() const { return down_; }
  // No OnClick. Only a grouped button stays down, and one that may not come
  // up by itself (AllowAllUp off) stays down when asked to come up.
  void SetDown(bool value);

  // Color is the face; ColorFocused the face under the mouse; ColorDown the
  // face pressed or down; ColorBorder the frame, ColorHighLight the frame
  // under the mouse.
  TColor ColorFocused() const { return colorFocused_; }
  void SetColorFocused(TColor value) { SetColorOf(colorFocused_, value); }
  TColor ColorDown() const { return colorDown_; }
  void SetColorDown(TColor value) { SetColorOf(colorDown_, value); }
  TColor ColorBorder() const { return colorBorder_; }
  void SetColorBorder(TColor value) { SetColorOf(colorBorder_, value); }
  TColor ColorHighLight() const { return colorHighLight_; }
  void SetColorHighLight(TColor value) { SetColorOf(colorHighLight_, value); }

 protected:
  static void Publish(TPublisher& p);

  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void CMMouseEnter(TMessage& m) override;
  void CMMouseLeave(TMessage& m) override;
  void CMTextChanged(TMessage& m) override;
  void WMCancelMode(TMessage& m) override;

 private:
  void SetColorOf(TColor& field, TColor value);
  void SetLook(bool& field, bool value);
  // The group's other buttons come up.
  void ReleaseOthers();
  TColor FaceColor() const;

  int groupIndex_ = 0;
  bool allowAllUp_ = false;
  bool down_ = false;
  bool pressing_ = false;   // the left button went down on it and is held
  bool pressedLook_ = false;  // held, and the mouse is over it
  bool hot_ = false;        // the mouse is over it
  TColor colorFocused_ = clWhite;
  TColor colorDown_ = 0xC4D6DA;
  TColor colorBorder_ = 0x8396A0;
  TColor colorHighLight_ = clBlack;
};
