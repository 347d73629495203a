// The keyboard of the presenter's windows: key events as the window system's
// key codes with the text they type, through the X input method where one
// can be opened (UTF-8 text, composed characters), else through the keyboard
// map (Latin-1 text).
//
// A held key's auto-repeat reaches X as a release followed at once by a
// press of the same key; the release is dropped, so the key stays down until
// it is let go. Control characters (Enter, Tab, Delete, ...) come as key
// codes only, never as typed text.
#pragma once

#include <cstdint>
#include <string>

struct _XDisplay;
struct _XIM;
struct _XIC;
union _XEvent;

struct TKeyStroke {
  uint16_t VirtualKey = 0;  // 0 for keys the window system has no code for
  bool Down = false;
  std::string Text;  // UTF-8, empty for releases and keys that type nothing
};

class TX11Keyboard {
 public:
  explicit TX11Keyboard(_XDisplay* display) : dpy_(display) {}
  ~TX11Keyboard();
  TX11Keyboard(const TX11Keyboard&) = delete;
  TX11Keyboard& operator=(const TX11Keyboard&) = delete;

  // Opens the input method for the window's text; without one the keyboard
  // map is used.
  void OpenInputMethod(unsigned long window);
  // The window that got or lost the keyboard focus.
  void Focused(unsigned long window);
  void Unfocused();

  // Reads a KeyPress or KeyRelease event; false for a release that is part
  // of an auto-repeat.
  bool Read(_XEvent& event, TKeyStroke& stroke);

 private:
  bool IsAutoRepeatRelease(const _XEvent& event) const;
  std::string TypedText(_XEvent& event, unsigned long& keysym);

  _XDisplay* dpy_;
  _XIM* xim_ = nullptr;
  _XIC* xic_ = nullptr;
};
