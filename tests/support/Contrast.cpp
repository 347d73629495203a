/*
 * Measures how far two colours stand apart by their relative-luminance contrast ratio, from 1 for
 * equal colours to 21 for black on white, and uses it to judge text in a count of colours.
 */
#include "tests/support/Contrast.h"

#include <algorithm>
#include <cmath>

namespace testsupport {

namespace {

double Luminance(uint32_t rgb) {
  const auto linear = [](uint32_t channel) {
    const double v = channel / 255.0;
    // Each channel is made linear; values at or below 0.03928 take the straight segment.
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(rgb >> 16 & 0xFF) + 0.7152 * linear(rgb >> 8 & 0xFF) + 0.0722 * linear(rgb & 0xFF);
}

}  // namespace

double ContrastRatio(uint32_t rgbA, uint32_t rgbB) {
  const double a = Luminance(rgbA), b = Luminance(rgbB);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double TextContrast(const std::map<uint32_t, int>& colourCounts) {
  // With no colours there is no contrast, so 1.0. The ground is the most counted colour, and ties
  // go to the lowest colour value, the map's first.
  if (colourCounts.empty()) return 1.0;
  const uint32_t ground = std::max_element(colourCounts.begin(), colourCounts.end(), [](auto& a, auto& b) {
                            return a.second < b.second;
                          })->first;
  double best = 1.0;
  // The result is the largest ratio of any counted colour against the ground, never below 1.
  for (const auto& [colour, count] : colourCounts) best = std::max(best, ContrastRatio(colour, ground));
  return best;
}

}  // namespace testsupport
