/*
 * Tests CHPSOperator, a harmonic product over spectrum bins. First comes a six-bin array worked
 * out by hand, with and without the root and with input and output the same buffer. Then a
 * windowed three-harmonic tone checks that the product moves the peak from the octave to the
 * fundamental.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/voice/FFTHandler.h"
#include "engine/voice/HPSOperator.h"
#include "engine/voice/SignalWindows.h"

namespace {

constexpr double kPi = std::numbers::pi;

int Strongest(const std::vector<float>& bins) {
  return static_cast<int>(std::max_element(bins.begin(), bins.end()) - bins.begin());
}

}  // namespace

TEST(HPSOperator, MultipliesEachBinByItselfAndItsMultiples) {
  const std::vector<float> spectrum = {2, 3, 5, 7, 11, 13};
  CHPSOperator hps(6, 3);  // bin k: s[k] * s[k] * s[2k], 1 past the end
  std::vector<float> out(6);
  hps.Apply(spectrum.data(), out.data(), false);
  // Bins whose multiple falls past the end drop that factor. For example, bin 3 would need bin 6,
  // so it is 7 * 7 = 49.
  const std::vector<float> expected = {2 * 2 * 2, 3 * 3 * 5, 5 * 5 * 11, 7 * 7, 11 * 11, 13 * 13};
  EXPECT_EQ(out, expected);

  // With true each product becomes its cube root, so bin 0 gives cbrt(8) = 2.
  hps.Apply(spectrum.data(), out.data(), true);
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(out[k], std::cbrt(expected[k]), 1e-4) << k;

  std::vector<float> inPlace = spectrum;
  // In-place use must match the separate-buffer result.
  hps.Apply(inPlace.data(), inPlace.data(), false);
  EXPECT_EQ(inPlace, expected);
}

TEST(HPSOperator, FindsTheFundamentalOfAHarmonicTone) {
  // 220 Hz with stronger overtones at 440 and 660 Hz.
  const int order = 13;
  CFFTHandler fft(order);
  const int n = fft.Size();
  // 220 * 8192 / 11025 ≈ 163.47, so the fundamental rounds to bin 163 and the octave (326.94) to
  // bin 327.
  const double bin = 220.0 * n / 11025;
  std::vector<float> frame(n);
  for (int j = 0; j < n; ++j)
    frame[j] = static_cast<float>(0.2 * std::cos(2 * kPi * bin * j / n) + 0.5 * std::cos(2 * kPi * 2 * bin * j / n) +
                                  0.4 * std::cos(2 * kPi * 3 * bin * j / n));
  CSignalWindows(n).Apply(frame.data(), swHann);
  fft.ComputeSpectrum(frame.data());
  EXPECT_EQ(Strongest(frame), std::lround(2 * bin)) << "the plain spectrum peaks at the octave";
  std::vector<float> product(n);
  CHPSOperator(n, 3).Apply(frame.data(), product.data(), true);
  EXPECT_EQ(Strongest(product), std::lround(bin));
}
