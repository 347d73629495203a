// Plays a dense song (about 3500 channel messages over 10 s on four tracks)
// through the sequencer and output threads to a recording device, with the
// main thread serving the sequencer's synchronised calls as the singing
// screen does. Reports how late the sends were against their due times and
// the CPU time of both threads.
//
// The same for one song of 32,767 half-second notes over 10 s spread on 1,
// 2,000, 8,000 and 32,767 tracks; and the cost of one step of the play
// pointer through those songs, as the two threads walk it, without the waits.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/playback/MidiOutPlayer.h"
#include "engine/playback/ThreadPlayer.h"
#include "engine/song/MidiFile.h"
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

// kNotes notes of 500 ms, starting 10000 / kNotes ms apart, note k on track
// k % tracks; each track with its end.
constexpr int kNotes = 32767;
constexpr int kSpreadMs = 10000;
constexpr int kNoteMs = 500;

std::string ManyTrackSong(int trackCount) {
  struct Timed {
    uint32_t ms;
    uint8_t status, note, velocity;
  };
  std::vector<std::vector<Timed>> planned(static_cast<size_t>(trackCount));
  for (int k = 0; k < kNotes; ++k) {
    auto& track = planned[static_cast<size_t>(k % trackCount)];
    const auto on = static_cast<uint32_t>(int64_t{k} * kSpreadMs / kNotes);
    const auto channel = static_cast<uint8_t>(k % 16), note = static_cast<uint8_t>(36 + k % 60);
    track.push_back({on, static_cast<uint8_t>(0x90 | channel), note, 90});
    track.push_back({on + kNoteMs, static_cast<uint8_t>(0x80 | channel), note, 0});
  }
  std::vector<midi_test::TrackBytes> tracks(planned.size());
  for (size_t t = 0; t < planned.size(); ++t) {
    auto& events = planned[t];
    std::stable_sort(events.begin(), events.end(), [](const Timed& a, const Timed& b) { return a.ms < b.ms; });
    uint32_t at = 0;
    for (const Timed& e : events) {
      tracks[t].Raw(e.ms - at, {e.status, e.note, e.velocity});
      at = e.ms;
    }
    tracks[t].End();
  }
  return midi_test::Song(1, 500, tracks);
}

double Percentile(const std::vector<int64_t>& sorted, double fraction) {
  size_t index = static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
  return static_cast<double>(sorted[index]) / 1000.0;
}

// Plays the file once in real time per iteration and reports lateness and CPU time.
void PlayAndReport(benchmark::State& state, const TMidiFile& file, int songMs) {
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
    state.counters["cpu_pct_of_core"] = (sequencerMs + outputMs) * 100.0 / songMs;
    state.counters["owner_calls"] = static_cast<double>(calls);
  }
}

void BM_PlayDenseSong(benchmark::State& state) {
  TMidiFile file;
  midi_test::Load(file, DenseSong());
  PlayAndReport(state, file, kSongMs);
}

BENCHMARK(BM_PlayDenseSong)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlayManyTracks(benchmark::State& state) {
  TMidiFile file;
  midi_test::Load(file, ManyTrackSong(static_cast<int>(state.range(0))));
  PlayAndReport(state, file, file.Length);
}

BENCHMARK(BM_PlayManyTracks)->Arg(1)->Arg(2000)->Arg(8000)->Arg(32767)->Iterations(1)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// One step as the output thread takes it: whether an event is left, then the
// next event into the pointer's current event.
void BM_PlayPointerStep(benchmark::State& state) {
  TMidiFile file;
  midi_test::Load(file, ManyTrackSong(static_cast<int>(state.range(0))));
  int64_t steps = 0;
  for (auto _ : state) {
    std::unique_ptr<TPlayPointer> pointer(file.CreatePlayPointer());
    while (file.HasMoreEvents(*pointer) && file.NextEvent(pointer->CurrentEvent, *pointer)) ++steps;
  }
  state.SetItemsProcessed(steps);
  // Steps in billions per second, inverted: nanoseconds a step.
  state.counters["ns_per_event"] = benchmark::Counter(static_cast<double>(steps) * 1e-9,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_PlayPointerStep)->Arg(1)->Arg(2000)->Arg(8000)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace
