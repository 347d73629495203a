/*
 * Tests CFFTHandler::ComputeSpectrum, which overwrites a frame of Size() samples with magnitudes
 * and returns a level. The cases are a cosine at a bin, a sine, a constant frame, noise checked
 * against a direct 1/n-scaled DFT, and a windowed tone between bins. The noise test sets out the
 * layout: bin 0 holds |Re X0|, each bin k below n/2 holds |Re Xk + Re X(n-k)|, and every bin from
 * n/2 up is zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "engine/voice/FFTHandler.h"
#include "engine/voice/SignalWindows.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Sample j is amplitude * cos(2π * cyclesPerFrame * j / n + phase); cyclesPerFrame need not be
// whole, so tones can fall between bins.
std::vector<float> Tone(int n, double cyclesPerFrame, double amplitude, double phase) {
  std::vector<float> frame(static_cast<size_t>(n));
  for (int j = 0; j < n; ++j)
    frame[j] = static_cast<float>(amplitude * std::cos(2 * kPi * cyclesPerFrame * j / n + phase));
  return frame;
}

// Index of the first largest bin, which is the peak position the tests compare.
int Strongest(const std::vector<float>& bins) {
  return static_cast<int>(std::max_element(bins.begin(), bins.end()) - bins.begin());
}

}  // namespace

TEST(FFTHandler, CosineAtABinShowsItsAmplitudeThereAndNothingElsewhere) {
  struct Case { int order; int bin; double amplitude; };
  // Orders 4 to 13 give frames of 16 to 8192 samples; bin 4095 is the last below n/2 at order 13.
  for (const Case& c : {Case{4, 3, 1.0}, Case{11, 100, 0.5}, Case{13, 743, 0.25}, Case{13, 4095, 0.8}}) {
    CFFTHandler fft(c.order);
    std::vector<float> frame = Tone(fft.Size(), c.bin, c.amplitude, 0.0);
    fft.ComputeSpectrum(frame.data());
    for (int k = 0; k < fft.Size(); ++k) {
      // A whole-cycle cosine puts amplitude/2 at bins k and n-k, which the folding adds back to
      // the full amplitude. For example, order 4 and bin 3 give 0.5 + 0.5 = 1.0 at bin 3.
      const double expected = k == c.bin ? c.amplitude : 0.0;
      ASSERT_NEAR(frame[k], expected, 1e-3) << "order " << c.order << " bin " << k;
    }
  }
}

TEST(FFTHandler, OnlyRealPartsEnterTheBinsSoASineVanishes) {
  CFFTHandler fft(10);
  // A phase of -π/2 makes the cosine a sine, whose transform is purely imaginary, so the real-only
  // bin 37 is near zero.
  std::vector<float> frame = Tone(fft.Size(), 37, 1.0, -kPi / 2);
  fft.ComputeSpectrum(frame.data());
  EXPECT_NEAR(frame[37], 0.0, 1e-3);
}

TEST(FFTHandler, ConstantFrameGivesItsMagnitudeAtBinZero) {
  CFFTHandler fft(8);
  // A constant frame has only a DC term, and the bin keeps its absolute value, so -0.375 shows as
  // 0.375.
  std::vector<float> frame(static_cast<size_t>(fft.Size()), -0.375f);
  fft.ComputeSpectrum(frame.data());
  EXPECT_NEAR(frame[0], 0.375, 1e-6);
  for (int k = 1; k < fft.Size(); ++k) ASSERT_NEAR(frame[k], 0.0, 1e-6) << k;
}

// The transform against the textbook sum, on noise: every bin and the level.
TEST(FFTHandler, MatchesTheDirectSumOnNoise) {
  const int order = 9;
  const int n = 1 << order;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
  std::vector<float> frame(static_cast<size_t>(n));
  for (float& x : frame) x = noise(random);

  std::vector<double> re(n), im(n);
  double energy = 0;
  for (int k = 0; k < n; ++k) {
    for (int j = 0; j < n; ++j) {
      re[k] += frame[j] * std::cos(2 * kPi * k * j / n) / n;
      im[k] -= frame[j] * std::sin(2 * kPi * k * j / n) / n;
    }
    energy += re[k] * re[k] + im[k] * im[k];
  }
  CFFTHandler fft(order);
  const float level = fft.ComputeSpectrum(frame.data());
  // The expected level is the square root of the summed squared scaled magnitudes, divided by n
  // once more.
  EXPECT_NEAR(level, std::sqrt(energy) / n, 1e-6);
  EXPECT_NEAR(frame[0], std::fabs(re[0]), 1e-5);
  for (int k = 1; k < n / 2; ++k) ASSERT_NEAR(frame[k], std::fabs(re[k] + re[n - k]), 1e-5) << k;
  for (int k = n / 2; k < n; ++k) ASSERT_EQ(frame[k], 0.0f) << k;
}

TEST(FFTHandler, ToneBetweenBinsPeaksAtTheNearestBin) {
  // 440 Hz at 11025 Hz in 8192 samples lies at bin 326.9.
  CFFTHandler fft(13);
  CSignalWindows windows(fft.Size());
  // The bin lands at 326.9 and rounds to 327; the Hamming window keeps leakage low, so that
  // nearest bin stays the peak.
  std::vector<float> frame = Tone(fft.Size(), 440.0 * 8192 / 11025, 0.5, 0.3);
  windows.Apply(frame.data(), swHamming);
  fft.ComputeSpectrum(frame.data());
  EXPECT_EQ(Strongest(frame), 327);
}
