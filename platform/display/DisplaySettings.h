// Display devices and their modes, read and switched the way the program's
// monitor set-up expects: devices by number, modes by index, the current
// mode, and a switch for the running program only.
//
// A switch never reaches the hardware: the display shows the switched
// monitor's area at the new size (Display.h), and restoring gives the
// hardware's mode back. Nothing is stored, so a crash leaves the desktop as
// it was.
#pragma once

#include <cstdint>

#include "platform/display/WinTypes.h"

struct DISPLAY_DEVICEA {
  DWORD cb = sizeof(DISPLAY_DEVICEA);
  char DeviceName[32] = {};
  char DeviceString[128] = {};  // the description shown to the user
  DWORD StateFlags = 0;
  char DeviceID[128] = {};
  char DeviceKey[128] = {};
};

enum : DWORD {
  DISPLAY_DEVICE_ATTACHED_TO_DESKTOP = 0x00000001,
  DISPLAY_DEVICE_PRIMARY_DEVICE = 0x00000004,
  DISPLAY_DEVICE_MIRRORING_DRIVER = 0x00000008,
};

// dmFields: which members of a mode record are set.
enum : DWORD {
  DM_POSITION = 0x00000020,
  DM_BITSPERPEL = 0x00040000,
  DM_PELSWIDTH = 0x00080000,
  DM_PELSHEIGHT = 0x00100000,
  DM_DISPLAYFREQUENCY = 0x00400000,
};

struct DEVMODEA {
  char dmDeviceName[32] = {};
  WORD dmSpecVersion = 0;
  WORD dmDriverVersion = 0;
  WORD dmSize = sizeof(DEVMODEA);
  WORD dmDriverExtra = 0;
  DWORD dmFields = 0;
  TPoint dmPosition;
  DWORD dmDisplayOrientation = 0;
  DWORD dmDisplayFixedOutput = 0;
  DWORD dmBitsPerPel = 0;
  DWORD dmPelsWidth = 0;
  DWORD dmPelsHeight = 0;
  DWORD dmDisplayFlags = 0;
  DWORD dmDisplayFrequency = 0;
};

// Mode numbers with a meaning of their own.
constexpr DWORD ENUM_CURRENT_SETTINGS = DWORD(-1);
constexpr DWORD ENUM_REGISTRY_SETTINGS = DWORD(-2);  // the hardware's own mode

// ChangeDisplaySettingsExA flags and results.
enum : DWORD { CDS_UPDATEREGISTRY = 0x1, CDS_TEST = 0x2, CDS_FULLSCREEN = 0x4 };
enum : long {
  DISP_CHANGE_SUCCESSFUL = 0,
  DISP_CHANGE_FAILED = -1,
  DISP_CHANGE_BADMODE = -2,
  DISP_CHANGE_BADFLAGS = -4,
  DISP_CHANGE_BADPARAM = -5,
};

// Device number devNum (0-based) of the display; false past the last one.
// device must be nullptr (adapters only); flags are not used.
bool EnumDisplayDevicesA(const char* device, DWORD devNum, DISPLAY_DEVICEA* out, DWORD flags);

// Listed mode modeNum (0-based) of the named device, or its current mode
// (ENUM_CURRENT_SETTINGS: what the program sees after a switch; false for a
// device that is not attached), or the hardware's (ENUM_REGISTRY_SETTINGS).
// False past the last mode or for an unknown device.
bool EnumDisplaySettingsExA(const char* deviceName, DWORD modeNum, DEVMODEA* out, DWORD flags);

// Switches the named device to the listed mode that matches the fields mode
// sets (width, height, bits, and frequency when given; unset fields keep the
// current value) for the running program; the hardware's own mode is always
// accepted. nullptr restores the hardware's mode. CDS_UPDATEREGISTRY is refused (nothing is stored); CDS_TEST only
// checks. hwnd and param must be 0 and nullptr.
long ChangeDisplaySettingsExA(const char* deviceName, DEVMODEA* mode, HWND hwnd, DWORD flags,
                              void* param);
