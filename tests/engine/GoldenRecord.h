// The song record and the catalogue header byte for byte, as the formats
// define them: block order, tags, field sizes and offsets, written out by
// hand here rather than with the writers under test, so that two fields
// swapped in both the writer and the reader are still caught.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/catalogue/CatalogueFile.h"
#include "engine/catalogue/MidiEntry.h"

namespace golden_record {

// One block: "@%7s[%20d]" for the tag and the payload's length, then the payload.
inline std::string Block(const char* tag, const std::string& payload) {
  char header[31];
  std::snprintf(header, sizeof header, "@%7s[%20d]", tag, static_cast<int>(payload.size()));
  return header + payload;
}
inline std::string Str(const std::string& text) { return Block("STR", text); }
// A 32-bit integer, least significant byte first.
inline std::string Le32(uint32_t v) {
  const char bytes[] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                        static_cast<char>(v >> 24)};
  return std::string(bytes, 4);
}
inline std::string Bin4(uint32_t v) { return Block("BIN", Le32(v)); }
inline std::string Bin1(uint8_t v) { return Block("BIN", std::string(1, static_cast<char>(v))); }
// A high-score place: the score, then 12 name bytes, zero-filled.
inline std::string Place(uint32_t score, const std::string& name) {
  return Block("BIN", Le32(score) + name + std::string(12 - name.size(), '\0'));
}

// Every field its own value, so that no two can trade places unseen.
inline TMidiEntry GoldenEntry() {
  TMidiEntry e;
  e.FileSize = 0x00012345;
  e.Crc = 0xCAFEF00D;
  e.Title = "Ti";
  e.Artist = "Art";
  e.ThirdLine = "Line";
  e.CleanedTitle = "Clean";
  e.CleanedArtist = "CArtst";
  e.SpareText = "";
  e.Category = 3;
  e.Length = 180000;
  e.SongStart = 11;
  e.DetectedMelodyTrack = 4;
  e.DetectedMelodyChannel = 9;
  e.MelodyTrack = 5;
  e.MelodyChannel = 10;
  e.Reserved1 = 12;
  e.DetectedLyricTrack = 2;
  e.DetectedLyricKind = 1;
  e.LyricTrack = 6;
  e.LyricKind = 0;
  e.PlayCount = 17;
  e.InsertHighScore(900, "Ann");
  e.InsertHighScore(500, "Bob");
  e.Locations = {"/m/a.mid", "/m/bb.kar"};
  e.Rating = 4;
  e.Reserved2 = 13;
  e.Reserved3 = 14;
  return e;
}

// The record of GoldenEntry, block by block in the order of its format.
inline std::string GoldenRecord() {
  std::string r;
  r += Bin4(0x00012345);                                    // 1 file size
  r += Bin4(0xCAFEF00D);                                    // 2 CRC
  r += Str("Ti") + Str("Art") + Str("Line") + Str("Clean");  // 3-6 title, artist, third line, clean title
  r += Str("CArtst") + Str("");                             // 7-8 clean artist, spare text
  r += Bin4(3) + Bin4(180000) + Bin4(11);                   // 9-11 category, length, song start
  r += Bin4(4) + Bin4(9) + Bin4(5) + Bin4(10);              // 12-15 melody: detected track, channel; track, channel
  r += Bin4(12) + Bin4(2);                                  // 16-17 reserved, detected lyric track
  r += Bin1(1) + Bin4(6) + Bin1(0);                         // 18-20 detected lyric kind, lyric track, lyric kind
  r += Bin4(17);                                            // 21 play count
  r += Place(900, "Ann") + Place(500, "Bob");               // 22-31 the ten high-score places
  for (int i = 2; i < 10; ++i) r += Place(0, "");
  r += Bin4(2) + Str("/m/a.mid") + Str("/m/bb.kar");        // 32-34 locations: count, then each
  r += Bin4(4) + Bin4(13) + Bin4(14);                       // 35-37 rating, reserved, reserved
  return r;
}

// The catalogue's header: the version text, then the record count.
inline std::string GoldenHeader(uint32_t count) {
  return std::string("@    STR[                   3]1.0") + "@    BIN[                   4]" + Le32(count);
}

inline void ExpectGoldenFields(const TMidiEntry& e) {
  const TMidiEntry g = GoldenEntry();
  EXPECT_EQ(e.FileSize, g.FileSize);
  EXPECT_EQ(e.Crc, g.Crc);
  EXPECT_EQ(std::vector<std::string>({e.Title, e.Artist, e.ThirdLine, e.CleanedTitle, e.CleanedArtist, e.SpareText}),
            std::vector<std::string>({g.Title, g.Artist, g.ThirdLine, g.CleanedTitle, g.CleanedArtist, g.SpareText}));
  EXPECT_EQ(std::vector<int32_t>({e.Category, e.Length, e.SongStart, e.DetectedMelodyTrack, e.DetectedMelodyChannel,
                                  e.MelodyTrack, e.MelodyChannel, e.Reserved1, e.DetectedLyricTrack, e.LyricTrack,
                                  e.PlayCount, e.Rating, e.Reserved2, e.Reserved3}),
            std::vector<int32_t>({g.Category, g.Length, g.SongStart, g.DetectedMelodyTrack, g.DetectedMelodyChannel,
                                  g.MelodyTrack, g.MelodyChannel, g.Reserved1, g.DetectedLyricTrack, g.LyricTrack,
                                  g.PlayCount, g.Rating, g.Reserved2, g.Reserved3}));
  EXPECT_EQ(e.DetectedLyricKind, 1);
  EXPECT_EQ(e.LyricKind, 0);
  for (int i = 0; i < kHighScorePlaces; ++i) {
    EXPECT_EQ(e.GetHighScore(i), g.GetHighScore(i)) << "place " << i;
    EXPECT_EQ(e.GetHighScoreName(i), g.GetHighScoreName(i)) << "place " << i;
  }
  EXPECT_EQ(e.Locations, g.Locations);
}

}  // namespace golden_record
