// TepSwitch: a two-position slide switch in a pill-shaped window. It keeps
// an even width; R is half of it. Its frame and knob are shaded darker and
// lighter than its colours (skinctl/RoundControlFace.h). On is its down mode
// (skinctl/ButtonDrawMode.h): the knob up in OnBtnColor; otherwise the knob
// down in OffBtnColor, whether enabled or not.
#pragma once

#include <cstdint>

#include "platform/ui/Controls.h"
#include "skinctl/ButtonDrawMode.h"

class TepSwitch : public TCustomControl {
  LARKSPUR_CLASS(TepSwitch, TCustomControl)

 public:
  enum TState : uint8_t { sOff, sOn };

  explicit TepSwitch(TComponent* owner);

  TState State() const { return state_; }
  void SetState(TState value);
  TColor OnBtnColor() const { return onBtnColor_; }
  void SetOnBtnColor(TColor value);
  TColor OffBtnColor() const { return offBtnColor_; }
  void SetOffBtnColor(TColor value);
  int FrameWidth() const { return frameWidth_; }
  void SetFrameWidth(int value);
  // Whether a press there flips the switch.
  bool OnBody(int x, int y) const;

  TNotifyEvent OnOn;
  TNotifyEvent OnOff;

 protected:
  static void Publish(TPublisher& p);
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void WMSize(TMessage& m) override;
  void WMEraseBkgnd(TMessage& m) override;
  void CreateWnd() override;

 private:
  void Reshape();
  void Fire();

  TState state_ = sOff;
  TColor onBtnColor_ = clLime;
  TColor offBtnColor_ = clBtnFace;
  int frameWidth_ = 1;
  int r_ = 0;
  bool shaping_ = false;
};
