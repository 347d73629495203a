#include "platform/display/MonitorLabel.h"

#include <cmath>

namespace {

constexpr double kMmPerInch = 25.4;
// Projectors report an aspect ratio in place of a size (160 x 90 mm for
// 16:9), and some monitors a placeholder such as 1 x 1 mm; no monitor a
// program runs full screen on is under 10 or over 120 inches.
constexpr int kSmallestInches = 10;
constexpr int kLargestInches = 120;

}  // namespace

std::string DescribeMonitor(const std::string& output, int widthMm, int heightMm) {
  if (widthMm > 0 && heightMm > 0) {
    const int inches = int(std::lround(std::hypot(double(widthMm), double(heightMm)) / kMmPerInch));
    if (inches >= kSmallestInches && inches <= kLargestInches)
      return std::to_string(inches) + "-inch monitor on " + output;
  }
  return "Monitor on " + output;
}
