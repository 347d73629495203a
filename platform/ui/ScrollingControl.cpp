/*
 * Routes mouse and wheel input for a row-scrolling control: the embedded bar gets the left button
 * first, and the control's own handling runs only when the bar did not take the event. Each Mouse
 * override calls the matching Bar* helper and falls back to TCustomControl when it returns false.
 * Derived controls can call the protected Bar* helpers from their own overrides.
 */
#include "platform/ui/ScrollingControl.h"

#include "platform/ui/StandardProperties.h"

void TScrollingControl::Publish(TPublisher& p) { PublishStandardLook(p); }

bool TScrollingControl::BarMouseDown(TMouseButton button, TPoint p) {
  // A non-left button, a hidden bar or a press off the bar leaves the event to the control; a
  // press the bar takes always repaints.
  if (button != mbLeft || !ScrollBarShown() || !scrollBar_.MouseDown(p)) return false;
  Invalidate();
  return true;
}

bool TScrollingControl::BarMouseMove(TPoint p) {
  // While the bar tracks a press it takes every move, even outside the bar, but only a changed
  // look repaints.
  if (!scrollBar_.Tracking()) return false;
  if (scrollBar_.MouseMove(p)) Invalidate();
  return true;
}

bool TScrollingControl::BarMouseUp(TMouseButton button) {
  if (button != mbLeft || !scrollBar_.MouseUp()) return false;
  Invalidate();
  return true;
}

void TScrollingControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (!BarMouseDown(button, {x, y})) TCustomControl::MouseDown(button, shift, x, y);
}

void TScrollingControl::MouseMove(TShiftState shift, int x, int y) {
  if (!BarMouseMove({x, y})) TCustomControl::MouseMove(shift, x, y);
}

void TScrollingControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (!BarMouseUp(button)) TCustomControl::MouseUp(button, shift, x, y);
}

bool TScrollingControl::DoMouseWheel(TShiftState shift, int delta, TPoint pos) {
  // OnMouseWheel handlers get the first say; otherwise the turn becomes whole rows for ScrollBy
  // and always counts as handled.
  if (TCustomControl::DoMouseWheel(shift, delta, pos)) return true;
  ScrollBy(wheel_.Rows(delta));
  return true;
}
