// Song files and the catalogue: loading and analysing MIDI songs, the CRC-32
// of a song key, and opening, searching, growing and saving a catalogue.
// Sizes run over a range so that a step that grows faster than its input
// shows in the figures. Targets: a song of 200,000 events loads in under
// 100 ms; a catalogue of 100,000 songs opens, saves and is repaired after a
// crash in under a second.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <utility>

#include "bench/BenchFolder.h"
#include "engine/catalogue/EntryCollection.h"
#include "engine/song/MidiFile.h"
#include "engine/song/SongKey.h"
#include "platform/core/Files.h"
#include "tests/engine/MidiBuilder.h"

namespace {

namespace fs = std::filesystem;

// A karaoke song of about `events` events: a conductor track with tempo
// changes, a lyric track, a melody and accompaniment tracks.
std::string KaraokeSong(int events) {
  using midi_test::TrackBytes;
  const int syllables = events / 20;
  TrackBytes conductor, words, melody;
  conductor.TrackName(0, "Conductor").Text(0, "@TBenchmark song").Text(0, "@TNobody");
  for (int i = 0; i < syllables / 16; ++i) conductor.Tempo(i ? 1920 : 0, 400000 + (i % 7) * 20000);
  conductor.End();
  for (int i = 0; i < syllables; ++i) words.Lyric(i ? 120 : 0, i % 8 == 7 ? "la " : "la");
  words.End();
  melody.TrackName(0, "Voice");
  for (int i = 0; i < syllables; ++i) melody.NoteOn(i ? 20 : 0, 3, 60 + i % 12, 100).NoteOff(100, 3, 60 + i % 12);
  melody.End();
  std::vector<TrackBytes> tracks = {conductor, words, melody};
  // Accompaniment on 13 more tracks makes up the rest.
  const int perTrack = (events - 3 * syllables) / 13 / 2;
  for (int t = 0; t < 13; ++t) {
    TrackBytes part;
    const uint8_t channel = static_cast<uint8_t>(t < 3 ? t : t + 1);
    for (int i = 0; i < perTrack; ++i)
      part.NoteOn(i ? 30 : 0, channel, 36 + (i * 7 + t) % 48, 80).NoteOff(30, channel, 36 + (i * 7 + t) % 48);
    tracks.push_back(part.End());
  }
  return midi_test::Song(1, 480, tracks);
}

void LoadLargeSong(benchmark::State& state) {
  const std::string song = KaraokeSong(static_cast<int>(state.range(0)));
  TMemoryStream stream;
  stream.Write(song.data(), static_cast<int64_t>(song.size()));
  size_t events = 0;
  for (auto _ : state) {
    TMidiFile file;
    stream.SetPosition(0);
    if (file.LoadFromStream(stream) != 0 || !file.MelodyFound) state.SkipWithError("the song did not load");
    events = file.Events.size();
  }
  state.counters["events"] = static_cast<double>(events);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * events));
}
BENCHMARK(LoadLargeSong)->RangeMultiplier(2)->Range(50000, 200000)->Unit(benchmark::kMillisecond);

void LoadFolderOfSmallSongs(benchmark::State& state) {
  TBenchFolder folder;
  std::vector<std::string> paths;
  for (int i = 0; i < 200; ++i) {
    paths.push_back(folder.File("song" + std::to_string(i) + ".kar"));
    TFileStream file(paths.back(), fmCreate);
    const std::string song = KaraokeSong(2000 + i * 10);
    file.Write(song.data(), static_cast<int64_t>(song.size()));
  }
  for (auto _ : state) {
    for (const auto& path : paths) {
      TMidiFile file;
      benchmark::DoNotOptimize(file.LoadFromFile(path));
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * paths.size()));
}
BENCHMARK(LoadFolderOfSmallSongs)->Unit(benchmark::kMillisecond);

// CRC-32 of a 10 MB song file, against zlib's crc32 over the same bytes in memory.
std::string TenMegabytes() {
  std::string bytes(10 << 20, '\0');
  std::mt19937 random(7);
  for (auto& b : bytes) b = static_cast<char>(random());
  return bytes;
}

