/*
 * Tests CSpectrumFilter's low cut at 8192 bins and 11025 Hz. Stacked cuts multiply a sine ramp
 * into the lower bins' gains, Apply scales a spectrum by those gains, and Reset restores unity
 * before a new cut.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/voice/LowCutFilter.h"

namespace {

constexpr double kPi = std::numbers::pi;

}  // namespace

TEST(SpectrumFilter, LowCutRampsTheBinsBelowTheFrequency) {
  CSpectrumFilter filter(8192, 11025);
  // Ten equal cuts multiply together, so each ramped gain is the sine ramp to the tenth power.
  for (int i = 0; i < 10; ++i) filter.AddLowCut(60.0);
  // 8192 * 60 / 11025 = 44.58: bins 0..43 ramp, 44 and up pass.
  for (int i = 0; i < 44; ++i)
    ASSERT_NEAR(filter.Gain(i), std::pow(std::sin(i * (kPi / 2) / 44), 10), 1e-5) << i;
  EXPECT_EQ(filter.Gain(44), 1.0f);
  EXPECT_EQ(filter.Gain(8191), 1.0f);

  std::vector<float> spectrum(8192, 2.0f);
  filter.Apply(spectrum.data(), spectrum.data());
  EXPECT_EQ(spectrum[0], 0.0f);
  EXPECT_NEAR(spectrum[43], 2 * filter.Gain(43), 1e-6);
  EXPECT_EQ(spectrum[100], 2.0f);

  filter.Reset();
  EXPECT_EQ(filter.Gain(0), 1.0f);
  filter.AddLowCut(1e9);  // a cut above the rate ramps every bin, no further
  EXPECT_NEAR(filter.Gain(8191), std::sin(8191 * (kPi / 2) / 8192), 1e-6);
}
