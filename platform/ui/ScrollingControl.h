// A custom control that scrolls rows with the embedded vertical scroll bar
// and the wheel (memo, list box): the bar gets the left button first when
// it is shown, and a wheel turn the control's handlers left alone scrolls.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/ScrollBar.h"

class TScrollingControl : public TCustomControl {
  LARKSPUR_CLASS(TScrollingControl, TCustomControl)

 public:
  using TCustomControl::TCustomControl;

 protected:
  // Publishes the standard boxes' look (StandardProperties.h).
  static void Publish(TPublisher& p);

  virtual bool ScrollBarShown() const = 0;
  // Moves the view by rows (negative: up).
  virtual void ScrollBy(int rows) = 0;

  // The bar's share of the mouse: true when it took the event.
  bool BarMouseDown(TMouseButton button, TPoint p);
  bool BarMouseMove(TPoint p);
  bool BarMouseUp(TMouseButton button);

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  bool DoMouseWheel(TShiftState shift, int delta, TPoint pos) override;

  TVertScrollBar scrollBar_;

 private:
  TWheelRows wheel_;
};
