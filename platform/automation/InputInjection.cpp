/*
 * Feeds synthetic pointer, keyboard and focus events to the window system's input router. Each
 * primitive first calls EnsureStarted. Click, double click, drag, key press and text are built
 * from the primitives, in the order a real device sends them.
 */
#include "platform/automation/InputInjection.h"

#include "platform/ui/InputRouter.h"
#include "platform/ui/WindowSystem.h"

using namespace winsys;

void InjectMouseMove(TPoint p) {
  EnsureStarted();
  InputRouter().PointerMoved(p);
}

void InjectMouseLeave() {
  EnsureStarted();
  InputRouter().PointerLeft();
}

void InjectMouseButton(TPointerButton button, bool down, TPoint p) {
  EnsureStarted();
  InputRouter().PointerButton(button, down, p);
}

// The move comes first, so the router sees the pointer at the point before the press.
void InjectClick(TPoint p, TPointerButton button) {
  InjectMouseMove(p);
  InjectMouseButton(button, true, p);
  InjectMouseButton(button, false, p);
}

void InjectDoubleClick(TPoint p) {
  InjectClick(p);
  InjectClick(p);
}

void InjectDrag(TPoint from, TPoint to, int steps) {
  InjectMouseMove(from);
  InjectMouseButton(TPointerButton::Left, true, from);
  // At least one step, which keeps the division below from ever dividing by zero.
  if (steps < 1) steps = 1;
  for (int i = 1; i <= steps; ++i) {
    // Integer interpolation. From (0,0) to (10,5) in 4 steps it gives (2,1), (5,2), (7,3), (10,5),
    // and the last step always lands on `to`.
    InjectMouseMove({from.X + (to.X - from.X) * i / steps, from.Y + (to.Y - from.Y) * i / steps});
  }
  InjectMouseButton(TPointerButton::Left, false, to);
}

void InjectWheel(int delta, TPoint p) {
  EnsureStarted();
  InputRouter().PointerWheel(delta, p);
}

void InjectKey(WORD vk, bool down, const std::string& text) {
  EnsureStarted();
  InputRouter().KeyEvent(vk, down, text);
}

void InjectKeyPress(WORD vk, const std::string& text) {
  InjectKey(vk, true, text);
  InjectKey(vk, false);
}

void InjectText(const std::string& utf8) {
  size_t i = 0;
  while (i < utf8.size()) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    // The byte count is taken from the UTF-8 lead byte. ASCII bytes and stray continuation bytes
    // count as 1.
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A sequence cut short at the end of the string is sent with the bytes that remain.
    if (i + length > utf8.size()) length = utf8.size() - i;
    const std::string ch = utf8.substr(i, length);
    WORD vk = 0;
    if (length == 1) {
      const char c = ch[0];
      // Lowercase letters map to the uppercase key code. Characters other than letters, digits and
      // space are sent with key code 0 and only their text.
      if (c >= 'a' && c <= 'z') vk = WORD(c - 'a' + 'A');
      else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) vk = WORD(c);
      else if (c == ' ') vk = VK_SPACE;
    }
    InjectKeyPress(vk, ch);
    i += length;
  }
}

void InjectInputFocus(bool focused) {
  EnsureStarted();
  InputRouter().InputFocusChanged(focused);
}

TPoint ClientPointOnDesktop(HWND hwnd, TPoint client) {
  ClientToScreen(hwnd, &client);
  return client;
}
