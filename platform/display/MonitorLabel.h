// The description of a monitor that a user recognises when asked which one
// to use: its size, when the monitor reports one, and the output it is on.
#pragma once

#include <string>

// "24-inch monitor on HDMI-1" from the physical size in millimetres (the
// diagonal, rounded to whole inches); "Monitor on HDMI-1" when the size is
// unknown (0) or not believable.
std::string DescribeMonitor(const std::string& output, int widthMm, int heightMm);
