// CPU time of one sung-pitch judgement (CVoiceDisplay::Analyse) at the
// singing screen's defaults, 8192 bins at 11025 Hz: the spectrum of a sung
// A3 with overtones goes through the low cut, the harmonic product and the
// class sums, then to a note lane stand-in. It runs once per analysed frame
// inside the capture notification. "allocs/call" shows that a judgement
// allocates nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/FFTHandler.h"
#include "engine/SignalWindows.h"
#include "singing/VoiceDisplay.h"

namespace {

constexpr int kBins = 8192;
constexpr int kRate = 11025;

std::vector<float> SungSpectrum() {
  std::vector<float> frame(kBins);
  for (int i = 0; i < kBins; ++i) {
    double v = 0;
    for (int h = 1; h <= 8; ++h) v += 0.3 / h * std::cos(2 * std::numbers::pi * 221.0 * h * i / kRate);
    frame[i] = static_cast<float>(v);
  }
  CSignalWindows(kBins).Apply(frame.data(), swHamming);
  CFFTHandler(13).ComputeSpectrum(frame.data());
  return frame;
}

struct LaneSink {
  void UpdateVoicePitch(int pitchClass, int octave, int classes) { sum += pitchClass + octave + classes; }
  long sum = 0;
};

void BM_VoiceDisplayAnalyse(benchmark::State& state) {
  CVoiceDisplay voice(kBins, kRate);
  const std::vector<float> spectrum = SungSpectrum();
  LaneSink lane;
  long calls = 0;
  const long allocationsBefore = AllocationCount();
  for (auto _ : state) {
    voice.Analyse(spectrum.data(), &lane);
    ++calls;
  }
  benchmark::DoNotOptimize(lane.sum);
  state.counters["allocs/call"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - allocationsBefore) / std::max(calls, 1L));
  state.counters["class"] = voice.PitchClass();
}

BENCHMARK(BM_VoiceDisplayAnalyse)->Unit(benchmark::kMicrosecond);

}  // namespace
