// Plays a dense song (about 3500 channel messages over 10 s on four tracks)
// through the sequencer and output threads to a recording device, with the
// main thread serving the sequencer's synchronised calls as the singing
// screen does. Reports how late the sends were against their due times and
// the CPU time of both threads.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/MidiFile.h"
#include "engine/MidiOutPlayer.h"
#include "engine/ThreadPlayer.h"
#include "platform/core/Clock.h"
#include "platform/core/Thread.h"
#include "platform/media/MidiRecorder.h"
#include "tests/engine/MidiBuilder.h"

namespace {

constexpr int kSongMs = 10000;
constexpr int kStepMs = 20;  // division 500 at the default tempo: one tick a millisecond

// Each step: on three channels the previous note ends and a new one starts,
// and the fourth track bends the pitch of its channel.
std::string DenseSong() {
  std::vector<midi_test::TrackBytes> tracks(4);
  for (int t = 0; t < 3; ++t) {
    auto channel = static_cast<uint8_t>(t);
    tracks[t].Raw(0, {static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(t * 8)});
    uint8_t previous = 0;
    for (int step = 0; step < kSongMs / kStepMs; ++step) {
      auto note = static_cast<uint8_t>(48 + (step * 7 + t * 4) % 36);
      uint32_t delta = step == 0 ? 0 : kStepMs;
      if (step > 0) tracks[t].NoteOff(delta, channel, previous), delta = 0;
      tracks[t].NoteOn(delta, channel, note, 90);
      previous = note;
    }
    tracks[t].NoteOff(kStepMs, channel, previous).End();
  }
  for (int step = 0; step < kSongMs / kStepMs; ++step) {
    auto bend = static_cast<uint8_t>(0x40 + (step % 16) - 8);
    tracks[3].Raw(step == 0 ? 0 : kStepMs, {0xE3, 0x00, bend});
  }
  tracks[3].End();
  return midi_test::Song(1, 500, tracks);
}

double Percentile(const std::vector<int64_t>& sorted, double fraction) {
  size_t index = static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
  return static_cast<double>(sorted[index]) / 1000.0;
}

void BM_PlayDenseSong(benchmark::State& state) {
  TMidiFile file;
  midi_test::Load(file, DenseSong());
  unsigned device = AddMidiRecordingDevice("benchmark recording");
  TMidiOutPlayer out;
  if (!out.Open(static_cast<int32_t>(device))) {
    state.SkipWithError("cannot open the recording device");
    return;
  }
  for (auto _ : state) {
    std::unique_ptr<TPlayPointer> pointer(file.CreatePlayPointer());
    TSendTimingLog log(file.Events.size());
    size_t calls = 0;
    auto player = std::make_unique<TMidiThreadPlayer>(&out, true, [&calls] { ++calls; },
                                                      pointer.get(), &file);
    player->SetTimingLog(&log);
    player->Resume();
    while (!pointer->Finished) CheckSynchronize(50);

    std::vector<int64_t> late(log.lateMicros.begin(),
                              log.lateMicros.begin() + static_cast<long>(log.count.load()));
    std::sort(late.begin(), late.end());
    double sequencerMs = player->CpuMicros() / 1000.0;
    double outputMs = player->OutputThread().CpuMicros() / 1000.0;
    player.reset();
    state.counters["sent"] = static_cast<double>(late.size());
    state.counters["late_p50_ms"] = Percentile(late, 0.5);
    state.counters["late_p99_ms"] = Percentile(late, 0.99);
    state.counters["late_max_ms"] = static_cast<double>(late.back()) / 1000.0;
    state.counters["sequencer_cpu_ms"] = sequencerMs;
    state.counters["output_cpu_ms"] = outputMs;
    state.counters["cpu_pct_of_core"] = (sequencerMs + outputMs) * 100.0 / kSongMs;
    state.counters["owner_calls"] = static_cast<double>(calls);
  }
}

BENCHMARK(BM_PlayDenseSong)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
