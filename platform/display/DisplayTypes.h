// What the display layer knows about monitors, and the two interfaces that
// connect it to the rest: a presenter shows the virtual screen and reports
// the user's input, and an input sink (the window system) takes that input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/Geometry.h"

struct TDisplayMode {
  int Width = 0;
  int Height = 0;
  int BitsPerPel = 32;
  int Frequency = 60;
  friend bool operator==(const TDisplayMode&, const TDisplayMode&) = default;
};

// One display device (an output of the graphics card) as the system reports
// it: the mode it really runs in and the modes it lists.
struct TMonitorDevice {
  std::string Name;         // what modes are queried and switched by
  std::string Description;  // shown to the user
  TPoint Origin;            // top-left corner on the desktop
  TDisplayMode Current;     // the mode the hardware runs in
  std::vector<TDisplayMode> Modes;
  bool Attached = true;     // part of the desktop
  bool Primary = false;
  bool Mirroring = false;   // shows another device's picture
};

// The pointer shapes a presenter can show.
enum class TPointerShape { Arrow, Wait, Hand, IBeam, Cross, SizeAll, Drag, NoDrop, Hidden };

// Mouse buttons as presenters report them.
enum class TPointerButton { Left, Right, Middle };

// Where the presenters deliver input: desktop coordinates, key codes of the
// window system (virtual keys) and typed text in UTF-8.
class TInputSink {
 public:
  virtual ~TInputSink() = default;
  virtual void PointerMoved(TPoint desktop) = 0;
  // The pointer went off the presenter's window.
  virtual void PointerLeft() = 0;
  // The pointer events that follow come through the presenter's window of
  // that top-level window (TTopWindow::Id): only it can be hit. 0: the
  // window system's own stacking decides.
  virtual void PointerInWindow(uintptr_t window) = 0;
  virtual void PointerButton(TPointerButton button, bool down, TPoint desktop) = 0;
  // delta: 120 per notch, positive away from the user.
  virtual void PointerWheel(int delta, TPoint desktop) = 0;
  // text: what the key types (empty for keys that type nothing).
  virtual void KeyEvent(uint16_t virtualKey, bool down, const std::string& text) = 0;
  // The presenter's window gained or lost the keyboard.
  virtual void InputFocusChanged(bool focused) = 0;
  // The user asked to close a window (the close box of the window manager):
  // window is the top-level window's id (TTopWindow::Id), 0 for the
  // program's one full-screen window.
  virtual void CloseRequested(uintptr_t window) = 0;
};

// The part of the desktop a presenter shows: one monitor's area, full screen
// on that monitor or in a window.
struct TPresenterView {
  TRect Area;            // desktop coordinates
  int Monitor = 0;       // index of the device it belongs to
  bool FullScreen = false;
};

// A visible top-level window of the window system, for a presenter that
// shows each one on its own (desktop windows).
struct TTopWindow {
  uintptr_t Id = 0;       // the window system's handle
  TRect Area;             // what the presenter shows of it: desktop coordinates
  std::string Caption;
  bool Decorated = false;  // has a caption: the window manager frames it
  uintptr_t Owner = 0;     // the window it belongs to (a box over its dialog), 0 for none
  // A window with a region shows only these rectangles of its area (area
  // coordinates; none at all for an empty region); without one, all of it.
  bool Shaped = false;
  std::vector<TRect> Shape = {};
  friend bool operator==(const TTopWindow&, const TTopWindow&) = default;
};

class TPresenter {
 public:
  virtual ~TPresenter() = default;
  virtual const char* Name() const = 0;
  // The devices, read once when the display starts.
  virtual std::vector<TMonitorDevice> Devices() = 0;
  // Begins showing: input goes to sink from now on.
  virtual void Start(TInputSink* sink) = 0;
  // Where the desktop's pixels are (32-bit rows, top-down) and what they
  // cover; set before anything is shown and again whenever the desktop is
  // made anew. The presenter reads them again when its window needs it.
  virtual void SetSource(const uint8_t* pixels, int stride, const TRect& desktopBounds) = 0;
  virtual void SetView(const TPresenterView& view) = 0;
  // Shows what changed: rectangles in desktop coordinates.
  virtual void Present(const std::vector<TRect>& changed) = 0;
  virtual void SetPointerShape(TPointerShape shape) = 0;
  virtual void SetTitle(const std::string& title) = 0;
  // The visible top-level windows, bottom first, whenever they change.
  // Presenters that show the virtual screen as a whole ignore them.
  virtual void SetTopWindows(const std::vector<TTopWindow>&) {}
  // Reads back what the presenter's window shows now, as a PNG file; false
  // when it shows nothing it could read back.
  virtual bool SaveShownPng(const std::string& path) = 0;
};
