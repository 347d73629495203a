/*
 * Keeps three flags (left button held, mouse inside, space held) that together decide whether the
 * control is drawn pressed, repainting only when that outcome changes. Mouse and key handlers
 * update the flags and then pass the message to the base class. Releasing a space that this
 * control saw pressed clicks it, and losing focus or cancel mode clears the flags so nothing
 * clicks later.
 */
#include "platform/ui/ButtonControl.h"

#include "platform/ui/ControlPublishing.h"

TButtonControl::TButtonControl(TComponent* owner) : TCustomControl(owner) {
  SetTabStop(true);
  SetControlStyle(csCaptureMouse | csClickEvents | csSetCaption | csOpaque | csDoubleClicks);
}

void TButtonControl::Publish(TPublisher& p) {
  p.String("Caption", &TButtonControl::Caption, &TButtonControl::SetCaption);
  PublishLook(p);
  PublishPlacement(p);
  PublishMouseEvents(p);
}

// Only a change in Pressed() repaints, so moving while held over the control redraws nothing,
// while leaving it does.
void TButtonControl::SetPressedState(bool mouseHeld, bool mouseInside, bool spaceHeld) {
  const bool wasPressed = Pressed();
  mouseHeld_ = mouseHeld;
  mouseInside_ = mouseInside;
  spaceHeld_ = spaceHeld;
  if (Pressed() != wasPressed) Invalidate();
}

void TButtonControl::DrawFocus(const TRect& r) {
  if (!Focused()) return;
  Canvas()->Brush()->SetColor(Color());
  Canvas()->DrawFocusRect(r);
}

void TButtonControl::KeyDown(WORD& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  if (key != VK_SPACE) return;
  SetPressedState(mouseHeld_, mouseInside_, true);
  key = 0;  // the space types nothing
}

void TButtonControl::KeyUp(WORD& key, TShiftState shift) {
  TCustomControl::KeyUp(key, shift);
  // A space whose press this control never saw, or whose hold was cleared by focus loss, does not
  // click.
  if (key != VK_SPACE || !spaceHeld_) return;
  SetPressedState(mouseHeld_, mouseInside_, false);
  key = 0;
  Click();
}

void TButtonControl::WMLButtonDown(TMessage& m) {
  SetPressedState(true, true, spaceHeld_);
  TCustomControl::WMLButtonDown(m);
}

void TButtonControl::WMLButtonUp(TMessage& m) {
  // Drawn up again before the click runs: a click may open a modal form.
  SetPressedState(false, false, spaceHeld_);
  TCustomControl::WMLButtonUp(m);
}

void TButtonControl::WMMouseMove(TMessage& m) {
  // Position matters only while the left button is held: dragging out draws the button up, and
  // back in draws it pressed again.
  if (mouseHeld_) SetPressedState(true, PtInRect(ClientRect(), PointFromLParam(m.LParam)), spaceHeld_);
  TCustomControl::WMMouseMove(m);
}

// Every flag is dropped, so the control is drawn up and a later space release cannot click it.
void TButtonControl::WMCancelMode(TMessage& m) {
  SetPressedState(false, false, false);
  TCustomControl::WMCancelMode(m);
}

void TButtonControl::WMKillFocus(TMessage& m) {
  // A space released elsewhere must not click this control later.
  SetPressedState(mouseHeld_, mouseInside_, false);
  Invalidate();
  TCustomControl::WMKillFocus(m);
}

void TButtonControl::WMSetFocus(TMessage& m) {
  Invalidate();
  TCustomControl::WMSetFocus(m);
}

void TButtonControl::CMTextChanged(TMessage& m) {
  Invalidate();
  TCustomControl::CMTextChanged(m);
}
