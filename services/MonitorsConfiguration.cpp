/*
 * Fills the snapshot in the constructor by asking the platform for each display device number in
 * turn. It keeps only desktop devices that do not mirror, and copies each kept device's modes into
 * a fixed record. Queries read the held modes, except GetCurrentMode, which asks the platform
 * again. SetMode hands a copy of a held mode to the platform as a full-screen change.
 */
#include "services/MonitorsConfiguration.h"

TMonitorsConfiguration::TMonitorsConfiguration() {
  DISPLAY_DEVICEA device;
  for (DWORD number = 0; number < kMaxMonitorDevices; ++number) {
    // The first number the platform refuses ends the listing, so no later number is tried.
    if (!EnumDisplayDevicesA(nullptr, number, &device, 0)) break;
    const bool onDesktop = (device.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP) != 0;
    const bool mirroring = (device.StateFlags & DISPLAY_DEVICE_MIRRORING_DRIVER) != 0;
    if (onDesktop && !mirroring) AddDevice(device);
  }
}

void TMonitorsConfiguration::AddDevice(const DISPLAY_DEVICEA& device) {
  // count_ stays below kMaxMonitorDevices here because the loop tries only that many numbers, so
  // this slot exists.
  TMonitorDeviceRecord& record = devices_[size_t(count_)];
  record.Device = device;
  record.ModeCount = 0;
  // When the current mode cannot be read, ModeCount stays 0 and the first listed mode becomes mode
  // 0.
  if (EnumDisplaySettingsExA(device.DeviceName, ENUM_CURRENT_SETTINGS, &record.Modes[0], 0)) record.ModeCount = 1;
  // Stops at 128 held modes or at the first index refused; with the current mode held, at most 127
  // listed modes fit.
  for (DWORD listed = 0; record.ModeCount < kMaxDisplayModes; ++listed) {
    if (!EnumDisplaySettingsExA(device.DeviceName, listed, &record.Modes[size_t(record.ModeCount)], 0)) break;
    ++record.ModeCount;
  }
  ++count_;
}

bool TMonitorsConfiguration::HasMode(int device, int width, int height, int depth) const {
  if (!InList(device)) return false;
  const TMonitorDeviceRecord& record = devices_[size_t(device)];
  for (int i = 0; i < record.ModeCount; ++i) {
    const DEVMODEA& m = record.Modes[size_t(i)];
    if (int(m.dmPelsWidth) == width && int(m.dmPelsHeight) == height && int(m.dmBitsPerPel) == depth) return true;
  }
  return false;
}

bool TMonitorsConfiguration::GetCurrentMode(int device, int& width, int& height, int& depth) const {
  if (!InList(device)) return false;
  DEVMODEA mode;
  if (!EnumDisplaySettingsExA(devices_[size_t(device)].Device.DeviceName, ENUM_CURRENT_SETTINGS, &mode, 0))
    return false;
  width = int(mode.dmPelsWidth);
  height = int(mode.dmPelsHeight);
  depth = int(mode.dmBitsPerPel);
  return true;
}

bool TMonitorsConfiguration::SetMode(int device, int width, int height, int minimumDepth) {
  if (!InList(device)) return false;
  TMonitorDeviceRecord& record = devices_[size_t(device)];
  for (int i = 0; i < record.ModeCount; ++i) {
    DEVMODEA mode = record.Modes[size_t(i)];
    if (int(mode.dmPelsWidth) != width || int(mode.dmPelsHeight) != height || int(mode.dmBitsPerPel) < minimumDepth)
      continue;
    // Marks only size, depth and refresh rate as set, so the platform applies just those fields of
    // the held copy.
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL | DM_DISPLAYFREQUENCY;
    // The answer is not looked at: the restore at exit is tried whatever it was.
    ChangeDisplaySettingsExA(record.Device.DeviceName, &mode, 0, CDS_FULLSCREEN, nullptr);
    return true;
  }
  return false;
}
