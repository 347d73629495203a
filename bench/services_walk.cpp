// The import wizard's search for songs: a walk of 20,000 files in 200
// folders, half of them songs, with handlers that do nothing, so every song
// costs one real round trip to the UI thread. Target: under 1 s.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "services/FileEnumerator.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFolders = 200;
constexpr int kFilesPerFolder = 100;

class SongTree {
 public:
  SongTree() {
    std::string name = (fs::temp_directory_path() / "larkspur-bench-walk-XXXXXX").string();
    if (!mkdtemp(name.data())) std::abort();
    root_ = name;
    for (int f = 0; f < kFolders; ++f) {
      // Ten folders at the top, each with its share below it.
      const fs::path folder = f < 10 ? root_ / ("artist-" + std::to_string(f))
                                     : root_ / ("artist-" + std::to_string(f % 10)) / ("album-" + std::to_string(f));
      fs::create_directories(folder);
      for (int i = 0; i < kFilesPerFolder; ++i) {
        const char* extension = i % 2 == 0 ? ".mid" : ".txt";
        FILE* file = std::fopen((folder / ("song-" + std::to_string(i) + extension)).c_str(), "wb");
        if (file == nullptr) std::abort();
        std::fputs("MThd", file);
        std::fclose(file);
      }
    }
  }
  ~SongTree() { fs::remove_all(root_); }
  std::string Root() const { return root_.string(); }

 private:
  fs::path root_;
};

// range(0): 1 with handlers (one synchronised call per song and folder), 0
// without (no call at all); the difference over the events is the cost of a
// round trip to the UI thread.
void BM_WalkSongTree(benchmark::State& state) {
  static SongTree tree;
  const bool handlers = state.range(0) != 0;
  int found = 0;
  for (auto _ : state) {
    TTheadFileEnumerator walk;
    walk.RootFolder = tree.Root();
    walk.ExtensionList = ".KAR,.MID,.MIDI";
    if (handlers) {
      walk.OnFile = [](double&, TStringList*, bool, bool) {};
      walk.OnDirDone = [](double&, int, const std::string&, bool, bool) {};
    }
    walk.Start();
    walk.WaitFor();
    found = walk.Files()->Count();
  }
  if (found != kFolders * kFilesPerFolder / 2) state.SkipWithError("the walk missed songs");
  state.counters["songs"] = found;
  state.counters["us_per_event"] = benchmark::Counter(double(found + kFolders + 2) / 1e6,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WalkSongTree)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
