/*
 * Maps X keysyms to key codes. It first checks runs of consecutive keysyms, where the code is the
 * run's first code plus the offset into the run. It then searches a table of single keysyms; a
 * keysym in neither gives 0.
 */
#include "platform/display/X11Keys.h"

#include <algorithm>
#include <iterator>

#define XK_MISCELLANY
#define XK_LATIN1
#define XK_XKB_KEYS
#include <X11/keysymdef.h>

namespace {

// A run of keysyms that map one to one onto a run of key codes.
struct TKeyRange {
  unsigned long First, Last;
  uint16_t FirstKey;
};

// Both letter runs start at 'A', so XK_c and XK_C both give 'C'; XK_F5 gives 0x70 + 4 = 0x74, and
// XK_KP_3 gives 0x63.
constexpr TKeyRange kKeyRanges[] = {
    {XK_a, XK_z, 'A'},
    {XK_A, XK_Z, 'A'},
    {XK_0, XK_9, '0'},
    {XK_F1, XK_F12, 0x70},
    {XK_KP_0, XK_KP_9, 0x60},
};

struct TKeyOfSym {
  unsigned long Keysym;
  uint16_t Key;
};

// Several keysyms share a code: the two Shift keys, the two Control keys, Alt and Meta on both
// sides, both tabs, both Enter keys, and each keypad cursor key with its cursor key. Only the
// Super keys keep left and right apart.
constexpr TKeyOfSym kSingleKeys[] = {
    {XK_BackSpace, 0x08},   {XK_Tab, 0x09},          {XK_ISO_Left_Tab, 0x09}, {XK_Return, 0x0D},
    {XK_KP_Enter, 0x0D},    {XK_Shift_L, 0x10},      {XK_Shift_R, 0x10},      {XK_Control_L, 0x11},
    {XK_Control_R, 0x11},   {XK_Alt_L, 0x12},        {XK_Alt_R, 0x12},        {XK_Meta_L, 0x12},
    {XK_Meta_R, 0x12},      {XK_Pause, 0x13},        {XK_Caps_Lock, 0x14},    {XK_Escape, 0x1B},
    {XK_space, 0x20},       {XK_Prior, 0x21},        {XK_KP_Prior, 0x21},     {XK_Next, 0x22},
    {XK_KP_Next, 0x22},     {XK_End, 0x23},          {XK_KP_End, 0x23},       {XK_Home, 0x24},
    {XK_KP_Home, 0x24},     {XK_Left, 0x25},         {XK_KP_Left, 0x25},      {XK_Up, 0x26},
    {XK_KP_Up, 0x26},       {XK_Right, 0x27},        {XK_KP_Right, 0x27},     {XK_Down, 0x28},
    {XK_KP_Down, 0x28},     {XK_Print, 0x2C},        {XK_Insert, 0x2D},       {XK_KP_Insert, 0x2D},
    {XK_Delete, 0x2E},      {XK_KP_Delete, 0x2E},    {XK_Super_L, 0x5B},      {XK_Super_R, 0x5C},
    {XK_Menu, 0x5D},        {XK_KP_Multiply, 0x6A},  {XK_KP_Add, 0x6B},       {XK_KP_Subtract, 0x6D},
    {XK_KP_Decimal, 0x6E},  {XK_KP_Divide, 0x6F},    {XK_Num_Lock, 0x90},     {XK_Scroll_Lock, 0x91},
    {XK_semicolon, 0xBA},   {XK_equal, 0xBB},        {XK_comma, 0xBC},        {XK_minus, 0xBD},
    {XK_period, 0xBE},      {XK_slash, 0xBF},        {XK_grave, 0xC0},        {XK_bracketleft, 0xDB},
    {XK_backslash, 0xDC},   {XK_bracketright, 0xDD}, {XK_apostrophe, 0xDE},
};

}  // namespace

uint16_t VirtualKeyFromKeysym(unsigned long keysym) {
  for (const TKeyRange& range : kKeyRanges) {
    // The ranges are searched first; the single table is searched only when no range holds the
    // keysym.
    if (keysym >= range.First && keysym <= range.Last) return uint16_t(range.FirstKey + (keysym - range.First));
  }
  const auto single = std::find_if(std::begin(kSingleKeys), std::end(kSingleKeys),
                                   [keysym](const TKeyOfSym& entry) { return entry.Keysym == keysym; });
  return single != std::end(kSingleKeys) ? single->Key : 0;
}
