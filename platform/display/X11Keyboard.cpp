/*
 * Turns X key events into key strokes. The release half of an auto-repeat is dropped by peeking at
 * the next queued event. Text comes from Xutf8LookupString through the input context, or from
 * XLookupString converted from Latin-1, and control characters are cleared from it. The key code
 * comes from the keysym, falling back to the key's unshifted keysym. Without an input context from
 * OpenInputMethod, the focus calls do nothing.
 */
#include "platform/display/X11Keyboard.h"

#include <algorithm>

#include "platform/display/X11Keys.h"

// Xlib last: its macros (None, Bool, Status, ...) would clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Room for what one key stroke types.
constexpr int kTypedTextBytes = 64;

// Each byte above 0x7F becomes two bytes: 0xE9 gives 0xC3 (0xC0 | 0xE9 >> 6) and then 0xA9 (0x80 |
// 0xE9 & 0x3F).
std::string Utf8FromLatin1(const char* text, int length) {
  std::string out;
  for (int i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += char(c);
    } else {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool IsControlText(const std::string& text) {
  return (!text.empty() && static_cast<unsigned char>(text[0]) < 0x20) || text == "\x7f";
}

}  // namespace

TX11Keyboard::~TX11Keyboard() {
  // The context belongs to the method, so it is destroyed first.
  if (xic_ != nullptr) XDestroyIC(xic_);
  if (xim_ != nullptr) XCloseIM(xim_);
}

void TX11Keyboard::OpenInputMethod(unsigned long window) {
  xim_ = XOpenIM(dpy_, nullptr, nullptr, nullptr);
  if (xim_ == nullptr) return;
  xic_ = XCreateIC(xim_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, window,
                   XNFocusWindow, window, nullptr);
}

void TX11Keyboard::Focused(unsigned long window) {
  if (xic_ == nullptr) return;
  XSetICValues(xic_, XNFocusWindow, window, nullptr);
  XSetICFocus(xic_);
}

void TX11Keyboard::Unfocused() {
  if (xic_ != nullptr) XUnsetICFocus(xic_);
}

bool TX11Keyboard::Read(XEvent& event, TKeyStroke& stroke) {
  stroke.Down = event.type == KeyPress;
  if (!stroke.Down && IsAutoRepeatRelease(event)) return false;
  KeySym keysym = 0;
  stroke.Text = TypedText(event, keysym);
  if (IsControlText(stroke.Text)) stroke.Text.clear();
  stroke.VirtualKey = VirtualKeyFromKeysym(keysym);
  // A shifted keysym may have no code, as '!' on a layout where Shift+1 types it; the keysym at
  // index 0 of that key, '1', gives 0x31.
  if (stroke.VirtualKey == 0) stroke.VirtualKey = VirtualKeyFromKeysym(XLookupKeysym(&event.xkey, 0));
  return true;
}

bool TX11Keyboard::IsAutoRepeatRelease(const XEvent& event) const {
  // QueuedAfterReading also reads what the connection already holds, so the press that follows a
  // repeat release is seen even before it reaches the queue.
  if (XEventsQueued(dpy_, QueuedAfterReading) == 0) return false;
  XEvent next;
  XPeekEvent(dpy_, &next);
  return next.type == KeyPress && next.xkey.time == event.xkey.time && next.xkey.keycode == event.xkey.keycode;
}

// What the key types, empty for a release; the keysym it was read as.
std::string TX11Keyboard::TypedText(XEvent& event, unsigned long& keysym) {
  char buffer[kTypedTextBytes];
  KeySym read = 0;
  std::string text;
  if (event.type == KeyPress && xic_ != nullptr) {
    Status status = 0;
    const int n = Xutf8LookupString(xic_, &event.xkey, buffer, sizeof buffer, &read, &status);
    if (status == XLookupChars || status == XLookupBoth) text.assign(buffer, size_t(std::max(n, 0)));
    // When the input method gives no keysym, as with XLookupChars, the key's unshifted keysym is
    // used.
    if (status != XLookupKeySym && status != XLookupBoth) read = XLookupKeysym(&event.xkey, 0);
  } else {
    const int n = XLookupString(&event.xkey, buffer, sizeof buffer, &read, nullptr);
    if (event.type == KeyPress) text = Utf8FromLatin1(buffer, n);
  }
  keysym = read;
  return text;
}
