// Settings files as the programs read them: a file of junk keys at the size
// bound (1 MB), read whole, and the start's key reads on it; and a file far
// past the bound, which is refused without being read. "held" is the memory
// the reader keeps for the file (malloc's count, so run it without
// sanitizers).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bench/BenchFolder.h"
#include "platform/core/IniFiles.h"

namespace {

// The keys the main window reads at its start, more or less.
constexpr int kStartReads = 40;

// [Defaults] with short junk keys up to size bytes, the real keys at the end.
void WriteJunkSettings(const std::string& path, size_t size) {
  std::string text = "[Defaults]\n";
  for (int i = 0; text.size() + 32 < size; ++i) text += "k" + std::to_string(i) + "=1\n";
  text += "Skin=default\n";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

void ReadAtStart(TIniFile& ini) {
  for (int i = 0; i < kStartReads; ++i)
    benchmark::DoNotOptimize(ini.ReadString("Defaults", i % 2 ? "Skin" : "missing" + std::to_string(i), ""));
}

size_t MallocInUse() { return mallinfo2().uordblks; }

void ReadSettings(benchmark::State& state, const std::string& path) {
  size_t held = 0;
  for (auto _ : state) {
    const size_t before = MallocInUse();
    TIniFile ini(path);
    ReadAtStart(ini);
    held = MallocInUse() - before;
  }
  state.counters["held_MB"] = double(held) / (1 << 20);
}

void BM_IniJunkAtTheBound(benchmark::State& state) {
  TBenchFolder folder;
  const std::string path = folder.File("Larkspur.ini");
  WriteJunkSettings(path, 1 << 20);
  ReadSettings(state, path);
}
BENCHMARK(BM_IniJunkAtTheBound)->Unit(benchmark::kMillisecond);

// 100 MB of zeros, sparse: what a reader without the bound would take in.
void BM_IniFarPastTheBound(benchmark::State& state) {
  TBenchFolder folder;
  const std::string path = folder.File("Larkspur.ini");
  WriteJunkSettings(path, 1024);
  if (::truncate(path.c_str(), 100 << 20) != 0) state.SkipWithError("truncate failed");
  ReadSettings(state, path);
}
BENCHMARK(BM_IniFarPastTheBound)->Unit(benchmark::kMillisecond);

}  // namespace
