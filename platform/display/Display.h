// The display: the monitors, the modes the program has switched them to, the
// virtual screen that the window system composes, and the presenter that
// shows it.
//
// The virtual screen (the "desktop") is one 32-bit bitmap covering every
// attached monitor at its origin, each at the size of the mode the program
// sees for it. Switching a monitor's mode changes only that size: the
// hardware keeps its own mode, and the presenter shows the switched monitor's
// area full screen, scaled with its aspect kept, until the mode is restored.
//
// The presenter is chosen when the display starts: the headless one when the
// environment has LARKSPUR_HEADLESS (set, and not "0") or no DISPLAY, or when
// the X server cannot be reached; otherwise the X11 one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayTypes.h"
#include "platform/gfx/Gdi.h"

class THeadlessPresenter;

class TDisplay : private TInputSink {
 public:
  ~TDisplay() override;
  TDisplay(const TDisplay&) = delete;
  TDisplay& operator=(const TDisplay&) = delete;

  const char* PresenterName() const { return presenter_->Name(); }
  // The headless presenter when it is the one in use, else nullptr.
  THeadlessPresenter* Headless() const { return headless_; }

  // ---- devices and modes
  int DeviceCount() const { return int(devices_.size()); }
  const TMonitorDevice& Device(int index) const { return devices_.at(size_t(index)); }
  // The index of the device of that name (case ignored), -1 when none.
  int FindDevice(const std::string& name) const;
  // The mode the program sees: the switched one, else the hardware's.
  TDisplayMode CurrentMode(int device) const;
  bool Switched(int device) const { return switched_.at(size_t(device)); }
  // Makes the program see the device in mode (not checked against its
  // list; the caller has done that). A mode equal to the hardware's
  // restores it.
  void SwitchMode(int device, const TDisplayMode& mode);
  void RestoreMode(int device);

  // ---- the desktop
  // The area of an attached device in desktop coordinates (empty for a
  // detached one); a mirroring device shows the area of the first device.
  TRect DeviceRect(int device) const;
  TRect DesktopBounds() const { return desktop_; }
  // The attached devices that mirror no other, in device order: the
  // desktop's monitors. The first primary is their primary.
  std::vector<int> MonitorDevices() const;
  int PrimaryDevice() const;
  HBITMAP DesktopBitmap() const { return bitmap_; }
  uint8_t* DesktopPixels() const;
  int DesktopStride() const;
  // Called after the desktop changed its layout (a mode switch); the bitmap
  // is then new and must be composed again.
  void SetDesktopListener(std::function<void()> listener) { desktopListener_ = std::move(listener); }

  // ---- presenting
  // The view the program sees; the presenter may not show it yet (below).
  const TPresenterView& View() const { return view_; }
  // A switch into full screen is not shown at once: the presenter goes on
  // showing what it showed (the desktop with the program's windows on it)
  // until ShowHeldView, which the window system calls once a window that has
  // painted stands in the switched view. So the user never sees a screen of
  // bare desktop between a window that went and the one that comes (the
  // splash and the main window). Meanwhile nothing is presented.
  bool ViewHeld() const { return held_; }
  void ShowHeldView();
  void Present(const std::vector<TRect>& changed);
  void SetPointerShape(TPointerShape shape);
  TPointerShape PointerShape() const { return pointer_; }
  void SetTitle(const std::string& title) { presenter_->SetTitle(title); }
  void SetTopWindows(const std::vector<TTopWindow>& windows);
  // Writes the area the presenter shows (the view) as a PNG file.
  bool SaveScreenPng(const std::string& path) const;
  // Writes what the presenter's window really shows (scaled, with bars);
  // without a window of its own, the same as SaveScreenPng.
  bool SaveShownPng(const std::string& path) const;

  // ---- input: the presenter's input goes to the sink
  void SetInputSink(TInputSink* sink) { sink_ = sink; }
  TInputSink* InputSink() const { return sink_; }

  // The process's display, started on first use (UI thread).
  static TDisplay& Instance();
  // Tests: starts over with a headless presenter whose devices the spec
  // describes (MonitorDescription.h); the input sink and listener stay. Raises
  // EInvalidOperation for a bad spec.
  static void ResetHeadless(const std::string& monitorSpec);

 private:
  explicit TDisplay(std::unique_ptr<TPresenter> presenter);
  static std::unique_ptr<TPresenter> ChoosePresenter();
  void Layout();
  void UpdateView();

  // TInputSink: forwards to the sink.
  void PointerMoved(TPoint desktop) override;
  void PointerLeft() override;
  void PointerInWindow(uintptr_t window) override;
  void PointerButton(TPointerButton button, bool down, TPoint desktop) override;
  void PointerWheel(int delta, TPoint desktop) override;
  void KeyEvent(uint16_t virtualKey, bool down, const std::string& text) override;
  void InputFocusChanged(bool focused) override;
  void CloseRequested(uintptr_t window) override;

  std::unique_ptr<TPresenter> presenter_;
  THeadlessPresenter* headless_ = nullptr;
  std::vector<TMonitorDevice> devices_;
  std::vector<TDisplayMode> modes_;  // what the program sees, per device
  std::vector<bool> switched_;
  int lastSwitched_ = -1;
  TRect desktop_;
  HBITMAP bitmap_ = nullptr;
  TPresenterView view_;
  bool held_ = false;
  std::vector<TTopWindow> tops_;  // as the window system told them last
  TPointerShape pointer_ = TPointerShape::Arrow;
  TInputSink* sink_ = nullptr;
  std::function<void()> desktopListener_;
};

inline TDisplay& Display() { return TDisplay::Instance(); }
