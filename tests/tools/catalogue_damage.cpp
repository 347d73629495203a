// catalogue_damage [TRIALS [SEED]]
// Measures what one damaged byte costs a catalogue: a saved catalogue of 30
// songs (texts, locations and scores of usual lengths) gets one byte changed
// at a random place to a random other value, TRIALS times (200 by default,
// the same changes for the same SEED), and is opened each time as the
// programs open it. A song is dropped when no song with its key was read
// back; it was intact when the change fell outside its record.
// Prints one line per trial ("trial <n> offset <o> in <where> dropped <d>
// intact-dropped <i> recovered <r> lost <l>", the last two as the catalogue
// reports them) and a summary: the mean of songs dropped, the trials that
// dropped 10 or more and all 30, and the intact songs dropped in all.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/catalogue/EntryCollection.h"
#include "platform/core/Files.h"

namespace {

constexpr int kSongs = 30;

std::unique_ptr<TMidiEntry> SongOf(int n) {
  static const char* const kArtists[] = {"Ella Marsh", "The Lantern Choir", "Bo", "Quentin & the Harbour Lights",
                                         "Mira Solberg"};
  static const char* const kTitles[] = {"Blue Ferry", "Rain on the Orchard Road", "Hey", "Nights in Copper Town",
                                        "A Long Way Round the Lighthouse", "Kite"};
  auto entry = std::make_unique<TMidiEntry>();
  entry->FileSize = 20000 + n * 731;
  entry->Crc = static_cast<uint32_t>(n + 1) * 2654435761u;
  entry->Title = std::string(kTitles[n % 6]) + (n >= 6 ? " (" + std::to_string(n) + ")" : "");
  entry->Artist = kArtists[n % 5];
  entry->CleanedTitle = entry->Title;
  entry->CleanedArtist = entry->Artist;
  entry->ThirdLine = n % 3 == 0 ? "Arranged for karaoke" : "";
  entry->Category = n % 6;
  entry->Length = 150000 + n * 1000;
  entry->MelodyTrack = entry->DetectedMelodyTrack = 2;
  entry->MelodyChannel = entry->DetectedMelodyChannel = 1;
  entry->LyricTrack = entry->DetectedLyricTrack = 1;
  entry->PlayCount = n % 4;
  entry->Rating = n % 6;
  if (n % 2 == 0) entry->InsertHighScore(4000 + n * 10, "Singer");
  entry->Locations.push_back("/home/user/music/karaoke/" + entry->Artist + " - " + entry->Title + ".kar");
  if (n % 5 == 0) entry->Locations.push_back("/media/usb/songs/" + std::to_string(n) + ".mid");
  return entry;
}

struct Original {
  std::string bytes;
  std::vector<std::pair<int64_t, int64_t>> records;  // offset and size of each song's record
  std::vector<uint64_t> keys;
};

Original MakeCatalogue(const std::string& path) {
  UMidiEntryCollection catalogue;
  catalogue.Open(path);
  for (int n = 0; n < kSongs; ++n) {
    auto entry = SongOf(n);
    catalogue.AddIfNew(entry);
  }
  catalogue.Save();
  Original original;
  UMidiEntryCollection reread;
  reread.Open(path);
  for (int32_t i = 0; i < reread.Count(); ++i) {
    const TMidiMemoryEntry& item = *reread.Item(i);
    original.records.emplace_back(item.RecordOffset, item.RecordSize);
    original.keys.push_back(item.Key());
  }
  TFileStream file(path, fmOpenRead | fmShareDenyNone);
  original.bytes.resize(static_cast<size_t>(file.Size()));
  file.Read(original.bytes.data(), file.Size());
  return original;
}

// The song whose record holds the offset, or -1 (the catalogue's header).
int SongAt(const Original& original, int64_t offset) {
  for (size_t i = 0; i < original.records.size(); ++i) {
    const auto [start, size] = original.records[i];
    if (offset >= start && offset < start + size) return static_cast<int>(i);
  }
  return -1;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  TFileStream file(path, fmCreate);
  file.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  const int trials = argc > 1 ? std::atoi(argv[1]) : 200;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1;
  char folderName[] = "/tmp/catalogue-damage-XXXXXX";
  if (!mkdtemp(folderName)) return 1;
  const std::string folder = std::string(folderName) + "/";
  const std::string path = folder + "jukebox.dat";
  const Original original = MakeCatalogue(path);
  if (original.keys.size() != kSongs) return 1;

  std::mt19937 random(seed);
  std::uniform_int_distribution<int64_t> anyOffset(0, static_cast<int64_t>(original.bytes.size()) - 1);
  std::uniform_int_distribution<int> anyOtherValue(1, 255);
  long droppedInAll = 0, intactDroppedInAll = 0;
  int tenOrMore = 0, all = 0;
  for (int t = 0; t < trials; ++t) {
    const int64_t offset = anyOffset(random);
    std::string damaged = original.bytes;
    damaged[static_cast<size_t>(offset)] = static_cast<char>(damaged[static_cast<size_t>(offset)] + anyOtherValue(random));
    WriteBytes(path, damaged);
    std::set<uint64_t> read;
    int32_t recovered = -1, lost = -1;
    {
      UMidiEntryCollection catalogue;
      catalogue.Open(path);
      for (int32_t i = 0; i < catalogue.Count(); ++i) read.insert(catalogue.Item(i)->Key());
      recovered = catalogue.SongsRecovered();
      lost = catalogue.SongsLost();
    }
    const int damagedSong = SongAt(original, offset);
    int dropped = 0, intactDropped = 0;
    for (int n = 0; n < kSongs; ++n) {
      if (read.count(original.keys[static_cast<size_t>(n)])) continue;
      ++dropped;
      if (n != damagedSong) ++intactDropped;
    }
    droppedInAll += dropped;
    intactDroppedInAll += intactDropped;
    tenOrMore += dropped >= 10;
    all += dropped == kSongs;
    std::printf("trial %d offset %lld in %s dropped %d intact-dropped %d recovered %d lost %d\n", t,
                static_cast<long long>(offset),
                damagedSong < 0 ? "header" : ("song " + std::to_string(damagedSong)).c_str(), dropped, intactDropped,
                recovered, lost);
    DeleteFile(path + ".bad");
  }
  std::printf("songs %d, catalogue %zu bytes, trials %d, seed %u\n", kSongs, original.bytes.size(), trials, seed);
  std::printf("dropped per trial %.2f, trials dropping 10 or more %d, all %d %d, intact songs dropped %ld\n",
              trials > 0 ? double(droppedInAll) / trials : 0.0, tenOrMore, kSongs, all, intactDroppedInAll);
  DeleteFile(path);
  RemoveDir(folder);
  return 0;
}
