// The import wizard's work against a large catalogue of 100,000 songs:
// keying found files (one a tick on the analysis page), applying the
// selection filter to 20,000 new songs, and importing 10,000 marked songs.
// None of these may grow with the square of the songs: the repeats of a
// scan, the catalogue and the cache are looked up by key, and the imported
// songs leave the lists in one pass.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "bench/KnownCatalogue.h"
#include "engine/catalogue/EntryCollection.h"
#include "jukebox/ImportWizard.h"
#include "platform/core/Files.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/Timer.h"
#include "platform/display/Display.h"
#include "platform/ui/Edit.h"
#include "services/FileEnumerator.h"
#include "skinctl/BmpButton.h"
#include "tests/engine/MidiBuilder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCatalogueSongs = 100000;
constexpr int kKeyedFiles = 200;
constexpr int kNewSongs = 20000;

std::string TempFolder() {
  char pattern[] = "/tmp/larkspur-bench-jukebox-XXXXXX";
  return std::string(mkdtemp(pattern)) + "/";
}

// A song of `notes` notes, told apart by its title.
std::string Song(const std::string& title, int notes) {
  midi_test::TrackBytes t;
  t.TrackName(0, title);
  for (int i = 0; i < 12; ++i) t.Lyric(0, "La");
  for (int i = 0; i < notes; ++i) t.NoteOn(0, 0, uint8_t(40 + i % 40), 100).NoteOff(120, 0, uint8_t(40 + i % 40));
  t.End();
  return midi_test::Song(0, 480, {t});
}

// A program folder with its catalogue of 100,000 songs and a wizard lent it.
class TImportWorld {
 public:
  TImportWorld() : root_(TempFolder()) {
    TDisplay::ResetHeadless("800x600");
    fs::create_directories(root_ + "data/tmp");
    SetProgramPathOverride(root_ + "Larkspur");
    WriteKnownCatalogue(root_ + "data/jukebox.dat", kCatalogueSongs);
    catalogue_.Open(root_ + "data/jukebox.dat");
    wizard_ = new TfrmJukeBox(nullptr);
    wizard_->SetTargetJukebox(&catalogue_);
  }
  ~TImportWorld() {
    delete wizard_;
    catalogue_.Save();
    fs::remove_all(root_);
  }

  // Writes `count` songs of about `notes` notes each into a new folder.
  std::string WriteSongs(const std::string& name, int count, int notes) {
    const std::string folder = root_ + name + "/";
    for (int i = 0; i < count; ++i) {
      const std::string album = folder + "album" + std::to_string(i / 100) + "/";
      fs::create_directories(album);
      const char* half = i % 2 == 0 ? "even" : "odd";
      const std::string title = std::string(half) + " " + name + " " + std::to_string(i);
      std::ofstream(album + title + ".mid", std::ios::binary) << Song(title, notes);
    }
    return folder;
  }

  // Walks the folder and goes on to the analysis page.
  void ScanToAnalysis(const std::string& folder) {
    wizard_->SetWizardPage(TWizardPage::Folder);
    wizard_->StartFolderScan(folder);
    wizard_->WalkThread()->WaitFor();
    wizard_->btnNextClick(wizard_->btnNext);
  }
  void Tick() { wizard_->timerAnalysisTimer(nullptr); }
  void RunTicks() {
    while (wizard_->timerAnalysis->Enabled()) Tick();
  }

  TfrmJukeBox* wizard() { return wizard_; }
  UMidiEntryCollection& catalogue() { return catalogue_; }

 private:
  std::string root_;
  UMidiEntryCollection catalogue_;
  TfrmJukeBox* wizard_ = nullptr;
};

TImportWorld& World() {
  static TImportWorld world;
  return world;
}

// Page 2's work per tick: one found file of about 50 KB keyed (read whole
// for its CRC-32) and looked up among the catalogue's 100,000 songs.
void KeyFoundFileAgainstLargeCatalogue(benchmark::State& state) {
  TImportWorld& world = World();
  static const std::string folder = world.WriteSongs("keyed", kKeyedFiles, 6400);
  int keyed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    world.ScanToAnalysis(folder);
    state.ResumeTiming();
    for (int i = 0; i < kKeyedFiles; ++i) world.Tick();
    keyed += kKeyedFiles;
  }
  if (world.wizard()->Scan().NewSongs().size() != size_t(kKeyedFiles)) state.SkipWithError("not every file was new");
  state.SetItemsProcessed(keyed);
  state.counters["file_kb"] =
      double(fs::file_size(world.wizard()->Scan().NewSongs().at(0).Path)) / 1024.0;
  state.counters["ms_per_file"] =
      benchmark::Counter(double(keyed) / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(KeyFoundFileAgainstLargeCatalogue)->Unit(benchmark::kMillisecond)->Iterations(5);

// The 20,000 new songs, keyed and their records built, on the selection page.
void PrepareSelection(TImportWorld& world) {
  static bool done = false;
  if (done) return;
  done = true;
  world.ScanToAnalysis(world.WriteSongs("new", kNewSongs, 8));
  world.RunTicks();  // keys every file, then builds every record
  world.RunTicks();
}

// Types the filter and lets its rest pass; the filter is applied by the
// next turn of the message loop, which is timed.
void TypeFilter(TfrmJukeBox* wizard, const std::string& text) {
  wizard->edtFilter->SetText(text);
  std::this_thread::sleep_for(std::chrono::milliseconds(1600));
}

void ApplyRestedFilter() { MainLoop().ProcessMessages(); }

void FilterTwentyThousandNewSongs(benchmark::State& state) {
  TImportWorld& world = World();
  PrepareSelection(world);
  TfrmJukeBox* wizard = world.wizard();
  const char* texts[] = {"EVEN", "ODD NEW 1"};
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string text = texts[round++ % 2];
    TypeFilter(wizard, text);
    state.ResumeTiming();
    ApplyRestedFilter();
    if (wizard->SelectionView().AppliedFilter() != text) state.SkipWithError("the filter was not applied");
  }
  state.counters["new_songs"] = double(wizard->Scan().NewSongs().size());
  state.counters["shown"] = double(wizard->SelectionView().Shown().size());
}
BENCHMARK(FilterTwentyThousandNewSongs)->Unit(benchmark::kMillisecond)->Iterations(4);

// Marks the 10,000 songs the filter shows and imports them into the
// catalogue of 100,000.
void ImportTenThousandMarkedSongs(benchmark::State& state) {
  TImportWorld& world = World();
  PrepareSelection(world);
  TfrmJukeBox* wizard = world.wizard();
  int imported = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TypeFilter(wizard, "EVEN");
    ApplyRestedFilter();
    wizard->btnSelectAllClick(wizard->btnSelectAll);
    const int before = world.catalogue().Count();
    state.ResumeTiming();
    wizard->btnImportClick(wizard->btnImport);
    state.PauseTiming();
    imported = world.catalogue().Count() - before;
    state.ResumeTiming();
  }
  if (imported != kNewSongs / 2) state.SkipWithError("not every marked song was imported");
  state.counters["imported"] = imported;
}
BENCHMARK(ImportTenThousandMarkedSongs)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
