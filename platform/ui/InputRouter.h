// Inside the window system: what turns the presenter's input into window
// messages. Mouse events go to the window under the pointer (or the one
// that has the mouse captured), through its hit test, with the top-level
// window activated by a click; keys go to the window with the focus.
#pragma once

#include "platform/display/DisplayTypes.h"
#include "platform/ui/Window.h"

namespace winsys {

class TInputRouter : public TInputSink {
 public:
  void PointerMoved(TPoint desktop) override;
  void PointerLeft() override;
  void PointerInWindow(uintptr_t window) override;
  void PointerButton(TPointerButton button, bool down, TPoint desktop) override;
  void PointerWheel(int delta, TPoint desktop) override;
  void KeyEvent(uint16_t virtualKey, bool down, const std::string& text) override;
  void InputFocusChanged(bool focused) override;
  void CloseRequested(uintptr_t window) override;
};

TInputRouter& InputRouter();

// The deepest visible, enabled window at a desktop point, with its hit-test
// code, within the top-level window the pointer came through if any; 0 when there is none or its top-level window is disabled (in
// *blocked the window that was hit then).
HWND HitWindow(TPoint desktop, LRESULT* hitTest, HWND* blocked = nullptr);

}  // namespace winsys
