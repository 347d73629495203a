/*
 * Builds the process's display around a presenter chosen from the environment and keeps each
 * device's mode and switch flag. It lays the monitors out into one desktop bitmap whose pixels the
 * presenter reads. A mode switch runs Layout and then UpdateView, which may hold the new view back
 * until ShowHeldView. Presenter input returns through the private TInputSink methods to the window
 * system's sink.
 */
#include "platform/display/Display.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/display/HeadlessPresenter.h"
#include "platform/display/MonitorDescription.h"
#include "platform/display/X11Presenter.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/GdiObjects.h"
#include "platform/gfx/Png.h"

namespace {

std::unique_ptr<TDisplay>& TheDisplay() {
  // The pointer is never deleted, so no static destructor tears the display down at exit;
  // ResetHeadless replaces what it holds.
  static std::unique_ptr<TDisplay>* display = new std::unique_ptr<TDisplay>;
  return *display;
}

bool WantsHeadless() {
  const char* headless = std::getenv("LARKSPUR_HEADLESS");
  // Any non-empty value but "0" forces headless: "1" does, "0" and "" do not, and then an unset or
  // empty DISPLAY decides.
  if (headless != nullptr && *headless != '\0' && std::strcmp(headless, "0") != 0) return true;
  const char* display = std::getenv("DISPLAY");
  return display == nullptr || *display == '\0';
}

std::unique_ptr<TPresenter> HeadlessFromEnvironment() {
  std::vector<TMonitorDevice> devices = DefaultHeadlessDevices();
  if (const char* spec = std::getenv("LARKSPUR_MONITORS"); spec != nullptr && *spec != '\0') {
    std::vector<TMonitorDevice> described;
    std::string error;
    if (ParseMonitorDescription(spec, described, error)) {
      devices = std::move(described);
    } else {
      std::fprintf(stderr, "LARKSPUR_MONITORS: %s; using one 1024x768 monitor\n", error.c_str());
    }
  }
  return std::make_unique<THeadlessPresenter>(std::move(devices));
}

}  // namespace

TDisplay& TDisplay::Instance() {
  std::unique_ptr<TDisplay>& display = TheDisplay();
  if (!display) display.reset(new TDisplay(ChoosePresenter()));
  return *display;
}

std::unique_ptr<TPresenter> TDisplay::ChoosePresenter() {
  if (!WantsHeadless()) {
    std::string error;
    // A failed X11 connection is only reported; the headless presenter is then used as if it had
    // been asked for.
    if (std::unique_ptr<TPresenter> x11 = CreateX11Presenter(error)) return x11;
    std::fprintf(stderr, "No X11 display (%s): running without a screen\n", error.c_str());
  }
  return HeadlessFromEnvironment();
}

void TDisplay::ResetHeadless(const std::string& monitorSpec) {
  std::vector<TMonitorDevice> devices;
  std::string error;
  // The spec is parsed before the old display is touched, so a bad spec raises and leaves the
  // current display in place.
  if (!ParseMonitorDescription(monitorSpec, devices, error)) throw EInvalidOperation(error);
  std::unique_ptr<TDisplay>& display = TheDisplay();
  TInputSink* sink = display ? display->sink_ : nullptr;
  std::function<void()> listener = display ? display->desktopListener_ : nullptr;
  display.reset(new TDisplay(std::make_unique<THeadlessPresenter>(std::move(devices))));
  display->sink_ = sink;
  display->desktopListener_ = std::move(listener);
  if (display->desktopListener_) display->desktopListener_();
}

TDisplay::TDisplay(std::unique_ptr<TPresenter> presenter) : presenter_(std::move(presenter)) {
  headless_ = dynamic_cast<THeadlessPresenter*>(presenter_.get());
  // The devices are completed before modes_ copies their current modes. Layout makes the bitmap
  // and gives it to the presenter as its source before the presenter starts.
  devices_ = presenter_->Devices();
  CompleteDevices(devices_);
  for (const TMonitorDevice& d : devices_) modes_.push_back(d.Current);
  switched_.assign(devices_.size(), false);
  Layout();
  presenter_->Start(this);
  UpdateView();
}

