/*
 * Implements the Windows-style display calls over the program's TDisplay. Devices are enumerated
 * by index. A mode is read from a device's listed modes, its hardware mode or the display's
 * current mode. A requested switch is matched against the hardware mode and then the listed modes
 * before TDisplay::SwitchMode gets it. DeviceNamed turns names into indices, and CopyText fills
 * the fixed-size text fields of each record.
 */
#include "platform/display/DisplaySettings.h"

#include <cstring>

#include "platform/display/Display.h"

namespace {

// Copies at most N-1 characters and zeroes the last byte, so a long name is cut off but the field
// always stays a terminated string.
template <size_t N>
void CopyText(char (&field)[N], const std::string& text) {
  std::strncpy(field, text.c_str(), N - 1);
  field[N - 1] = '\0';
}

void FillMode(DEVMODEA& out, const std::string& name, const TDisplayMode& mode, TPoint origin) {
  // The whole record is reset first so that every field not set here reads zero, and dmFields
  // names exactly the five members written, so passing the record back to ChangeDisplaySettingsExA
  // applies all of them.
  out = DEVMODEA{};
  CopyText(out.dmDeviceName, name);
  out.dmFields = DM_POSITION | DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
  out.dmPosition = origin;
  out.dmBitsPerPel = DWORD(mode.BitsPerPel);
  out.dmPelsWidth = DWORD(mode.Width);
  out.dmPelsHeight = DWORD(mode.Height);
  out.dmDisplayFrequency = DWORD(mode.Frequency);
}

int DeviceNamed(const char* name) {
  // Null selects the primary device; callers treat a negative index as an unknown name.
  return name == nullptr ? Display().PrimaryDevice() : Display().FindDevice(name);
}

}  // namespace

bool EnumDisplayDevicesA(const char* device, DWORD devNum, DISPLAY_DEVICEA* out, DWORD) {
  TDisplay& display = Display();
  // Only top-level enumeration is answered: a non-null device yields false, as does an index past
  // the last device, which ends a caller's enumeration loop.
  if (device != nullptr || out == nullptr || devNum >= DWORD(display.DeviceCount())) return false;
  const TMonitorDevice& d = display.Device(int(devNum));
  *out = DISPLAY_DEVICEA{};
  CopyText(out->DeviceName, d.Name);
  CopyText(out->DeviceString, d.Description);
  // DeviceID is a fixed prefix followed by the device name, truncated to the field like the
  // others.
  CopyText(out->DeviceID, "LARKSPUR\\" + d.Name);
  if (d.Attached) out->StateFlags |= DISPLAY_DEVICE_ATTACHED_TO_DESKTOP;
  if (d.Primary) out->StateFlags |= DISPLAY_DEVICE_PRIMARY_DEVICE;
  if (d.Mirroring) out->StateFlags |= DISPLAY_DEVICE_MIRRORING_DRIVER;
  return true;
}

bool EnumDisplaySettingsExA(const char* deviceName, DWORD modeNum, DEVMODEA* out, DWORD) {
  TDisplay& display = Display();
  const int index = DeviceNamed(deviceName);
  if (index < 0 || out == nullptr) return false;
  const TMonitorDevice& d = display.Device(index);
  // The current mode is the display's view after any switch, placed at the device rectangle's
  // top-left; the registry case reports the hardware mode at the configured origin.
  if (modeNum == ENUM_CURRENT_SETTINGS) {
    if (!d.Attached) return false;
    FillMode(*out, d.Name, display.CurrentMode(index), display.DeviceRect(index).TopLeft());
    return true;
  }
  if (modeNum == ENUM_REGISTRY_SETTINGS) {
    FillMode(*out, d.Name, d.Current, d.Origin);
    return true;
  }
  // The special numbers are DWORD(-1) and DWORD(-2), handled above before this bound would reject
  // them.
  if (modeNum >= DWORD(d.Modes.size())) return false;
  FillMode(*out, d.Name, d.Modes[modeNum], d.Origin);
  return true;
}

long ChangeDisplaySettingsExA(const char* deviceName, DEVMODEA* mode, HWND hwnd, DWORD flags,
                              void* param) {
  TDisplay& display = Display();
  // Checks run from parameters to flags to device, so the first failing one decides the result
  // code.
  if (hwnd != 0 || param != nullptr) return DISP_CHANGE_BADPARAM;
  if (flags & CDS_UPDATEREGISTRY) return DISP_CHANGE_BADFLAGS;
  const int index = DeviceNamed(deviceName);
  if (index < 0) return DISP_CHANGE_BADPARAM;
  const TMonitorDevice& d = display.Device(index);
  if (!d.Attached || d.Mirroring) return DISP_CHANGE_FAILED;
  if (mode == nullptr) {
    if (!(flags & CDS_TEST)) display.RestoreMode(index);
    return DISP_CHANGE_SUCCESSFUL;
  }
  // Starts from the current mode so fields absent from dmFields keep their value: only
  // DM_PELSWIDTH=800 on a 1024x768x32 current mode asks for 800x768x32.
  TDisplayMode wanted = display.CurrentMode(index);
  if (mode->dmFields & DM_PELSWIDTH) wanted.Width = int(mode->dmPelsWidth);
  if (mode->dmFields & DM_PELSHEIGHT) wanted.Height = int(mode->dmPelsHeight);
  if (mode->dmFields & DM_BITSPERPEL) wanted.BitsPerPel = int(mode->dmBitsPerPel);
  const bool frequencyGiven = (mode->dmFields & DM_DISPLAYFREQUENCY) != 0;
  // Frequency counts only when DM_DISPLAYFREQUENCY is set.
  auto matches = [&](const TDisplayMode& m) {
    return m.Width == wanted.Width && m.Height == wanted.Height &&
           m.BitsPerPel == wanted.BitsPerPel &&
           (!frequencyGiven || m.Frequency == int(mode->dmDisplayFrequency));
  };
  // The hardware's own mode is always good, listed or not.
  const TDisplayMode* match = matches(d.Current) ? &d.Current : nullptr;
  // The first listed match wins, so of two modes differing only in frequency, with none given, the
  // earlier is used.
  for (size_t i = 0; match == nullptr && i < d.Modes.size(); ++i) {
    if (matches(d.Modes[i])) match = &d.Modes[i];
  }
  if (match == nullptr) return DISP_CHANGE_BADMODE;
  if (!(flags & CDS_TEST)) display.SwitchMode(index, *match);
  return DISP_CHANGE_SUCCESSFUL;
}
