#include "engine/voice/FFTHandler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

CFFTHandler::CFFTHandler(int order)
    : order_(std::clamp(order, 2, 20)),
      n_(1 << order_),
      cosines_(static_cast<size_t>(n_)),
      reversed_(static_cast<size_t>(n_)),
      imaginary_(static_cast<size_t>(n_)) {
  for (int i = 0; i < n_; ++i) {
    cosines_[i] = static_cast<float>(std::cos(2.0 * std::numbers::pi * i / n_));
    int r = 0;
    for (int bit = 0; bit < order_; ++bit)
      if (i & (1 << bit)) r |= 1 << (order_ - 1 - bit);
    reversed_[i] = r;
  }
}

// Decimation in frequency: butterflies of span N/2 down to 1, the upper
// element of each multiplied by the twiddle e^(-2 pi i t / N); the results
// come out in bit-reversed order and are put back in natural order at the end.
void CFFTHandler::Transform(float* re, float* im) const {
  const int quarter = n_ / 4;
  for (int span = n_ / 2, step = 1; span >= 1; span >>= 1, step <<= 1) {
    for (int start = 0; start < n_; start += 2 * span) {
      for (int j = 0; j < span; ++j) {
        const int t = j * step;
        const float c = cosines_[t];
        const float s = cosines_[(quarter - t + n_) % n_];  // sin(2 pi t / N)
        const int a = start + j;
        const int b = a + span;
        const float dr = re[a] - re[b];
        const float di = im[a] - im[b];
        re[a] += re[b];
        im[a] += im[b];
        re[b] = dr * c + di * s;
        im[b] = di * c - dr * s;
      }
    }
  }
  for (int i = 0; i < n_; ++i) {
    const int r = reversed_[i];
    if (i < r) {
      std::swap(re[i], re[r]);
      std::swap(im[i], im[r]);
    }
  }
}

float CFFTHandler::ComputeSpectrum(float* frame) {
  float* re = frame;
  float* im = imaginary_.data();
  std::fill(imaginary_.begin(), imaginary_.end(), 0.0f);
  Transform(re, im);

  const float scale = 1.0f / static_cast<float>(n_);
  float energy = 0.0f;
  for (int k = 0; k < n_; ++k) {
    re[k] *= scale;
    im[k] *= scale;
    energy += re[k] * re[k] + im[k] * im[k];
  }
  const float level = std::sqrt(energy) / static_cast<float>(n_);

  // Only the real parts enter the bins; bin k folds in its mirror N - k.
  // Reading re[n_ - k] stays ahead of the writes, which go to the low half.
  re[0] = std::fabs(re[0]);
  for (int k = 1; k < n_ / 2; ++k) re[k] = std::fabs(re[k] + re[n_ - k]);
  std::fill(re + n_ / 2, re + n_, 0.0f);
  return level;
}
