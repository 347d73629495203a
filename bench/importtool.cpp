// The import tool's download and batch import. The batch import: 1,000 new songs of about 30 KB each, found
// under the music folder, keyed, loaded and appended to a catalogue that is
// empty or already holds 100,000 songs. The time should not grow with the
// catalogue: every song is looked up by key and appended at the end.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "bench/BenchFolder.h"
#include "bench/KnownCatalogue.h"
#include "engine/catalogue/EntryCollection.h"
#include "importtool/BatchImport.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/Stream.h"
#include "platform/net/HttpCli.h"
#include "tests/importtool/HttpFixture.h"
#include "tests/importtool/SongFixtures.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSongs = 1000;
constexpr int kNotesFor30KB = 2100;

// The songs, 20 to a folder as a collection on disk would be.
void WriteSongs(const std::string& music) {
  for (int i = 0; i < kSongs; ++i) {
    const std::string folder = music + "/album" + std::to_string(i / 20);
    fs::create_directories(folder);
    std::ofstream(folder + "/track" + std::to_string(i) + ".kar", std::ios::binary) << NumberedSong(i, kNotesFor30KB);
  }
}

void BatchImportThousandSongs(benchmark::State& state) {
  TBenchFolder folder;
  const std::string music = folder.File("music"), catalogue = folder.File("jukebox.dat");
  WriteSongs(music);
  int found = 0;
  for (auto _ : state) {
    state.PauseTiming();
    WriteKnownCatalogue(catalogue, int(state.range(0)));
    state.ResumeTiming();
    found = BatchImportFolder(catalogue, music, nullptr);
  }
  if (found != kSongs) state.SkipWithError("not every song was found");
  state.SetItemsProcessed(state.iterations() * kSongs);
  state.counters["song_kb"] = double(fs::file_size(music + "/album0/track0.kar")) / 1024.0;
}
BENCHMARK(BatchImportThousandSongs)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same with nothing to import: what opening and saving the catalogue
// cost on their own, to set against the import of the thousand songs.
void BatchImportNoSongs(benchmark::State& state) {
  TBenchFolder folder;
  const std::string music = folder.File("music"), catalogue = folder.File("jukebox.dat");
  fs::create_directories(music);
  for (auto _ : state) {
    state.PauseTiming();
    WriteKnownCatalogue(catalogue, int(state.range(0)));
    state.ResumeTiming();
    BatchImportFolder(catalogue, music, nullptr);
  }
}
BENCHMARK(BatchImportNoSongs)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

namespace {

// Resident memory of the process now, in KB.
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

// A 64 MB download from the HTTP fixture on 127.0.0.1 through the client, the
// body written to a file as it comes: the client hands the body on in pieces
// and holds back at most a small window, so the resident memory stays flat.
void DownloadSixtyFourMegabytes(benchmark::State& state) {
  TBenchFolder folder;
  const std::string archive = folder.File("big.zip");
  {
    std::ofstream out(archive, std::ios::binary);
    const std::string block(1 << 20, 'z');
    for (int i = 0; i < 64; ++i) out << block;
  }
  THttpFixture server(archive);
  long growthKb = 0;
  for (auto _ : state) {
    THttpCli client(nullptr);
    client.SetURL(server.Host("ok") + "/update/music/default.zip");
    std::ofstream body(folder.File("received"), std::ios::binary);
    const long before = ResidentKb();
    long peak = before, received = 0, sampledAt = 0;
    bool done = false;
    int error = -1;
    client.OnDocData = [&](TObject*, const char* data, size_t length) {
      body.write(data, std::streamsize(length));
      received += long(length);
      if (received - sampledAt >= (1 << 20)) {
        sampledAt = received;
        peak = std::max(peak, ResidentKb());
      }
    };
    client.OnRequestDone = [&](TObject*, THttpRequest, int e) {
      error = e;
      done = true;
    };
    client.GetASync();
    MainLoop().RunUntil([&] { return done; });
    if (error != 0 || received != 64L << 20) state.SkipWithError("the download failed");
    growthKb = std::max(growthKb, peak - before);
  }
  state.SetBytesProcessed(state.iterations() * (int64_t(64) << 20));
  state.counters["rss_growth_mb"] = double(growthKb) / 1024.0;
}
BENCHMARK(DownloadSixtyFourMegabytes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
