// What a skinned button looks like at a moment, decided in one place. Each
// picture button and switch (TepBMPButton, the glyph-strip buttons,
// TepRegionSpeedButton, TepBMPSwitch, TepSwitch) tells DrawModeOf what it
// knows, and paints the face of the mode it gets back; when it has no face
// for that mode, FaceFor says which one stands in.
//
// A disabled button shows neither hover nor press, whatever it reports;
// each button also drops its hover when it is disabled, so enabled again it
// shows its normal face until the pointer moves over it.
#pragma once

#include <cstdint>

enum class TButtonDrawMode : uint8_t {
  Normal,    // enabled, the pointer elsewhere
  Hover,     // the pointer over the face
  Pressed,   // held by the left button with the pointer over the face
  Disabled,
  Down,      // stays down by itself: a switch that is on, a grouped button held down
};

// What a button knows at a moment. A switch knows only whether it is down.
struct TButtonStatus {
  bool enabled = true;
  bool hovered = false;  // the pointer is over the face
  // Held by the left button with the pointer over the face: a press that
  // slid off the face is not pressed (the button decides what "over" is).
  bool pressed = false;
  bool down = false;
};

// Disabled outranks everything; a button that is down stays down while it
// is pressed again; a press outranks the hover that goes with it.
constexpr TButtonDrawMode DrawModeOf(const TButtonStatus& s) {
  if (!s.enabled) return TButtonDrawMode::Disabled;
  if (s.down) return TButtonDrawMode::Down;
  if (s.pressed) return TButtonDrawMode::Pressed;
  if (s.hovered) return TButtonDrawMode::Hover;
  return TButtonDrawMode::Normal;
}

// The mode whose face stands in for a missing one: a press without its own
// face looks hovered, every other mode normal.
constexpr TButtonDrawMode FallbackOf(TButtonDrawMode mode) {
  return mode == TButtonDrawMode::Pressed ? TButtonDrawMode::Hover : TButtonDrawMode::Normal;
}

// The mode whose face a button shows: mode itself when hasFace(mode), else
// its fallbacks in turn, ending at Normal whether that has a face or not.
template <class HasFace>
constexpr TButtonDrawMode FaceFor(TButtonDrawMode mode, HasFace hasFace) {
  while (mode != TButtonDrawMode::Normal && !hasFace(mode)) mode = FallbackOf(mode);
  return mode;
}
