// TPaintBox: an area the program draws on itself, in OnPaint, on Canvas.
#pragma once

#include "platform/ui/Controls.h"

class TPaintBox : public TGraphicControl {
  LARKSPUR_CLASS(TPaintBox, TGraphicControl)

 public:
  explicit TPaintBox(TComponent* owner);

  TNotifyEvent OnPaint;

 protected:
  static void Publish(TPublisher& p);
  void Paint() override;
};
