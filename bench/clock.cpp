// How late SleepUntil wakes in real time (the MIDI output thread sleeps to
// each event's due time), and what a round trip from a worker to the UI
// thread's loop costs.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/Sync.h"
#include "platform/core/Thread.h"

namespace {

uint64_t MonotonicNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000000u + static_cast<uint64_t>(ts.tv_nsec);
}

class TLatenessProbe : public TThread {
 public:
  TLatenessProbe(int count, TThreadPriority priority) : count_(count) { SetPriority(priority); }
  ~TLatenessProbe() override { WaitFor(); }
  std::vector<double> lateUs;

 protected:
  void Execute() override {
    lateUs.reserve(count_);
    for (int i = 0; i < count_; ++i) {
      uint64_t deadline = NowMs() + 2;
      SleepUntil(deadline);
      lateUs.push_back((static_cast<double>(MonotonicNs()) - deadline * 1e6) / 1e3);
    }
  }

 private:
  int count_;
};

double Percentile(std::vector<double>& sorted, double p) {
  size_t index = static_cast<size_t>(p * (sorted.size() - 1) + 0.5);
  return sorted[std::min(index, sorted.size() - 1)];
}

// Lateness of 500 deadlines 2 ms apart, in microseconds, measured on a thread
// of the given priority (time-critical: SCHED_FIFO when allowed, and tight
// timer slack either way).
void BM_SleepUntilLateness(benchmark::State& state) {
  auto priority = static_cast<TThreadPriority>(state.range(0));
  std::vector<double> all;
  for (auto _ : state) {
    TLatenessProbe probe(500, priority);
    probe.Start();
    probe.WaitFor();
    all.insert(all.end(), probe.lateUs.begin(), probe.lateUs.end());
  }
  std::sort(all.begin(), all.end());
  state.counters["median_us"] = Percentile(all, 0.5);
  state.counters["p99_us"] = Percentile(all, 0.99);
  state.counters["max_us"] = all.back();
}
BENCHMARK(BM_SleepUntilLateness)
    ->Arg(tpNormal)
    ->Arg(tpTimeCritical)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

class TEcho : public TMessageTarget {
 public:
  void Dispatch(TMessage&) override { answered.SetEvent(); }
  TEvent answered{false, false};
};

class TRoundTripper : public TThread {
 public:
  TRoundTripper(int count, bool send, TTargetHandle echo, TEvent& answered)
      : count_(count), send_(send), echo_(echo), answered_(answered) {}
  ~TRoundTripper() override { WaitFor(); }

 protected:
  void Execute() override {
    for (int i = 0; i < count_; ++i) {
      if (send_) {
        SendMessageTo(echo_, 1, 0, 0);
      } else {
        PostMessageTo(echo_, 1, 0, 0);
      }
      answered_.WaitFor();
    }
  }

 private:
  int count_;
  bool send_;
  TTargetHandle echo_;
  TEvent& answered_;
};

// A worker posts (0) or sends (1) a message to a target of the UI thread's
// running loop and waits until it has been dispatched; the time is per trip.
void BM_LoopRoundTrip(benchmark::State& state) {
  bool send = state.range(0) != 0;
  TEcho echo;
  TTargetHandle handle = MainLoop().AllocateHandle(&echo);
  constexpr int kTrips = 2000;
  for (auto _ : state) {
    TRoundTripper worker(kTrips, send, handle, echo.answered);
    worker.Start();
    MainLoop().RunUntil([&] { return worker.Finished(); });
    worker.WaitFor();
  }
  MainLoop().ReleaseHandle(handle);
  state.SetItemsProcessed(state.iterations() * kTrips);
  state.counters["per_trip"] = benchmark::Counter(
      static_cast<double>(state.iterations() * kTrips),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoopRoundTrip)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
