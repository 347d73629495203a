/*
 * Checks the voice-analysis pieces against sums worked by hand or by brute force: the in-place
 * spectrum of CFFTHandler, the signal windows, the ring-averaging smoother, the harmonic product,
 * the low-cut spectrum filter and zero-crossing counting. Tone makes a cosine with a given,
 * possibly fractional, number of cycles per frame, and Strongest returns the index of the largest
 * bin. The last FFT and HPS tests chain window, transform and harmonic product on one frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "engine/voice/ArraySmoother.h"
#include "engine/voice/FFTHandler.h"
#include "engine/voice/HPSOperator.h"
#include "engine/voice/SignalWindows.h"
#include "engine/voice/LowCutFilter.h"
#include "engine/voice/ZeroCrossHandler.h"

namespace {

constexpr double kPi = std::numbers::pi;

std::vector<float> Tone(int n, double cyclesPerFrame, double amplitude, double phase) {
  std::vector<float> frame(static_cast<size_t>(n));
  for (int j = 0; j < n; ++j)
    frame[j] = static_cast<float>(amplitude * std::cos(2 * kPi * cyclesPerFrame * j / n + phase));
  return frame;
}

int Strongest(const std::vector<float>& bins) {
  // Among equal maxima the first wins, since max_element returns the earliest.
  return static_cast<int>(std::max_element(bins.begin(), bins.end()) - bins.begin());
}

}  // namespace

TEST(FFTHandler, CosineAtABinShowsItsAmplitudeThereAndNothingElsewhere) {
  struct Case { int order; int bin; double amplitude; };
  // A cosine of amplitude A at bin b puts A/2 at b and at n − b, and the handler adds the two; bin
  // 4095 of 8192 is the last one below the mirrored half.
  for (const Case& c : {Case{4, 3, 1.0}, Case{11, 100, 0.5}, Case{13, 743, 0.25}, Case{13, 4095, 0.8}}) {
    CFFTHandler fft(c.order);
    std::vector<float> frame = Tone(fft.Size(), c.bin, c.amplitude, 0.0);
    fft.ComputeSpectrum(frame.data());
    for (int k = 0; k < fft.Size(); ++k) {
      const double expected = k == c.bin ? c.amplitude : 0.0;
      ASSERT_NEAR(frame[k], expected, 1e-3) << "order " << c.order << " bin " << k;
    }
  }
}

TEST(FFTHandler, OnlyRealPartsEnterTheBinsSoASineVanishes) {
  CFFTHandler fft(10);
  std::vector<float> frame = Tone(fft.Size(), 37, 1.0, -kPi / 2);
  fft.ComputeSpectrum(frame.data());
  // A sine's transform is purely imaginary at 37 and n − 37, so with real parts only the bin stays
  // near 0.
  EXPECT_NEAR(frame[37], 0.0, 1e-3);
}

TEST(FFTHandler, ConstantFrameGivesItsMagnitudeAtBinZero) {
  CFFTHandler fft(8);
  std::vector<float> frame(static_cast<size_t>(fft.Size()), -0.375f);
  fft.ComputeSpectrum(frame.data());
  // The handler keeps magnitudes, so −0.375 shows as +0.375.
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
  // By Parseval the summed squared bins equal the frame's mean square, so the returned level is
  // the root mean square divided by n.
  EXPECT_NEAR(level, std::sqrt(energy) / n, 1e-6);
  EXPECT_NEAR(frame[0], std::fabs(re[0]), 1e-5);
  // Below n/2 each bin holds the absolute sum of its real part and its mirror's; from n/2 up the
  // frame is zeroed.
  for (int k = 1; k < n / 2; ++k) ASSERT_NEAR(frame[k], std::fabs(re[k] + re[n - k]), 1e-5) << k;
  for (int k = n / 2; k < n; ++k) ASSERT_EQ(frame[k], 0.0f) << k;
}

TEST(FFTHandler, ToneBetweenBinsPeaksAtTheNearestBin) {
  // 440 Hz at 11025 Hz in 8192 samples lies at bin 326.9.
  CFFTHandler fft(13);
  CSignalWindows windows(fft.Size());
  std::vector<float> frame = Tone(fft.Size(), 440.0 * 8192 / 11025, 0.5, 0.3);
  windows.Apply(frame.data(), swHamming);
  fft.ComputeSpectrum(frame.data());
  EXPECT_EQ(Strongest(frame), 327);
}

TEST(SignalWindows, ShapesAndKindsWithoutAWindow) {
  const int n = 9;  // a = 8
  CSignalWindows windows(n);
  auto shaped = [&](int kind) {
    std::vector<float> ones(n, 1.0f);
    windows.Apply(ones.data(), kind);
    return ones;
  };
  // Kinds 0, 5 and −1 select no window here and leave the ones unchanged.
  for (int kind : {0, 5, -1}) EXPECT_EQ(shaped(kind), std::vector<float>(n, 1.0f)) << kind;

  std::vector<float> hamming = shaped(swHamming);
  // The values fit 0.54 − 0.46·cos(2πi/8): 0.08 at the ends and 1 at i = 4; Hann at i = 2 gives
  // 0.5 − 0.5·cos(π/2) = 0.5.
  EXPECT_NEAR(hamming[0], 0.08, 1e-6);
  EXPECT_NEAR(hamming[4], 1.0, 1e-6);
  EXPECT_NEAR(hamming[8], 0.08, 1e-6);
  std::vector<float> hann = shaped(swHann);
  EXPECT_NEAR(hann[0], 0.0, 1e-6);
  EXPECT_NEAR(hann[2], 0.5, 1e-6);
  std::vector<float> triangle = shaped(swTriangle);
  // The triangle fits 2i/a below the middle and 2 − 2i/a from it: 4/8 at i = 2 and 2 − 12/8 at i =
  // 6.
  EXPECT_NEAR(triangle[2], 0.5, 1e-6);
  EXPECT_NEAR(triangle[4], 1.0, 1e-6);  // the middle takes the falling side: 2 - 8/8
  EXPECT_NEAR(triangle[6], 0.5, 1e-6);
  std::vector<float> blackman = shaped(swBlackman);
  EXPECT_NEAR(blackman[0], 0.0, 1e-6);
  EXPECT_NEAR(blackman[4], 1.0, 1e-6);

  // An even size: the falling rule holds from the middle on.
  CSignalWindows even(8);  // a = 7, middle 4
  std::vector<float> ones(8, 1.0f);
  even.Apply(ones.data(), swTriangle);
  EXPECT_NEAR(ones[3], 6.0 / 7, 1e-6);
  EXPECT_NEAR(ones[4], 2.0 - 8.0 / 7, 1e-6);
}

TEST(ArraySmoother, AveragesTheArraysStillInTheRing) {
  CArraySmoother smoother(2, 3);
  float out[2] = {9, 9};
  smoother.Average(out);
  // An empty ring averages to 0 and overwrites the 9 left in out.
  EXPECT_EQ(out[0], 0.0f) << "nothing pushed yet";

  const float arrays[4][2] = {{3, 6}, {6, 0}, {9, 3}, {30, 60}};
  smoother.Push(arrays[0]);
  smoother.Average(out);
  // One pushed array averages to itself, so the average divides by the arrays held, not by the
  // three slots.
  EXPECT_EQ(out[0], 3.0f);
  EXPECT_EQ(out[1], 6.0f);
  for (int i = 1; i < 4; ++i) smoother.Push(arrays[i]);
  smoother.Average(out);  // the fourth replaced the first
  EXPECT_FLOAT_EQ(out[0], (6 + 9 + 30) / 3.0f);
  EXPECT_FLOAT_EQ(out[1], (0 + 3 + 60) / 3.0f);
}

TEST(HPSOperator, MultipliesEachBinByItselfAndItsMultiples) {
  const std::vector<float> spectrum = {2, 3, 5, 7, 11, 13};
  CHPSOperator hps(6, 3);  // bin k: s[k] * s[k] * s[2k], 1 past the end
  std::vector<float> out(6);
  hps.Apply(spectrum.data(), out.data(), false);
  // Bin 2 is 5·5·11 = 275; bin 3 would need s[6], past the end, so it is 7·7 = 49.
  const std::vector<float> expected = {2 * 2 * 2, 3 * 3 * 5, 5 * 5 * 11, 7 * 7, 11 * 11, 13 * 13};
  EXPECT_EQ(out, expected);

  hps.Apply(spectrum.data(), out.data(), true);
  // With the flag set, each product of three factors is replaced by its cube root.
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(out[k], std::cbrt(expected[k]), 1e-4) << k;

  std::vector<float> inPlace = spectrum;
  hps.Apply(inPlace.data(), inPlace.data(), false);
  EXPECT_EQ(inPlace, expected);
}

TEST(HPSOperator, FindsTheFundamentalOfAHarmonicTone) {
  // 220 Hz with stronger overtones at 440 and 660 Hz.
  const int order = 13;
  CFFTHandler fft(order);
  const int n = fft.Size();
  // 220·8192/11025 = 163.47, so the fundamental lies nearest bin 163 and the octave nearest bin
  // 327.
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
  // The product at bin 163 takes the fundamental twice and the octave once, while bin 327 draws on
  // bin 654, where no partial lies.
  EXPECT_EQ(Strongest(product), std::lround(bin));
}

TEST(SpectrumFilter, LowCutRampsTheBinsBelowTheFrequency) {
  CSpectrumFilter filter(8192, 11025);
  // Each call multiplies the ramp in once more, so ten calls give the tenth power checked below.
  for (int i = 0; i < 10; ++i) filter.AddLowCut(60.0);
  // 8192 * 60 / 11025 = 44.58: bins 0..43 ramp, 44 and up pass.
  for (int i = 0; i < 44; ++i)
    ASSERT_NEAR(filter.Gain(i), std::pow(std::sin(i * (kPi / 2) / 44), 10), 1e-5) << i;
  EXPECT_EQ(filter.Gain(44), 1.0f);
  EXPECT_EQ(filter.Gain(8191), 1.0f);

  std::vector<float> spectrum(8192, 2.0f);
  filter.Apply(spectrum.data(), spectrum.data());
  // Bin 0 has gain sin(0) = 0, so its 2 drops to 0.
  EXPECT_EQ(spectrum[0], 0.0f);
  EXPECT_NEAR(spectrum[43], 2 * filter.Gain(43), 1e-6);
  EXPECT_EQ(spectrum[100], 2.0f);

  filter.Reset();
  EXPECT_EQ(filter.Gain(0), 1.0f);
  filter.AddLowCut(1e9);  // a cut above the rate ramps every bin, no further
  // Reset has brought every gain back to 1 before this cut; bin 8191 then sits just short of the
  // ramp's top.
  EXPECT_NEAR(filter.Gain(8191), std::sin(8191 * (kPi / 2) / 8192), 1e-6);
}

TEST(ZeroCrossHandler, CountsSignChangesAfterTheFirstSample) {
  struct Case { std::vector<int> samples; float level; bool useMean; int crossings; };
  const Case cases[] = {
      {{5, 1, -1, 1, -1}, 0, false, 3},
      {{-5, 1, -1, 1, -1}, 0, false, 3},   // sample 0 is not looked at
      {{0, 0, 0}, 0, false, 0},             // 0 counts as positive
      {{10, 10, 20, 10, 20}, 15, false, 3},
      {{10, 10, 20, 10, 20}, 0, true, 3},   // the mean, 14, is the level
      {{1}, 0, false, 0},
  };
  // With {5, 1, −1, 1, −1} the sign changes at 1→−1, −1→1 and 1→−1, three in all, whatever sample
  // 0 holds.
  for (const Case& c : cases)
    EXPECT_EQ(CZeroCrossHandler::CountCrossings(c.samples.data(), static_cast<int>(c.samples.size()), c.level,
                                                c.useMean),
              c.crossings);
  EXPECT_EQ(CZeroCrossHandler::Frequency(880, 1.0), 439) << "truncates just below 440";
  EXPECT_EQ(CZeroCrossHandler::Frequency(100, 0.5), 99);
}
