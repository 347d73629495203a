// CPU time of the voice analysis chain per second of captured sound: the
// capture buffers of one second decoded, piped, framed, windowed and
// transformed, as the capture notifications run it. Two set-ups: the
// singing screen's (11025 Hz stereo 16-bit, N = 8192, Hamming, frames apart
// by N) and the input test's (mono, N = 2048, frames N/5 apart). The
// "allocs/buffer" counter shows that a buffer's analysis allocates nothing.
// One iteration is one second of sound, so the CPU column is the CPU time
// per second captured: 10 ms there would be 1 % of a core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/voice/AudioWorkspace.h"

namespace {

// One second of a sung vowel: 220 Hz with overtones and a little noise.
std::vector<uint8_t> VoiceSecond(int rate, int channels) {
  std::vector<uint8_t> pcm;
  unsigned noise = 1;
  for (int i = 0; i < rate; ++i) {
    double v = 0;
    for (int h = 1; h <= 5; ++h) v += 0.3 / h * std::cos(2 * std::numbers::pi * 220.0 * h * i / rate);
    noise = noise * 1103515245u + 12345u;
    v += ((noise >> 16) & 0xFF) / 255.0 * 0.02 - 0.01;
    const int s = static_cast<int>(v * 32767);
    for (int c = 0; c < channels; ++c) {
      pcm.push_back(static_cast<uint8_t>(s & 0xFF));
      pcm.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
    }
  }
  return pcm;
}

void AnalyseOneSecond(benchmark::State& state, int channels, int order, int shiftRatio, int windowKind) {
  CAudioWorkspace workspace(0, 11025, channels, 16, 32768, 1, order, shiftRatio, nullptr, nullptr);
  const std::vector<uint8_t> second = VoiceSecond(11025, channels);
  const int buffer = workspace.soundInput->BufferBytes();
  float sink = 0;
  auto consumer = [&](const float* spectrum, float level) { sink += spectrum[100] + level; };
  // Fill the pipe once so every measured second analyses its full share.
  workspace.Analyse(second.data(), static_cast<int>(second.size()), windowKind, consumer);

  long buffers = 0;
  long frames = 0;
  const long allocationsBefore = AllocationCount();
  for (auto _ : state) {
    for (size_t at = 0; at + buffer <= second.size(); at += buffer) {
      frames += workspace.Analyse(second.data() + at, buffer, windowKind, consumer);
      ++buffers;
    }
  }
  benchmark::DoNotOptimize(sink);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
  state.counters["allocs/buffer"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - allocationsBefore) / std::max(buffers, 1L));
}

void BM_SingingScreenChain(benchmark::State& state) { AnalyseOneSecond(state, 2, 13, 1, swHamming); }
void BM_InputTestChain(benchmark::State& state) { AnalyseOneSecond(state, 1, 11, 5, swNone); }

BENCHMARK(BM_SingingScreenChain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InputTestChain)->Unit(benchmark::kMicrosecond);

}  // namespace
