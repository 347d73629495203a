/*
 * Keeps one gain per spectrum bin, starting at 1. Each low cut multiplies the bins below its
 * frequency by a rising quarter-sine, and Apply scales a spectrum by those gains.
 */
#include "engine/voice/LowCutFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

CSpectrumFilter::CSpectrumFilter(int bins, int sampleRate)
    : bins_(std::max(bins, 0)), sampleRate_(std::max(sampleRate, 1)), gains_(static_cast<size_t>(bins_)) {
  Reset();
}

void CSpectrumFilter::Reset() { std::fill(gains_.begin(), gains_.end(), 1.0f); }

void CSpectrumFilter::AddLowCut(double frequency) {
  // With 1024 bins at 11025 Hz, a 100 Hz cut gives trunc(9.29) = 9 bins, and bin 0 drops to gain
  // 0. A frequency of zero or below gives n = 0, so the loop never divides by zero.
  const double cut = std::trunc(bins_ * frequency / sampleRate_);
  const int n = static_cast<int>(std::clamp(cut, 0.0, static_cast<double>(bins_)));
  for (int i = 0; i < n; ++i)
    gains_[i] *= static_cast<float>(std::sin(i * (std::numbers::pi / 2) / n));
}

void CSpectrumFilter::Apply(const float* in, float* out) const {
  for (int i = 0; i < bins_; ++i) out[i] = gains_[i] * in[i];
}
