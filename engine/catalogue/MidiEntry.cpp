/*
 * Converts a song's catalogue record to and from a fixed sequence of typed blocks: value blocks,
 * string blocks, and binary blocks for high-score places. SaveToStream and LoadFromStream must
 * visit the fields in the same order, since the block order is the record format. It also supplies
 * high-score upkeep, location and search helpers, and builders that fill a new entry from a loaded
 * MIDI file. Entries are cloned by a round trip through the record format.
 */
#include "engine/catalogue/MidiEntry.h"

#include <algorithm>
#include <cstring>

#include "engine/catalogue/BlockStream.h"
#include "engine/song/MidiFile.h"
#include "engine/song/SongKey.h"
#include "platform/core/Files.h"
#include "platform/core/SysUtils.h"

namespace {

// A high-score block holds the score's four bytes as they lie in memory, followed by the whole
// name field.
constexpr int kHighScoreBlockSize = 4 + kHighScoreNameBytes;

void WriteHighScore(TStream& stream, const THighScore& place) {
  uint8_t block[kHighScoreBlockSize];
  std::memcpy(block, &place.Score, 4);
  std::memcpy(block + 4, place.Name, kHighScoreNameBytes);
  WriteBinaryBlock(stream, block, kHighScoreBlockSize);
}

bool ReadHighScore(TStream& stream, THighScore& place, std::string_view refusedTag) {
  uint8_t block[kHighScoreBlockSize];
  if (!ReadBinaryBlock(stream, block, kHighScoreBlockSize, refusedTag)) return false;
  std::memcpy(&place.Score, block, 4);
  std::memcpy(place.Name, block + 4, kHighScoreNameBytes);
  return true;
}

}  // namespace

// Any change to this order, or to any block's kind, must be mirrored in LoadFromStream, or
// existing records will no longer read back.
void TMidiEntry::SaveToStream(TStream& stream) const {
  WriteValueBlock(stream, FileSize);
  WriteValueBlock(stream, Crc);
  for (const std::string* text : {&Title, &Artist, &ThirdLine, &CleanedTitle, &CleanedArtist, &SpareText})
    WriteStringBlock(stream, *text);
  for (int32_t value : {Category, Length, SongStart, DetectedMelodyTrack, DetectedMelodyChannel, MelodyTrack,
                        MelodyChannel, Reserved1, DetectedLyricTrack})
    WriteValueBlock(stream, value);
  WriteValueBlock(stream, DetectedLyricKind);
  WriteValueBlock(stream, LyricTrack);
  WriteValueBlock(stream, LyricKind);
  WriteValueBlock(stream, PlayCount);
  for (const auto& place : HighScores) WriteHighScore(stream, place);
  WriteValueBlock(stream, static_cast<int32_t>(Locations.size()));
  for (const auto& location : Locations) WriteStringBlock(stream, location);
  WriteValueBlock(stream, Rating);
  WriteValueBlock(stream, Reserved2);
  WriteValueBlock(stream, Reserved3);
}

bool TMidiEntry::LoadFromStream(TStream& stream, bool checkKinds) {
  // With checkKinds, a text read refuses a block tagged "BIN" and a value read refuses "STR", so a
  // record read out of step with its blocks fails instead of being misread.
  const std::string_view notText = checkKinds ? "BIN" : "";
  const std::string_view notValue = checkKinds ? "STR" : "";
  // Each read failure returns at once, so fields read before the failure keep their new values.
  if (!ReadValueBlock(stream, FileSize, notValue) || !ReadValueBlock(stream, Crc, notValue)) return false;
  for (std::string* text : {&Title, &Artist, &ThirdLine, &CleanedTitle, &CleanedArtist, &SpareText})
    if (!ReadStringBlock(stream, *text, notText)) return false;
  for (int32_t* value : {&Category, &Length, &SongStart, &DetectedMelodyTrack, &DetectedMelodyChannel, &MelodyTrack,
                         &MelodyChannel, &Reserved1, &DetectedLyricTrack})
    if (!ReadValueBlock(stream, *value, notValue)) return false;
  if (!ReadValueBlock(stream, DetectedLyricKind, notValue) || !ReadValueBlock(stream, LyricTrack, notValue) ||
      !ReadValueBlock(stream, LyricKind, notValue) || !ReadValueBlock(stream, PlayCount, notValue))
    return false;
  // Every place in HighScores is read, so the record carries a fixed number of high-score blocks.
  for (auto& place : HighScores)
    if (!ReadHighScore(stream, place, notValue)) return false;
  // The count is only a promise: each location must still be there to read.
  int32_t count = 0;
  // A count of 0 or below reads no locations; read locations are appended to those already held.
  if (!ReadValueBlock(stream, count, notValue)) return false;
  for (int32_t i = 0; i < count; ++i) {
    std::string location;
    if (!ReadStringBlock(stream, location, notText)) return false;
    Locations.push_back(std::move(location));
  }
  return ReadValueBlock(stream, Rating, notValue) && ReadValueBlock(stream, Reserved2, notValue) &&
         ReadValueBlock(stream, Reserved3, notValue);
}

bool TMidiEntry::HasLocation(const std::string& path) const {
  return std::any_of(Locations.begin(), Locations.end(),
                     [&](const std::string& location) { return SameText(location, path); });
}

// The search is matched as given against upper-cased texts, so it only finds anything when it is
// itself upper case; an empty search matches nothing. Locations are matched by file name only.
bool TMidiEntry::Matches(const std::string& search) const {
  if (search.empty()) return false;
  auto contains = [&](std::string_view text) { return UpperCase(text).find(search) != std::string::npos; };
  for (const auto& location : Locations)
    if (contains(ExtractFileName(location))) return true;
  return contains(Title) || contains(Artist) || contains(CleanedTitle) || contains(CleanedArtist);
}

