/*
 * Counts level crossings in a block of samples and turns a crossing count into a frequency.
 */
#include "engine/voice/ZeroCrossHandler.h"

#include <cmath>

int CZeroCrossHandler::CountCrossings(const int* samples, int n, float level, bool useMean) {
  if (n <= 0) return 0;
  if (useMean) {
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) sum += static_cast<float>(samples[i]);
    level = sum / static_cast<float>(n);
  }
  auto sign = [level](int sample) { return static_cast<float>(sample) - level >= 0.0f ? 1 : -1; };
  int crossings = 0;
  for (int i = 2; i < n; ++i)
    if (sign(samples[i]) != sign(samples[i - 1])) ++crossings;
  return crossings;
}

int CZeroCrossHandler::Frequency(int crossings, double seconds) {
  // For example, 300 crossings in 0.68 s give trunc(441.2 * 0.5) = 220 Hz; the 1e-9 keeps zero
  // seconds from dividing by zero.
  return static_cast<int>(std::trunc(crossings / (seconds + 1e-9) * 0.5));
}
