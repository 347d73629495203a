// The main window over a catalogue of 100,000 songs, headless: a switch
// between two list panels (the list built from the catalogue, ordered,
// filtered and its first page painted), and the filter applied to the
// whole catalogue. The songs' records are read from the file at the first
// build; the figures after it are the window's own work.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/catalogue/EntryCollection.h"
#include "jukebox/MainWindow.h"
#include "jukebox/ProgramWindows.h"
#include "platform/core/Files.h"
#include "platform/core/Random.h"
#include "platform/core/SysUtils.h"
#include "platform/display/Display.h"

// Sets what the filter box sets when its quiet time ends.
class TMainWindowTestAccess {
 public:
  static void SetAppliedFilter(TfrmMain& form, const std::string& text) { form.lists_.SetFilter(text); }
};

namespace {

constexpr int kSongs = 100000;
const char* const kWords[] = {"Love", "Night", "Blue", "Dance", "Heart", "Rain", "Fire", "Gold", "Moon", "River",
                              "Star", "Road", "Summer", "Dream", "Light", "Stone"};

std::string Words(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::string(i ? " " : "") + kWords[Random(16)];
  return text;
}

void WriteCatalogue(const std::string& path) {
  UMidiEntryCollection catalogue;
  catalogue.Open(path);
  std::vector<std::unique_ptr<TMidiMemoryEntry>> items;
  for (int i = 0; i < kSongs; ++i) {
    auto entry = std::make_unique<TMidiEntry>();
    entry->FileSize = 10000 + i;
    entry->Crc = uint32_t(i) * 2654435761u;
    entry->Title = Words(3);
    entry->Artist = Words(2);
    entry->Locations.push_back("/music/set" + std::to_string(i % 50) + "/" + entry->Title + ".kar");
    entry->Category = Random(6);
    entry->PlayCount = Random(10);
    entry->Rating = Random(6);
    entry->HighScores[0].Score = Random(20000);
    entry->Length = 60000 + Random(180000);
    items.push_back(std::make_unique<TMidiMemoryEntry>(entry->FileSize, entry->Crc, std::move(entry)));
  }
  catalogue.AddAll(std::move(items));
  catalogue.Save();
}

class TProgram {
 public:
  TProgram() {
    folder_ = std::filesystem::temp_directory_path() / ("larkspur-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_ / "data");
    SetProgramPathOverride((folder_ / "Larkspur").string());
    WriteText(folder_ / "Larkspur.ini", "[Defaults]\ndeveloper.mode=1\n");
    SetRandSeed(7);
    WriteCatalogue((folder_ / "data" / "jukebox.dat").string());
    TDisplay::ResetHeadless("800x600");
    CreateMainWindow();
    frmMain->Show();
    Application->ProcessMessages();
  }
  ~TProgram() {
    FreeProgramWindows();
    frmMain = nullptr;
    std::filesystem::remove_all(folder_);
  }
  static void WriteText(const std::filesystem::path& path, const std::string& text) {
    FILE* f = fopen(path.c_str(), "wb");
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
  }

 private:
  std::filesystem::path folder_;
};

TProgram& Program() {
  static TProgram program;
  return program;
}

void BM_PanelSwitch(benchmark::State& state) {
  Program();
  TMainWindowTestAccess::SetAppliedFilter(*frmMain, "");
  bool toAll = false;
  for (auto _ : state) {
    frmMain->pnlMultipleClick(toAll ? static_cast<TObject*>(frmMain->pnlMultiple) : frmMain->pnlCustom[0]);
    Application->ProcessMessages();  // the first page painted
    toAll = !toAll;
  }
  state.counters["songs_listed"] = double(frmMain->SongLists().Base().size());
}
BENCHMARK(BM_PanelSwitch)->Unit(benchmark::kMillisecond)->Iterations(20);

// The switch onto the whole catalogue alone (all hits: 100,000 songs ordered by artist).
void BM_SwitchToAllHits(benchmark::State& state) {
  Program();
  TMainWindowTestAccess::SetAppliedFilter(*frmMain, "");
  for (auto _ : state) {
    state.PauseTiming();
    frmMain->pnlMultipleClick(frmMain->pnlCustom[1]);
    state.ResumeTiming();
    frmMain->pnlMultipleClick(frmMain->pnlMultiple);
    Application->ProcessMessages();
  }
  state.counters["songs_listed"] = double(frmMain->SongLists().Base().size());
}
BENCHMARK(BM_SwitchToAllHits)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FilterAllHits(benchmark::State& state) {
  Program();
  if (frmMain->SongLists().Panel() != 0) frmMain->pnlMultipleClick(frmMain->pnlMultiple);
  const char* const filters[] = {"MOON", "RIVER STAR", "GOLD.KAR"};
  int i = 0;
  for (auto _ : state) {
    TMainWindowTestAccess::SetAppliedFilter(*frmMain, filters[i++ % 3]);
    frmMain->ApplyTextFilter();
    frmMain->ShowListTotals();
    frmMain->ShowListPage();
    Application->ProcessMessages();
  }
  state.counters["songs_shown"] = double(frmMain->SongLists().Shown().size());
}
BENCHMARK(BM_FilterAllHits)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
