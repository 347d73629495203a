// catalogue_tool CATALOGUE COMMAND ...
//   add FILE...       builds the entry of each song file the catalogue does
//                     not know yet (by size and CRC-32) and appends it, as an
//                     import does; prints "added <n>"
//   list              one line per song and nothing else
//   save              rewrites the whole catalogue
//   rate INDEX N      sets the rating of song INDEX (from 0) and rewrites
//                     its record in place
// A list line holds, separated by tabs: "<size> <crc>", title, artist,
// length in ms, "lyric <track> <kind>", "melody <track> <channel>",
// "category <n>", "rating <n>", "plays <n>", "scores" and the ten
// "<score>:<name>", "locations" and the paths separated by '|'. Bytes below
// 32, '\', '|' and 127 in texts are written as \xHH.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/EntryCollection.h"
#include "engine/SongKey.h"

namespace {

std::string Escaped(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 32 || c == '\\' || c == '|' || c == 127) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string ListLine(const TMidiMemoryEntry& item) {
  char key[32];
  std::snprintf(key, sizeof key, "%d %08" PRIx32, item.FileSize, item.Crc);
  if (!item.Entry) return std::string(key) + "\tnot loaded";
  const TMidiEntry& e = *item.Entry;
  std::string line = std::string(key) + "\t" + Escaped(e.Title) + "\t" + Escaped(e.Artist) + "\t" +
                     std::to_string(e.Length) + "\tlyric " + std::to_string(e.LyricTrack) + " " +
                     std::to_string(e.LyricKind) + "\tmelody " + std::to_string(e.MelodyTrack) + " " +
                     std::to_string(e.MelodyChannel) + "\tcategory " + std::to_string(e.Category) + "\trating " +
                     std::to_string(e.Rating) + "\tplays " + std::to_string(e.PlayCount) + "\tscores";
  for (int i = 0; i < kHighScorePlaces; ++i)
    line += " " + std::to_string(e.GetHighScore(i)) + ":" + Escaped(e.GetHighScoreName(i));
  line += "\tlocations ";
  for (size_t i = 0; i < e.Locations.size(); ++i) line += (i ? "|" : "") + Escaped(e.Locations[i]);
  return line;
}

// Songs are appended in batches, as an import does: a batch's records reach
// the catalogue in one write.
constexpr size_t kBatch = 256;

int Add(UMidiEntryCollection& catalogue, int count, char** files) {
  int added = 0;
  std::vector<std::unique_ptr<TMidiMemoryEntry>> batch;
  std::unordered_set<uint64_t> batchKeys;
  auto flush = [&] {
    added += static_cast<int>(batch.size());
    catalogue.AddAll(std::move(batch));
    batch.clear();
    batchKeys.clear();
  };
  for (int i = 0; i < count; ++i) {
    const std::string path = files[i];
    try {
      const TSongFile song = ReadSongFile(path);
      if (catalogue.LocationState(path, song.FileSize, song.Crc) != kSongUnknown ||
          batchKeys.count(SongKeyOf(song.FileSize, song.Crc)))
        continue;
      auto entry = CreateEntryFromSongFile(path, song);
      if (!entry) {
        std::fprintf(stderr, "catalogue_tool: %s is not a MIDI song\n", path.c_str());
        continue;
      }
      batch.push_back(std::make_unique<TMidiMemoryEntry>(song.FileSize, song.Crc, std::move(entry)));
      batchKeys.insert(SongKeyOf(song.FileSize, song.Crc));
      if (batch.size() == kBatch) flush();
    } catch (const Exception& e) {
      std::fprintf(stderr, "catalogue_tool: %s\n", e.Message().c_str());
    }
  }
  flush();
  std::printf("added %d\n", added);
  return 0;
}

int Rate(UMidiEntryCollection& catalogue, const char* index, const char* stars) {
  char* end = nullptr;
  long i = std::strtol(index, &end, 10);
  if (*end != '\0' || i < 0 || i >= catalogue.Count()) {
    std::fprintf(stderr, "catalogue_tool: no song %s\n", index);
    return 1;
  }
  TMidiMemoryEntry& item = *catalogue.Item(static_cast<int32_t>(i));
  if (!item.Entry) return 1;
  item.Entry->Rating = std::atoi(stars);
  return item.Rewrite(*catalogue.GetStream()) ? 0 : 1;
}

int Usage() {
  std::fprintf(stderr, "usage: catalogue_tool CATALOGUE add FILE... | list | save | rate INDEX N\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string command = argv[2];
  try {
    UMidiEntryCollection catalogue;
    catalogue.Open(argv[1]);
    if (command == "add") return Add(catalogue, argc - 3, argv + 3);
    if (command == "list" && argc == 3) {
      for (int32_t i = 0; i < catalogue.Count(); ++i) std::printf("%s\n", ListLine(*catalogue.Item(i)).c_str());
      return 0;
    }
    if (command == "save" && argc == 3) return catalogue.Save() ? 0 : 1;
    if (command == "rate" && argc == 5) return Rate(catalogue, argv[3], argv[4]);
    return Usage();
  } catch (const Exception& e) {
    std::fprintf(stderr, "catalogue_tool: %s\n", e.Message().c_str());
    return 1;
  }
}
