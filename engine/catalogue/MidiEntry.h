// One song of the catalogue: its key (file size and CRC-32), where its file
// was found, its texts, the custom list it belongs to, its length, the melody
// and lyric choices, play count, rating and the ten best scores; and the
// record form in which the catalogue stores it, as tagged blocks.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/song/SongKey.h"
#include "platform/core/Stream.h"

constexpr int kHighScorePlaces = 10;
constexpr int kHighScoreNameBytes = 12;  // at most 8 characters, zero-filled
constexpr int kHighScoreNameLength = 8;

struct THighScore {
  int32_t Score = 0;
  char Name[kHighScoreNameBytes] = {};
};

class TMidiEntry {
 public:
  int32_t FileSize = 0;  // key, first half
  uint32_t Crc = 0;      // key, second half
  std::vector<std::string> Locations;  // full paths where the song was found
  std::string Title;
  std::string Artist;
  std::string ThirdLine;
  std::string CleanedTitle;   // CleanTitle(Title)
  std::string CleanedArtist;  // CleanTitle(Artist)
  std::string SpareText;      // stored, never used
  int32_t Category = 0;       // custom list 1-5; 0 or less: none
  int32_t Length = 0;         // ms
  int32_t SongStart = 0;      // reserved: always 0
  int32_t DetectedMelodyTrack = -1;
  int32_t DetectedMelodyChannel = -1;
  int32_t MelodyTrack = -1;  // the one the singing screen uses
  int32_t MelodyChannel = -1;
  int32_t Reserved1 = 0;
  int32_t DetectedLyricTrack = -1;
  uint8_t DetectedLyricKind = 0;  // 1 Lyric events, 0 Text events
  int32_t LyricTrack = -1;
  uint8_t LyricKind = 0;
  int32_t PlayCount = 0;
  std::array<THighScore, kHighScorePlaces> HighScores{};  // place 0 is the best
  int32_t Rating = 0;  // stars 0-5
  int32_t Reserved2 = 0;
  int32_t Reserved3 = 0;

  // Writes the record (35 blocks and one per location) at the position.
  void SaveToStream(TStream& stream) const;
  // Reads a record into this entry, appending its locations. False at the
  // first block that is bad, short, or a binary block of the wrong size;
  // what was read before stays. With checkKinds also at a block that carries
  // the tag of the other kind (a text where a number belongs or the other
  // way round): the record is then being read out of step with its blocks.
  bool LoadFromStream(TStream& stream, bool checkKinds = false);

  // Whether the path is a location, without regard to case.
  bool HasLocation(const std::string& path) const;
  // Whether the upper-cased search text occurs in a location's file name,
  // the title, the artist or their cleaned forms (each upper-cased). An
  // empty search matches nothing.
  bool Matches(const std::string& search) const;
  // The cleaned title (artist) when there is one, else the title (artist).
  const std::string& GetTitle() const { return CleanedTitle.empty() ? Title : CleanedTitle; }
  const std::string& GetArtist() const { return CleanedArtist.empty() ? Artist : CleanedArtist; }

  // Puts a score below the first place that holds less; false when every
  // place holds as much or more (so a score of 0 or less never enters).
  bool InsertHighScore(int32_t score, const std::string& name);
  int32_t GetHighScore(int i) const;           // 0 outside the ten places
  std::string GetHighScoreName(int i) const;   // "" outside the ten places
  // Zeroes the table; returns how many places from the top held a score.
  int ClearHighScores();
};

// The i-th location, or "" outside the list.
std::string GetEntryLocation(const TMidiEntry& entry, int i);

// Builds the entry of a song file: loads it (EFOpenError when it cannot be
// opened) and takes its size, texts, length and choices. nullptr when the
// file does not load as MIDI.
std::unique_ptr<TMidiEntry> CreateEntryFromMidiFile(const std::string& path, uint32_t crc);
// The same from a file already read whole (ReadSongFile), without opening it
// again; a file that was only keyed is loaded from its path.
std::unique_ptr<TMidiEntry> CreateEntryFromSongFile(const std::string& path, const TSongFile& song);

// A copy made through the record form, as the catalogue would store it.
std::unique_ptr<TMidiEntry> CloneEntry(const TMidiEntry& entry);

// Spaces and control characters trimmed, then a leading and a trailing run
// of three or more equal characters removed ("*** Title ***" -> " Title ").
std::string CleanTitle(const std::string& text);
// A song file's name as the song lists show it for a song without texts:
// without its folder (after the last '/' or '\\', as a location written
// elsewhere may have it) and with every '_' shown as a blank.
std::string SongFileDisplayName(const std::string& location);
