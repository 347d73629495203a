// X keysyms as the window system's key codes: what the program's key
// handlers see when a key is pressed on an X desktop.
#include "platform/display/X11Keys.h"

#include <gtest/gtest.h>

#define XK_MISCELLANY
#define XK_LATIN1
#define XK_XKB_KEYS
#include <X11/keysymdef.h>

namespace {

// One row of the table: an X keysym, the key code it must give, and a label printed beside any
// failure.
struct TKeyCase {
  // The keysym values come from X11/keysymdef.h, pulled in by the XK_ defines above; the last row
  // uses 0 for no keysym at all.
  unsigned long keysym;
  // 0 here means the keysym has no key code, as for F13, accented letters and shifted symbols.
  uint16_t key;
  const char* what;
};

// Case and side fold together: a and A both give 0x41, right Shift gives Shift's 0x10, and keypad
// Enter gives Enter's 0x0D.
TEST(X11KeysTest, EachKeyGivesItsKeyCode) {
  // Letters and digits give their upper-case character codes, so Z is 0x5A and 9 is 0x39; keypad
  // digits run 0x60 to 0x69 in order.
  const TKeyCase cases[] = {
      {XK_a, 0x41, "a as A"},
      {XK_A, 0x41, "A"},
      {XK_z, 0x5A, "z as Z"},
      {XK_Z, 0x5A, "Z"},
      {XK_0, 0x30, "0"},
      {XK_9, 0x39, "9"},
      {XK_F1, 0x70, "F1"},
      {XK_F12, 0x7B, "F12"},
      {XK_KP_0, 0x60, "keypad 0"},
      {XK_KP_9, 0x69, "keypad 9"},
      {XK_BackSpace, 0x08, "Backspace"},
      {XK_Tab, 0x09, "Tab"},
      {XK_ISO_Left_Tab, 0x09, "Shift+Tab is Tab"},
      {XK_Return, 0x0D, "Enter"},
      {XK_KP_Enter, 0x0D, "keypad Enter is Enter"},
      {XK_Shift_R, 0x10, "right Shift is Shift"},
      {XK_Control_L, 0x11, "Ctrl"},
      {XK_Meta_L, 0x12, "Meta is Alt"},
      {XK_Alt_R, 0x12, "right Alt is Alt"},
      {XK_Pause, 0x13, "Pause"},
      {XK_Caps_Lock, 0x14, "Caps Lock"},
      {XK_Escape, 0x1B, "Esc"},
      {XK_space, 0x20, "Space"},
      {XK_Prior, 0x21, "Page Up"},
      {XK_KP_Next, 0x22, "keypad Page Down"},
      {XK_KP_End, 0x23, "keypad End"},
      {XK_Home, 0x24, "Home"},
      {XK_KP_Left, 0x25, "keypad Left"},
      {XK_Up, 0x26, "Up"},
      {XK_Right, 0x27, "Right"},
      {XK_KP_Down, 0x28, "keypad Down"},
      {XK_Print, 0x2C, "Print"},
      {XK_KP_Insert, 0x2D, "keypad Insert"},
      {XK_Delete, 0x2E, "Delete"},
      {XK_Super_L, 0x5B, "left Windows key"},
      {XK_Super_R, 0x5C, "right Windows key"},
      {XK_Menu, 0x5D, "Menu"},
      {XK_KP_Multiply, 0x6A, "keypad *"},
      {XK_KP_Add, 0x6B, "keypad +"},
      {XK_KP_Subtract, 0x6D, "keypad -"},
      {XK_KP_Decimal, 0x6E, "keypad ."},
      {XK_KP_Divide, 0x6F, "keypad /"},
      {XK_Num_Lock, 0x90, "Num Lock"},
      {XK_Scroll_Lock, 0x91, "Scroll Lock"},
      {XK_semicolon, 0xBA, ";"},
      {XK_equal, 0xBB, "="},
      {XK_comma, 0xBC, ","},
      {XK_minus, 0xBD, "-"},
      {XK_period, 0xBE, "."},
      {XK_slash, 0xBF, "/"},
      {XK_grave, 0xC0, "`"},
      {XK_bracketleft, 0xDB, "["},
      {XK_backslash, 0xDC, "\\"},
      {XK_bracketright, 0xDD, "]"},
      {XK_apostrophe, 0xDE, "'"},
      // Keys the window system has no code for.
      {XK_F13, 0, "F13"},
      {XK_eacute, 0, "e acute"},
      {XK_exclam, 0, "! (read as the key's unshifted 1 instead)"},
      {0, 0, "no keysym"},
  };
  // EXPECT_EQ rather than ASSERT_EQ, so every row is checked even after one fails, and the label
  // names the key that failed.
  for (const TKeyCase& c : cases) EXPECT_EQ(VirtualKeyFromKeysym(c.keysym), c.key) << c.what;
}

}  // namespace