TDisplay::~TDisplay() {
  // The presenter goes before the bitmap, since it was given the bitmap's pixels.
  presenter_.reset();
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
}

int TDisplay::FindDevice(const std::string& name) const {
  for (size_t i = 0; i < devices_.size(); ++i) {
    if (SameText(devices_[i].Name, name)) return int(i);
  }
  return -1;
}

TDisplayMode TDisplay::CurrentMode(int device) const { return modes_.at(size_t(device)); }

void TDisplay::SwitchMode(int device, const TDisplayMode& mode) {
  const TMonitorDevice& d = devices_.at(size_t(device));
  modes_[size_t(device)] = mode;
  // Only width and height count: with the hardware at 1920x1080, an 800x600 mode marks the device
  // switched and 1920x1080 clears the flag.
  switched_[size_t(device)] = !(mode.Width == d.Current.Width && mode.Height == d.Current.Height);
  // Restoring another device leaves lastSwitched_ alone, so UpdateView keeps showing this one.
  if (switched_[size_t(device)]) lastSwitched_ = device;
  Layout();
  UpdateView();
  if (desktopListener_) desktopListener_();
}

void TDisplay::RestoreMode(int device) { SwitchMode(device, devices_.at(size_t(device)).Current); }

TRect TDisplay::DeviceRect(int device) const {
  const TMonitorDevice& d = devices_.at(size_t(device));
  if (!d.Attached) return {};
  if (d.Mirroring) {
    // MonitorDevices leaves out mirroring devices, so this recursion ends after one step.
    std::vector<int> monitors = MonitorDevices();
    return monitors.empty() ? TRect{} : DeviceRect(monitors.front());
  }
  const TDisplayMode& m = modes_.at(size_t(device));
  return Bounds(d.Origin.X, d.Origin.Y, m.Width, m.Height);
}

std::vector<int> TDisplay::MonitorDevices() const {
  std::vector<int> result;
  for (size_t i = 0; i < devices_.size(); ++i) {
    if (devices_[i].Attached && !devices_[i].Mirroring) result.push_back(int(i));
  }
  return result;
}

int TDisplay::PrimaryDevice() const {
  for (int i : MonitorDevices()) {
    if (devices_[size_t(i)].Primary) return i;
  }
  std::vector<int> monitors = MonitorDevices();
  return monitors.empty() ? -1 : monitors.front();
}

void TDisplay::Layout() {
  TRect bounds;
  bool any = false;
  for (int i : MonitorDevices()) {
    const TRect r = DeviceRect(i);
    if (!any) {
      bounds = r;
      any = true;
    } else {
      // The union of the monitors: one at 0,0 sized 1920x1080 and one at 1920,0 sized 1280x1024
      // give a desktop from 0,0 to 3200,1080.
      bounds = {std::min(bounds.Left, r.Left), std::min(bounds.Top, r.Top),
                std::max(bounds.Right, r.Right), std::max(bounds.Bottom, r.Bottom)};
    }
  }
  if (!any) bounds = {0, 0, 640, 480};  // no monitor at all: a screen nobody sees
  // Unchanged bounds keep the existing bitmap and its pixels.
  if (bitmap_ != nullptr && bounds == desktop_) return;
  auto bitmap = gdi::NewBitmap(bounds.Width(), bounds.Height(), 32);
  if (!bitmap) throw EInvalidOperation("The virtual screen cannot be made");
  HBITMAP old = bitmap_;
  desktop_ = bounds;
  bitmap_ = gdi::Adopt(std::move(bitmap));
  // The presenter is given the new pixels before the old bitmap is deleted, so its source is never
  // a freed bitmap.
  presenter_->SetSource(DesktopPixels(), DesktopStride(), desktop_);
  if (old != nullptr) DeleteObject(old);
}

