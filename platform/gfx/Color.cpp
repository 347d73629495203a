#include "platform/gfx/Color.h"

#include <atomic>
#include <iterator>

namespace {

// The classic desktop scheme the skins were designed against.
constexpr COLORREF kScheme[] = {
    RGB(212, 208, 200),  // scroll bar
    RGB(58, 110, 165),   // desktop
    RGB(10, 36, 106),    // active caption
    RGB(128, 128, 128),  // inactive caption
    RGB(212, 208, 200),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(212, 208, 200),  // active border
    RGB(212, 208, 200),  // inactive border
    RGB(128, 128, 128),  // application workspace
    RGB(10, 36, 106),    // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(212, 208, 200),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(212, 208, 200),  // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(64, 64, 64),     // 3-D dark shadow
    RGB(212, 208, 200),  // 3-D light
    RGB(0, 0, 0),        // tooltip text
    RGB(255, 255, 225),  // tooltip background
    RGB(0, 0, 0),        // (unused)
    RGB(0, 0, 128),      // hot-tracked item
    RGB(166, 202, 240),  // active caption gradient
    RGB(192, 192, 192),  // inactive caption gradient
};

// The scheme in use: the classic one until SetSchemeColors changes it.
// Drawing threads read it while the program's thread may change it.
struct LiveScheme {
  std::atomic<COLORREF> colours[std::size(kScheme)];
  std::atomic<unsigned> generation{1};
  LiveScheme() {
    for (std::size_t i = 0; i < std::size(kScheme); ++i) colours[i] = kScheme[i];
  }
};
LiveScheme& Live() {
  static LiveScheme scheme;
  return scheme;
}

}  // namespace

COLORREF GetSysColor(int index) {
  if (index < 0 || index >= int(std::size(kScheme))) return 0;
  return Live().colours[index].load(std::memory_order_relaxed);
}

bool SetSchemeColors(int count, const int* indexes, const COLORREF* colours) {
  if (count < 0 || (count > 0 && (indexes == nullptr || colours == nullptr))) return false;
  for (int i = 0; i < count; ++i)
    if (indexes[i] < 0 || indexes[i] >= int(std::size(kScheme))) return false;
  for (int i = 0; i < count; ++i) Live().colours[indexes[i]] = colours[i] & 0xFFFFFF;
  ++Live().generation;
  return true;
}

unsigned SchemeGeneration() { return Live().generation.load(std::memory_order_relaxed); }

COLORREF ColorToRGB(TColor color) {
  if (color < 0) return GetSysColor(color & 0xFF);
  return static_cast<COLORREF>(color);
}
