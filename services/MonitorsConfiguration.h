// TMonitorsConfiguration: a snapshot of the display devices the program may
// run on and of their modes, taken when it is made.
//
// Only device numbers 0 to 3 are looked at. A device that mirrors another or
// is not part of the desktop is left out: its number is used up and the next
// kept device takes its slot, so the slots number the desktop's monitors as
// the screen does. Each kept device holds its current mode as mode 0, then
// its listed modes in the platform's order, 128 modes at most.
#pragma once

#include <array>
#include <cstdint>

#include "platform/display/DisplaySettings.h"

constexpr int kMaxMonitorDevices = 4;
constexpr int kMaxDisplayModes = 128;

struct TMonitorDeviceRecord {
  DISPLAY_DEVICEA Device;
  int32_t ModeCount = 0;
  std::array<DEVMODEA, kMaxDisplayModes> Modes;
};

class TMonitorsConfiguration {
 public:
  TMonitorsConfiguration();
  TMonitorsConfiguration(const TMonitorsConfiguration&) = delete;
  TMonitorsConfiguration& operator=(const TMonitorsConfiguration&) = delete;

  int Count() const { return count_; }
  // device must be in 0 .. Count()-1.
  const TMonitorDeviceRecord& Device(int device) const { return devices_.at(size_t(device)); }

  // One of the held modes has exactly this size and depth; false for a
  // device outside the list.
  bool HasMode(int device, int width, int height, int depth) const;
  // The device's mode now (asked of the platform, not the snapshot); false
  // outside the list or when the platform gives none.
  bool GetCurrentMode(int device, int& width, int& height, int& depth) const;
  // Switches the device, for the running program only, to the first held
  // mode of this size with at least this depth, refresh rate included. True
  // when such a mode was held, whatever the platform answered.
  bool SetMode(int device, int width, int height, int minimumDepth);

 private:
  bool InList(int device) const { return device >= 0 && device < count_; }
  void AddDevice(const DISPLAY_DEVICEA& device);

  std::array<TMonitorDeviceRecord, kMaxMonitorDevices> devices_;
  int32_t count_ = 0;
};