void TDisplay::UpdateView() {
  int device = lastSwitched_;
  // The last switched device is shown while it is still switched; otherwise the primary monitor,
  // or the whole desktop when there is none.
  if (device < 0 || !switched_[size_t(device)]) device = PrimaryDevice();
  TPresenterView view;
  if (device >= 0) {
    view.Area = DeviceRect(device);
    view.Monitor = device;
    view.FullScreen = switched_[size_t(device)];
  } else {
    view.Area = desktop_;
  }
  // A view is held when it goes full screen from a windowed one, and it stays held across further
  // full-screen views; a non-full-screen view while held is shown at once.
  const bool enteringFullScreen = view.FullScreen && (!view_.FullScreen || held_);
  view_ = view;
  if (enteringFullScreen) {
    held_ = true;
  } else if (held_) {
    ShowHeldView();  // restored before anything stood in the switched view
  } else {
    presenter_->SetView(view_);
  }
}

void TDisplay::ShowHeldView() {
  if (!held_) return;
  held_ = false;
  presenter_->SetView(view_);
  // Top windows that came while held were only stored; the presenter gets them now, and then the
  // whole view is presented.
  presenter_->SetTopWindows(tops_);
  presenter_->Present({view_.Area});
}

void TDisplay::SetTopWindows(const std::vector<TTopWindow>& windows) {
  tops_ = windows;
  if (!held_) presenter_->SetTopWindows(windows);
}

uint8_t* TDisplay::DesktopPixels() const {
  return gdi::FindBitmap(bitmap_)->Row(0);
}

int TDisplay::DesktopStride() const { return gdi::FindBitmap(bitmap_)->Stride(); }

void TDisplay::Present(const std::vector<TRect>& changed) {
  if (!held_) presenter_->Present(changed);
}

void TDisplay::SetPointerShape(TPointerShape shape) {
  if (shape == pointer_) return;
  pointer_ = shape;
  presenter_->SetPointerShape(shape);
}

bool TDisplay::SaveScreenPng(const std::string& path) const {
  TRect area;
  if (!IntersectRect(area, view_.Area, desktop_)) return false;
  TBitmap shot;
  shot.SetPixelFormat(pf32bit);
  shot.SetSize(area.Width(), area.Height());
  const uint8_t* source = DesktopPixels();
  const int stride = DesktopStride();
  for (int y = 0; y < area.Height(); ++y) {
    // Rows are offset from the desktop's corner at 4 bytes a pixel: with the desktop's left at
    // -1280 and the view's at 0, each row starts 5120 bytes in.
    const uint8_t* row =
        source + std::ptrdiff_t(area.Top - desktop_.Top + y) * stride + (area.Left - desktop_.Left) * 4;
    std::memcpy(shot.ScanLine(y), row, size_t(area.Width()) * 4);
  }
  return SavePngFile(shot, path);
}

bool TDisplay::SaveShownPng(const std::string& path) const {
  if (headless_ != nullptr) return SaveScreenPng(path);
  return presenter_->SaveShownPng(path);
}

void TDisplay::PointerMoved(TPoint desktop) {
  // Input that arrives before a sink is set is dropped.
  if (sink_) sink_->PointerMoved(desktop);
}
void TDisplay::PointerLeft() {
  if (sink_) sink_->PointerLeft();
}
void TDisplay::PointerInWindow(uintptr_t window) {
  if (sink_) sink_->PointerInWindow(window);
}
void TDisplay::PointerButton(TPointerButton button, bool down, TPoint desktop) {
  if (sink_) sink_->PointerButton(button, down, desktop);
}
void TDisplay::PointerWheel(int delta, TPoint desktop) {
  if (sink_) sink_->PointerWheel(delta, desktop);
}
void TDisplay::KeyEvent(uint16_t virtualKey, bool down, const std::string& text) {
  if (sink_) sink_->KeyEvent(virtualKey, down, text);
}
void TDisplay::InputFocusChanged(bool focused) {
  if (sink_) sink_->InputFocusChanged(focused);
}
void TDisplay::CloseRequested(uintptr_t window) {
  if (sink_) sink_->CloseRequested(window);
}
