/*
 * Builds the monitor list from XRandR 1.2 or later. Each connected output becomes a device with
 * its name, its description and its non-interlaced modes without duplicates. When the output has a
 * controller, the device also takes that controller's origin and current mode, and it is marked as
 * mirroring when the controller already served an earlier output. Output information and screen
 * resources are freed after each use. When XRandR is missing or gives no device, one device the
 * size of the X screen is listed instead, and CompleteDevices finishes the list in either case.
 */
#include "platform/display/X11Monitors.h"

#include <algorithm>
#include <cmath>

#include "platform/display/MonitorDescription.h"
#include "platform/display/MonitorLabel.h"

// Xlib last: its macros (None, Bool, Status, ...) would clash with names above.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace {

// What a mode whose timings are unknown is taken to refresh at.
constexpr int kUnknownRefreshHz = 60;

// The colour depth every listed mode is offered at: the desktop is drawn in
// 32-bit pixels whatever the server's visual.
constexpr int kModeBits = 32;

// The refresh is the pixel clock over the pixels per frame, rounded: 148500000 / (2200 × 1125) =
// 60 Hz. A mode that is not found, or a zero total, gives 60.
int RefreshOf(const XRRScreenResources* resources, RRMode id) {
  for (int i = 0; i < resources->nmode; ++i) {
    const XRRModeInfo& mode = resources->modes[i];
    if (mode.id == id && mode.hTotal != 0 && mode.vTotal != 0)
      return int(std::lround(double(mode.dotClock) / (double(mode.hTotal) * double(mode.vTotal))));
  }
  return kUnknownRefreshHz;
}

void AddMode(const XRRScreenResources* resources, RRMode id, std::vector<TDisplayMode>& modes) {
  for (int i = 0; i < resources->nmode; ++i) {
    const XRRModeInfo& info = resources->modes[i];
    // Interlaced modes are skipped, and a mode equal to one already listed is not added a second
    // time.
    if (info.id != id || (info.modeFlags & RR_Interlace)) continue;
    const TDisplayMode mode{int(info.width), int(info.height), kModeBits, RefreshOf(resources, id)};
    if (std::find(modes.begin(), modes.end(), mode) == modes.end()) modes.push_back(mode);
  }
}

bool HasRandr12(::Display* display) {
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  // Versions 1.0 and 1.1 are refused.
  return XRRQueryExtension(display, &eventBase, &errorBase) && XRRQueryVersion(display, &major, &minor) &&
         !(major == 1 && minor < 2);
}

// Where the output's controller puts it and the mode it runs in; a second
// output on a controller already seen shows the same picture.
void PlaceOnController(::Display* display, XRRScreenResources* resources, const XRROutputInfo& output,
                       std::vector<RRCrtc>& controllersSeen, TMonitorDevice& device) {
  if (XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, output.crtc)) {
    device.Origin = {crtc->x, crtc->y};
    device.Current = {int(crtc->width), int(crtc->height), kModeBits, RefreshOf(resources, crtc->mode)};
    XRRFreeCrtcInfo(crtc);
  }
  // The search runs before the push, so the first output on a controller is not mirroring and each
  // later one is.
  device.Mirroring = std::find(controllersSeen.begin(), controllersSeen.end(), output.crtc) != controllersSeen.end();
  controllersSeen.push_back(output.crtc);
}

TMonitorDevice DeviceOfOutput(::Display* display, XRRScreenResources* resources, const XRROutputInfo& output,
                              std::vector<RRCrtc>& controllersSeen) {
  TMonitorDevice device;
  device.Name = output.name;
  device.Description = DescribeMonitor(output.name, int(output.mm_width), int(output.mm_height));
  for (int m = 0; m < output.nmode; ++m) AddMode(resources, output.modes[m], device.Modes);
  if (output.crtc != 0) {
    PlaceOnController(display, resources, output, controllersSeen, device);
  } else {
    device.Attached = false;
    if (!device.Modes.empty()) device.Current = device.Modes.front();
  }
  return device;
}

std::vector<TMonitorDevice> RandrDevices(::Display* display) {
  std::vector<TMonitorDevice> devices;
  if (!HasRandr12(display)) return devices;
  const Window root = DefaultRootWindow(display);
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
  if (resources == nullptr) return devices;
  const RROutput primary = XRRGetOutputPrimary(display, root);
  std::vector<RRCrtc> controllersSeen;
  for (int i = 0; i < resources->noutput; ++i) {
    XRROutputInfo* output = XRRGetOutputInfo(display, resources, resources->outputs[i]);
    if (output == nullptr) continue;
    if (output->connection == RR_Connected) {
      TMonitorDevice device = DeviceOfOutput(display, resources, *output, controllersSeen);
      device.Primary = resources->outputs[i] == primary;
      // Only devices with a positive current width are kept.
      if (device.Current.Width > 0) devices.push_back(std::move(device));
    }
    XRRFreeOutputInfo(output);
  }
  XRRFreeScreenResources(resources);
  return devices;
}

TMonitorDevice WholeScreenDevice(::Display* display) {
  const int screen = DefaultScreen(display);
  TMonitorDevice device;
  // Without XRandR nothing is known of refresh or physical size, so the screen's size is the one
  // mode and the refresh is taken as 60.
  device.Name = "DISPLAY1";
  device.Description = "X screen";
  device.Current = {DisplayWidth(display, screen), DisplayHeight(display, screen), kModeBits, kUnknownRefreshHz};
  device.Modes.push_back(device.Current);
  return device;
}

}  // namespace

std::vector<TMonitorDevice> X11MonitorDevices(_XDisplay* display) {
  std::vector<TMonitorDevice> devices = RandrDevices(display);
  // An empty XRandR list, whether from a server without the extension or from one with no
  // connected output, gives the one whole-screen device.
  if (devices.empty()) devices.push_back(WholeScreenDevice(display));
  CompleteDevices(devices);
  return devices;
}
