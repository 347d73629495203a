// CPU time of one sung-pitch judgement (CVoiceDisplay::Analyse) at the
// singing screen's defaults, 8192 bins at 11025 Hz: the spectrum of a sung
// A3 with overtones goes through the low cut, the harmonic product and the
// class sums, then to a note lane stand-in. It runs once per analysed frame
// inside the capture notification. Two more spectra take the longest way,
// through the frame's periodicity: an ensemble's A2 whose product is spread
// thin (one class's period tried) and one whose fifth comes as close (two
// classes' periods). "allocs/call" shows that a judgement allocates
// nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/voice/FFTHandler.h"
#include "engine/voice/SignalWindows.h"
#include "singing/VoiceDisplay.h"
#include "tests/singing/EnsembleSpectrum.h"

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

// An ensemble's A2 (110 Hz).
std::vector<float> EnsembleSpectrum(int harmonics, double fundamental, float floor) {
  return ::EnsembleSpectrum(kBins, kRate, 110.0, harmonics, fundamental, floor);
}

struct LaneSink {
  void UpdateVoicePitch(int pitchClass, int octave, int classes) { sum += pitchClass + octave + classes; }
  long sum = 0;
};

std::vector<float> BenchSpectrum(int which) {
  switch (which) {
    case 1: return EnsembleSpectrum(12, 1.0, 0.004f);
    case 2: return EnsembleSpectrum(20, 0.6, 0.0008f);
    default: return SungSpectrum();
  }
}

// Argument 0: the sung A3; 1: the thin ensemble; 2: the ensemble with its
// fifth as close.
void BM_VoiceDisplayAnalyse(benchmark::State& state) {
  CVoiceDisplay voice(kBins, kRate);
  const std::vector<float> spectrum = BenchSpectrum(static_cast<int>(state.range(0)));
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

BENCHMARK(BM_VoiceDisplayAnalyse)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
