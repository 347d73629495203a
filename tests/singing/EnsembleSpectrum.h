// A synthetic magnitude spectrum of an ensemble's note, for the sung-pitch
// tests and the analysis benchmark alike.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

// An ensemble's note as a choir sings it: its partials, up to the
// harmonics-th (amplitude 0.3 / sqrt(h), the fundamental's times
// fundamental), each blurred over three bins by the voices' small
// differences, over a flat floor of breath and room. The spectrum has
// `bins` bins of a frame sampled at `rate` Hz.
inline std::vector<float> EnsembleSpectrum(int bins, int rate, double hz, int harmonics, double fundamental,
                                           float floor) {
  std::vector<float> spectrum(bins, 0.0f);
  std::fill(spectrum.begin() + 1, spectrum.begin() + bins / 2, floor);
  const double root = hz * bins / rate;
  for (int h = 1; h <= harmonics; ++h) {
    const auto a = static_cast<float>((h == 1 ? fundamental : 1.0) * 0.3 / std::sqrt(h));
    const auto c = static_cast<std::size_t>(std::lround(h * root));
    spectrum[c - 1] += 0.5f * a;
    spectrum[c] += a;
    spectrum[c + 1] += 0.5f * a;
  }
  return spectrum;
}
