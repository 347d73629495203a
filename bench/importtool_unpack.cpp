// Unpacking the sample archive: a real one of 2,000 songs of about 30 KB, and
// the hostile ones the unpacker refuses (a 64 MB bomb of a few kilobytes,
// four entries sharing one item's data, 100,000 items, an item stating 3 GB).
// Each reports the time, the growth of the peak resident memory while it ran
// and the bytes left in the target folder: a refused archive should cost
// about as little as reading its directory and leave nothing behind.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "bench/BenchFolder.h"
#include "importtool/SampleArchive.h"
#include "tests/importtool/SongFixtures.h"
#include "tests/importtool/ZipBuilder.h"

namespace {

namespace fs = std::filesystem;

// The peak resident memory of the process in KB, and its reset to the present
// use, so each run measures its own peak.
long PeakResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

uint64_t BytesIn(const std::string& folder) {
  uint64_t bytes = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    if (e.path().filename() != "default.zip" && e.is_regular_file()) bytes += e.file_size();
  }
  return bytes;
}

struct TArchiveCase {
  const char* name;
  std::function<std::vector<TZipItem>()> items;
  std::function<bool(const std::string&)> edit;
  TUnpackStatus expected;
};

const TArchiveCase kCases[] = {
    {"2000 songs",
     [] {
       std::vector<TZipItem> items;
       for (int i = 0; i < 2000; ++i) items.push_back({"s" + std::to_string(i) + ".kar", NumberedSong(i, 2100)});
       return items;
     },
     nullptr, TUnpackStatus::kUnpacked},
    {"bomb", [] { return std::vector<TZipItem>{{"bomb.mid", std::string(size_t(64) << 20, '\0')}}; }, nullptr,
     TUnpackStatus::kDamaged},
    {"shared data",
     [] {
       const std::string zeros(size_t(16) << 20, '\0');
       return std::vector<TZipItem>{{"a.mid", zeros}, {"b.mid", zeros}, {"c.mid", zeros}, {"d.mid", zeros}};
     },
     [](const std::string& zip) { return ShareData(zip, 1, 0) && ShareData(zip, 2, 0) && ShareData(zip, 3, 0); },
     TUnpackStatus::kDamaged},
    {"100000 items",
     [] {
       std::vector<TZipItem> items(static_cast<size_t>(100000));
       for (size_t i = 0; i < items.size(); ++i) items[i].name = "s" + std::to_string(i) + ".mid";
       return items;
     },
     nullptr, TUnpackStatus::kDamaged},
    {"3 GB stated", [] { return std::vector<TZipItem>{{"a.mid", "tiny"}}; },
     [](const std::string& zip) { return SetStatedSize(zip, 0, 3u << 30); }, TUnpackStatus::kDamaged},
};

void UnpackArchive(benchmark::State& state) {
  const TArchiveCase& c = kCases[state.range(0)];
  state.SetLabel(c.name);
  TBenchFolder folder;
  const std::string target = folder.File("default"), archive = target + "/default.zip";
  fs::create_directories(target);
  if (!WriteZip(archive, c.items()) || (c.edit && !c.edit(archive))) {
    state.SkipWithError("the archive could not be made");
    return;
  }
  long growthKb = 0;
  uint64_t left = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (const fs::directory_entry& e : fs::directory_iterator(target)) {
      if (e.path().filename() != "default.zip") fs::remove(e.path());
    }
    ResetPeakResident();
    const long before = PeakResidentKb();
    state.ResumeTiming();
    const TUnpackResult result = UnpackArchiveFlat(archive, target);
    state.PauseTiming();
    growthKb = std::max(growthKb, PeakResidentKb() - before);
    left = BytesIn(target);
    if (result.status != c.expected) state.SkipWithError("the archive was not taken as expected");
    state.ResumeTiming();
  }
  state.counters["archive_kb"] = double(fs::file_size(archive)) / 1024.0;
  state.counters["peak_rss_growth_mb"] = double(growthKb) / 1024.0;
  state.counters["left_mb"] = double(left) / (1024.0 * 1024.0);
}
BENCHMARK(UnpackArchive)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
