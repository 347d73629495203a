// The monitors of an X display as XRandR (1.2 or later) lists its connected
// outputs: each with its place on the desktop, the mode it runs in and the
// modes it offers (interlaced ones left out). An output on the same
// controller as one listed before mirrors it; an output without a controller
// is detached and runs in its first mode. A server without XRandR is one
// monitor the size of the X screen.
#pragma once

#include <vector>

#include "platform/display/DisplayTypes.h"

struct _XDisplay;

// The monitors, completed as the display offers them (CompleteDevices): the
// primary one first.
std::vector<TMonitorDevice> X11MonitorDevices(_XDisplay* display);
