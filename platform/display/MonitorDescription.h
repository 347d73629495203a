// Monitors described in a line of text, for the headless display: tests and
// whole-program runs without a screen set up the monitors they need in
// LARKSPUR_MONITORS.
//
//   spec    := monitor { ";" monitor }
//   monitor := mode { option }            (options separated by blanks)
//   mode    := W "x" H [ "x" BITS ] [ "@" HZ ]      bits 32, 60 Hz by default
//   option  := "at=" X "," Y             origin (default: right of the previous one)
//            | "modes=" mode { "," mode } the listed modes (default: the current
//                                         one, then 800x600 and 640x480 when smaller)
//            | "modecount=" N            N listed modes, all different (long lists)
//            | "primary" | "mirror" | "detached"
//            | "name=" TEXT | "desc=" TEXT   ("_" in TEXT stands for a blank)
//
// Example: "1024x768 ; 1280x1024x32@75 at=1024,0 mirror"
#pragma once

#include <string>
#include <vector>

#include "platform/display/DisplayTypes.h"

// Reads a spec; false with a message in error for a malformed one.
bool ParseMonitorDescription(const std::string& spec, std::vector<TMonitorDevice>& devices,
                      std::string& error);

// One 1024 x 768 monitor at 32 bits, as when LARKSPUR_MONITORS is not set.
std::vector<TMonitorDevice> DefaultHeadlessDevices();

// Makes the list what the display offers: a device at least 800 x 600 lists
// 800 x 600 at 32 bits (appended when missing), and exactly one attached
// device that mirrors no other is primary (the first one unless another says
// so) and is listed first, the others keeping their order.
void CompleteDevices(std::vector<TMonitorDevice>& devices);
