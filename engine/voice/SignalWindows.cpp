/*
 * Precomputes four analysis windows of one length at construction, so Apply only multiplies a
 * frame by a stored table.
 */
#include "engine/voice/SignalWindows.h"

#include <cmath>
#include <numbers>

CSignalWindows::CSignalWindows(int n) : n_(n > 0 ? n : 1) {
  for (auto& w : windows_) w.resize(static_cast<size_t>(n_));
  // Dividing by n-1 reaches each window's far end at j = n-1; a one-sample window divides by 1
  // instead of zero.
  const double a = n_ > 1 ? n_ - 1 : 1;
  const double pi = std::numbers::pi;
  for (int j = 0; j < n_; ++j) {
    const double c1 = std::cos(2 * pi * j / a);
    const double c2 = std::cos(4 * pi * j / a);
    windows_[0][j] = static_cast<float>(0.54 - 0.46 * c1);
    windows_[1][j] = static_cast<float>(0.5 - 0.5 * c1);
    // The rising side ends at the middle; from the middle on it falls.
    windows_[2][j] = static_cast<float>(j < n_ / 2 ? 2.0 * j / a : 2.0 - 2.0 * j / a);
    windows_[3][j] = static_cast<float>(0.42 - 0.5 * c1 + 0.08 * c2);
  }
}

void CSignalWindows::Apply(float* frame, int kind) const {
  if (kind < swHamming || kind > swBlackman) return;
  const std::vector<float>& w = windows_[kind - 1];
  for (int j = 0; j < n_; ++j) frame[j] *= w[j];
}
