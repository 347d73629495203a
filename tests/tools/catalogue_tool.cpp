// catalogue_tool CATALOGUE COMMAND ...
//   add FILE...       builds the entry of each song file the catalogue does
//                     not know yet (by size and CRC-32) and appends it, as an
//                     import does; prints "added <n>"; exits 1 when files
//                     failed and none was added
//   list              one line per song and nothing else
//   save              rewrites the whole catalogue
//   rate INDEX N      sets the rating of song INDEX (from 0) to N stars (0
//                     to 5) and rewrites its record
// The command is checked before the catalogue is opened (or created). A
// damaged catalogue is repaired as it opens, and stderr says so, how many
// songs were recovered and lost, and where its damaged copy is; one that
// cannot be repaired is only read.
// A list line holds, separated by tabs: "<size> <crc>", title, artist,
// length in ms, "lyric <track> <kind>", "melody <track> <channel>",
// "category <n>", "rating <n>", "plays <n>", "scores" and the ten
// "<score>:<name>", "locations" and the paths separated by '|'. Bytes below
// 32, '\', '|' and 127 in texts are written as \xHH.
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/catalogue/EntryCollection.h"
#include "engine/song/SongKey.h"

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

void Complain(const std::string& message) { std::fprintf(stderr, "catalogue_tool: %s\n", message.c_str()); }

// Songs are appended in batches, as an import does: a batch's records reach
// the catalogue in one write.
constexpr size_t kBatch = 256;

int Add(UMidiEntryCollection& catalogue, int count, char** files) {
  int added = 0;
  int failed = 0;
  std::vector<std::unique_ptr<TMidiMemoryEntry>> batch;
  std::unordered_set<uint64_t> batchKeys;
  auto flush = [&] {
    const int size = static_cast<int>(batch.size());
    if (size == 0) return;
    if (catalogue.AddAll(std::move(batch))) {
      added += size;
    } else {
      Complain(catalogue.LastError());
      failed += size;
    }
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
        Complain(path + " is not a MIDI song");
        ++failed;
        continue;
      }
      batch.push_back(std::make_unique<TMidiMemoryEntry>(song.FileSize, song.Crc, std::move(entry)));
      batchKeys.insert(SongKeyOf(song.FileSize, song.Crc));
      if (batch.size() == kBatch) flush();
    } catch (const Exception& e) {
      Complain(e.Message());
      ++failed;
    }
  }
  flush();
  std::printf("added %d\n", added);
  return added == 0 && failed > 0 ? 1 : 0;
}

// A whole decimal number in [low, high], and nothing else.
bool ParseNumber(const char* text, long low, long high, long& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && errno == 0 && value >= low && value <= high;
}

int Rate(UMidiEntryCollection& catalogue, long index, long stars) {
  if (index >= catalogue.Count()) {
    Complain("no song " + std::to_string(index));
    return 1;
  }
  TMidiMemoryEntry& item = *catalogue.Item(static_cast<int32_t>(index));
  if (!item.Entry) return 1;
  item.Entry->Rating = static_cast<int32_t>(stars);
  if (catalogue.Rewrite(item)) return 0;
  Complain(catalogue.LastError());
  return 1;
}

int Save(UMidiEntryCollection& catalogue) {
  if (catalogue.Save()) return 0;
  Complain("the catalogue was not saved: " + catalogue.LastError());
  return 1;
}

void List(UMidiEntryCollection& catalogue) {
  for (int32_t i = 0; i < catalogue.Count(); ++i) std::printf("%s\n", ListLine(*catalogue.Item(i)).c_str());
}

// What the user must know about the catalogue that was opened.
void TellState(const UMidiEntryCollection& catalogue) {
  if (const std::string notice = catalogue.DamageNotice(); !notice.empty()) Complain(notice);
}

int Usage() {
  std::fprintf(stderr, "usage: catalogue_tool CATALOGUE add FILE... | list | save | rate INDEX N (0 to 5)\n");
  return 2;
}

bool KnownCommand(const std::string& command, int arguments) {
  return (command == "add" && arguments >= 1) || (command == "list" && arguments == 0) ||
         (command == "save" && arguments == 0) || (command == "rate" && arguments == 2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || !KnownCommand(argv[2], argc - 3)) return Usage();
  const std::string command = argv[2];
  long index = 0;
  long stars = 0;
  if (command == "rate" && (!ParseNumber(argv[3], 0, INT32_MAX, index) || !ParseNumber(argv[4], 0, 5, stars)))
    return Usage();
  try {
    UMidiEntryCollection catalogue;
    catalogue.Open(argv[1]);
    TellState(catalogue);
    if (command == "add") return Add(catalogue, argc - 3, argv + 3);
    if (command == "save") return Save(catalogue);
    if (command == "rate") return Rate(catalogue, index, stars);
    List(catalogue);
    return 0;
  } catch (const Exception& e) {
    Complain(e.Message());
    return 1;
  }
}