void Crc32OfTenMegabyteFile(benchmark::State& state) {
  TBenchFolder folder;
  const std::string path = folder.File("big.mid");
  const std::string bytes = TenMegabytes();
  {
    TFileStream file(path, fmCreate);
    file.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
  }
  for (auto _ : state) benchmark::DoNotOptimize(Crc32OfFile(path));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(Crc32OfTenMegabyteFile)->Unit(benchmark::kMillisecond);

void ZlibCrc32OfTenMegabyteBuffer(benchmark::State& state) {
  const std::string bytes = TenMegabytes();
  for (auto _ : state)
    benchmark::DoNotOptimize(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(ZlibCrc32OfTenMegabyteBuffer)->Unit(benchmark::kMillisecond);

// A catalogue of `songs` songs, each with a location, written straight to a file.
void WriteCatalogue(const std::string& path, int songs) {
  UMidiEntryCollection catalogue;
  for (int i = 0; i < songs; ++i) {
    auto entry = std::make_unique<TMidiEntry>();
    entry->FileSize = 10000 + i;
    entry->Crc = static_cast<uint32_t>(i) * 2654435761u;
    entry->Title = "Song number " + std::to_string(i);
    entry->Artist = "Artist " + std::to_string(i % 997);
    entry->CleanedTitle = entry->Title;
    entry->CleanedArtist = entry->Artist;
    entry->Length = 180000;
    entry->Locations.push_back("/home/singer/Music/karaoke/" + entry->Title + ".kar");
    catalogue.Add(std::make_unique<TMidiMemoryEntry>(entry->FileSize, entry->Crc, std::move(entry)));
  }
  TFileStream file(path, fmCreate);
  catalogue.WriteAll(file);
}

void OpenCatalogue(benchmark::State& state) {
  TBenchFolder folder;
  const std::string path = folder.File("jukebox.dat");
  WriteCatalogue(path, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    UMidiEntryCollection catalogue;
    catalogue.Open(path);
    if (catalogue.Count() != state.range(0)) state.SkipWithError("songs missing");
  }
  state.counters["MB"] = static_cast<double>(fs::file_size(path)) / 1e6;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(OpenCatalogue)->RangeMultiplier(2)->Range(25000, 100000)->Unit(benchmark::kMillisecond);

// A save after the first song changed in memory only: the whole catalogue
// is written again. Arg 1: nothing changed, so the save compares the file
// with what it would write and writes nothing.
void SaveCatalogue(benchmark::State& state) {
  TBenchFolder folder;
  const std::string path = folder.File("jukebox.dat");
  WriteCatalogue(path, static_cast<int>(state.range(0)));
  const bool unchanged = state.range(1) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    UMidiEntryCollection catalogue;
    catalogue.Open(path);
    if (!unchanged) catalogue.Item(0)->Entry->PlayCount += 1;
    state.ResumeTiming();
    if (!catalogue.Save()) state.SkipWithError("the save failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SaveCatalogue)
    ->ArgsProduct({{25000, 50000, 100000}, {0, 1}})
    ->ArgNames({"songs", "unchanged"})
    ->Unit(benchmark::kMillisecond);

// Opening a damaged catalogue: the damaged file is kept aside and the
// readable songs written to a sound one. Damage 0: a crash tore the last
// record; 1: a byte of the first record changed (a space before its title's
// length made a digit), so the reading goes on at the record after it.
void RepairCatalogue(benchmark::State& state) {
  TBenchFolder folder;
  const std::string path = folder.File("jukebox.dat");
  const std::string damaged = folder.File("damaged.dat");
  const int songs = static_cast<int>(state.range(0));
  WriteCatalogue(damaged, songs);
  if (state.range(1) == 0) {
    fs::resize_file(damaged, fs::file_size(damaged) - 100);
  } else {
    std::fstream file(damaged, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(67 + 2 * 34 + 25);  // past the version and count blocks and the first record's key
    file.put('9');
  }
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(path + ".bad");
    fs::copy_file(damaged, path, fs::copy_options::overwrite_existing);
    state.ResumeTiming();
    UMidiEntryCollection catalogue;
    catalogue.Open(path);
    if (catalogue.Count() != songs - 1 || catalogue.SongsLost() != 1 || !fs::exists(path + ".bad"))
      state.SkipWithError("the repair failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RepairCatalogue)
    ->ArgsProduct({{25000, 50000, 100000}, {0, 1}})
    ->ArgNames({"songs", "damage"})
    ->Unit(benchmark::kMillisecond);

// Looking up songs by key, as an import does for every file it finds.
void FindInCatalogue(benchmark::State& state) {
  TBenchFolder folder;
  const std::string path = folder.File("jukebox.dat");
  const int songs = static_cast<int>(state.range(0));
  WriteCatalogue(path, songs);
  UMidiEntryCollection catalogue;
  catalogue.Open(path);
  int i = 0;
  for (auto _ : state) {
    const int n = (i++ * 7919) % (2 * songs);  // half of them unknown
    benchmark::DoNotOptimize(catalogue.Find(10000 + n, static_cast<uint32_t>(n) * 2654435761u));
  }
}
BENCHMARK(FindInCatalogue)->RangeMultiplier(4)->Range(25000, 100000);

// An import of 10,000 new songs into a catalogue of `songs`: each found by
// key (unknown), then appended and counted in the file.
void ImportTenThousandSongs(benchmark::State& state) {
  TBenchFolder folder;
  const std::string path = folder.File("jukebox.dat");
  for (auto _ : state) {
    state.PauseTiming();
    WriteCatalogue(path, static_cast<int>(state.range(0)));
    UMidiEntryCollection catalogue;
    catalogue.Open(path);
    state.ResumeTiming();
    for (int i = 0; i < 10000; ++i) {
      auto entry = std::make_unique<TMidiEntry>();
      entry->FileSize = 5000000 + i;
      entry->Crc = static_cast<uint32_t>(i);
      entry->Title = "Imported " + std::to_string(i);
      entry->Locations.push_back("/home/singer/Music/new/" + entry->Title + ".mid");
      if (catalogue.LocationState(entry->Locations[0], entry->FileSize, entry->Crc) == kSongUnknown)
        catalogue.AddIfNew(entry);
    }
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(ImportTenThousandSongs)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

// A small karaoke song of its own: "@T" title and artist, 40 to 80
// syllables, a melody under them and an accompaniment.
std::string SmallSong(int n) {
  using midi_test::TrackBytes;
  const int syllables = 40 + n % 41;
  TrackBytes conductor, words, melody, band;
  conductor.Text(0, "@TSong number " + std::to_string(n)).Text(0, "@TSinger " + std::to_string(n % 97));
  conductor.Tempo(0, 400000 + static_cast<uint32_t>(n % 200000)).End();
  for (int k = 0; k < syllables; ++k) {
    const auto note = static_cast<uint8_t>(60 + (n + k) % 12), bass = static_cast<uint8_t>(36 + k % 24);
    words.Lyric(k ? 240 : 0, "la" + std::to_string(k % 10) + " ");
    melody.NoteOn(k ? 40 : 0, 3, note, 100).NoteOff(200, 3, note);
    band.NoteOn(k ? 120 : 0, 0, bass, 80).NoteOff(120, 0, bass);
  }
  return midi_test::Song(1, 480, {conductor, words.End(), melody.End(), band.End()});
}

// An import of 10,000 song files from disk into a new catalogue, as the
// import does it: each file read once for its key and its entry, looked up,
// and the new songs appended a batch per write.
void ImportTenThousandSongFiles(benchmark::State& state) {
  TBenchFolder folder;
  std::vector<std::string> paths;
  int64_t bytes = 0;
  for (int i = 0; i < 10000; ++i) {
    paths.push_back(folder.File("song" + std::to_string(i) + ".kar"));
    const std::string song = SmallSong(i);
    TFileStream file(paths.back(), fmCreate);
    file.Write(song.data(), static_cast<int64_t>(song.size()));
    bytes += static_cast<int64_t>(song.size());
  }
  const std::string path = folder.File("jukebox.dat");
  for (auto _ : state) {
    state.PauseTiming();
    DeleteFile(path);
    state.ResumeTiming();
    UMidiEntryCollection catalogue;
    catalogue.Open(path);
    std::vector<std::unique_ptr<TMidiMemoryEntry>> batch;
    for (const auto& song : paths) {
      const TSongFile file = ReadSongFile(song);
      if (catalogue.LocationState(song, file.FileSize, file.Crc) != kSongUnknown) continue;
      if (auto entry = CreateEntryFromSongFile(song, file))
        batch.push_back(std::make_unique<TMidiMemoryEntry>(file.FileSize, file.Crc, std::move(entry)));
      if (batch.size() == 256) catalogue.AddAll(std::exchange(batch, {}));
    }
    catalogue.AddAll(std::move(batch));
    if (catalogue.Count() != 10000) state.SkipWithError("songs missing");
  }
  state.SetItemsProcessed(state.iterations() * 10000);
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(ImportTenThousandSongFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