// Places stay in descending order: the new score goes before the first lower one, which puts it
// after any equal scores. For example, with {900, 500, 100, …}, inserting 600 lands at index 1,
// shifts the rest down and drops the last place. A score that beats no place returns false.
bool TMidiEntry::InsertHighScore(int32_t score, const std::string& name) {
  auto place = std::find_if(HighScores.begin(), HighScores.end(),
                            [score](const THighScore& p) { return p.Score < score; });
  if (place == HighScores.end()) return false;
  std::move_backward(place, HighScores.end() - 1, HighScores.end());
  *place = THighScore{};
  place->Score = score;
  // The name is cut at kHighScoreNameLength bytes; the rest of the field stays as THighScore{}
  // left it.
  std::memcpy(place->Name, name.data(), std::min<size_t>(name.size(), kHighScoreNameLength));
  return true;
}

// An index out of range reads as score 0, never as an error.
int32_t TMidiEntry::GetHighScore(int i) const {
  return i >= 0 && i < kHighScorePlaces ? HighScores[static_cast<size_t>(i)].Score : 0;
}

std::string TMidiEntry::GetHighScoreName(int i) const {
  if (i < 0 || i >= kHighScorePlaces) return {};
  // A name read from a file need not end in a zero: it ends with its field.
  const char* name = HighScores[static_cast<size_t>(i)].Name;
  return std::string(name, strnlen(name, kHighScoreNameBytes));
}

int TMidiEntry::ClearHighScores() {
  int held = 0;
  while (held < kHighScorePlaces && HighScores[static_cast<size_t>(held)].Score > 0) ++held;
  HighScores.fill(THighScore{});
  return held;
}

std::string GetEntryLocation(const TMidiEntry& entry, int i) {
  if (i < 0 || i >= static_cast<int>(entry.Locations.size())) return {};
  return entry.Locations[static_cast<size_t>(i)];
}

namespace {

// The detected and chosen melody and lyric settings both start from the file's own detection.
std::unique_ptr<TMidiEntry> EntryOfLoadedFile(const TMidiFile& file, const std::string& path, int32_t fileSize,
                                              uint32_t crc) {
  auto entry = std::make_unique<TMidiEntry>();
  entry->FileSize = fileSize;
  entry->Crc = crc;
  entry->Locations.push_back(path);
  entry->Title = GetFileInfoLine(file, 0);
  entry->Artist = GetFileInfoLine(file, 1);
  entry->ThirdLine = GetFileInfoLine(file, 2);
  entry->CleanedTitle = CleanTitle(entry->Title);
  entry->CleanedArtist = CleanTitle(entry->Artist);
  entry->Category = -1;
  entry->Length = file.Length;
  entry->DetectedMelodyTrack = entry->MelodyTrack = file.MelodyTrack;
  entry->DetectedMelodyChannel = entry->MelodyChannel = file.MelodyChannel;
  entry->DetectedLyricTrack = entry->LyricTrack = file.LyricTrack;
  entry->DetectedLyricKind = entry->LyricKind = file.LyricKind;
  return entry;
}

}  // namespace

// The size is taken from the file on disk; a file that fails to load yields nullptr.
std::unique_ptr<TMidiEntry> CreateEntryFromMidiFile(const std::string& path, uint32_t crc) {
  TMidiFile file;
  if (file.LoadFromFile(path) != kMidiLoadOk) return nullptr;
  return EntryOfLoadedFile(file, path, FileSizeOf(path), crc);
}

std::unique_ptr<TMidiEntry> CreateEntryFromSongFile(const std::string& path, const TSongFile& song) {
  // A song without bytes in memory is loaded from its path instead.
  if (!song.Bytes) return CreateEntryFromMidiFile(path, song.Crc);
  TMidiFile file;
  if (file.LoadFromBuffer(song.Bytes.get(), song.ByteCount) != kMidiLoadOk) return nullptr;
  return EntryOfLoadedFile(file, path, song.FileSize, song.Crc);
}

std::unique_ptr<TMidiEntry> CloneEntry(const TMidiEntry& entry) {
  TMemoryStream record;
  entry.SaveToStream(record);
  record.SetPosition(0);
  auto copy = std::make_unique<TMidiEntry>();
  // The load result is not checked, so a record that does not read back yields a partly filled
  // copy.
  copy->LoadFromStream(record);
  return copy;
}

// Trims, then drops a leading or trailing run of three or more identical characters: "***Song=="
// becomes "Song==". Nothing is trimmed after the erase, so "*** Song" keeps its space.
std::string CleanTitle(const std::string& text) {
  std::string title = Trim(text);
  auto leadingRun = [&] {
    size_t n = 0;
    while (n < title.size() && title[n] == title[0]) ++n;
    return n;
  };
  auto trailingRun = [&] {
    size_t n = 0;
    while (n < title.size() && title[title.size() - 1 - n] == title.back()) ++n;
    return n;
  };
  if (size_t n = leadingRun(); n >= 3) title.erase(0, n);
  if (size_t n = trailingRun(); n >= 3) title.erase(title.size() - n);
  return title;
}

std::string SongFileDisplayName(const std::string& location) {
  // Splits at either slash kind, so "C:\midi\my_song.mid" gives "my song.mid".
  const size_t slash = location.find_last_of("/\\");
  std::string name = slash == std::string::npos ? location : location.substr(slash + 1);
  std::replace(name.begin(), name.end(), '_', ' ');
  return name;
}
