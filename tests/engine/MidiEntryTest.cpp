// Song records: their block form and round trips, broken records, the score
// table, text search, title clean-up, the entry builder and the song key.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "engine/catalogue/BlockStream.h"
#include "engine/catalogue/MidiEntry.h"
#include "engine/song/SongKey.h"
#include "tests/engine/GoldenRecord.h"
#include "tests/engine/SongEntries.h"
#include "tests/support/TestSupport.h"

using song_test::MakeEntry;
using song_test::RecordBytes;
using song_test::StreamOf;

namespace {

// Counts blocks by skipping them until SkipBlock reports false, either at the end or on a block it
// cannot skip.
int CountBlocks(const std::string& record) {
  TMemoryStream stream = StreamOf(record);
  int blocks = 0;
  while (SkipBlock(stream)) ++blocks;
  return blocks;
}

}  // namespace

TEST(MidiEntry, RecordRoundTrip) {
  auto entry = MakeEntry(1234, 0xDEADBEEF, "Title");
  entry->Locations.push_back("/other/place/Title.kar");
  entry->ThirdLine = "third";
  entry->CleanedTitle = "clean";
  entry->SpareText = "spare";
  entry->DetectedLyricKind = 1;
  entry->LyricTrack = 4;
  entry->PlayCount = 9;
  entry->Rating = 5;
  entry->Reserved3 = -8;
  entry->InsertHighScore(700, "Ann");
  const std::string record = RecordBytes(*entry);
  // The record has 35 fixed blocks plus one block per location, and this entry has two locations.
  EXPECT_EQ(CountBlocks(record), 35 + 2);

  TMemoryStream stream = StreamOf(record);
  TMidiEntry copy;
  ASSERT_TRUE(copy.LoadFromStream(stream));
  // The load consumes the record exactly, leaving nothing unread.
  EXPECT_EQ(stream.Position(), stream.Size());
  EXPECT_EQ(RecordBytes(copy), record);
  EXPECT_EQ(copy.Locations, entry->Locations);
  EXPECT_EQ(copy.Crc, 0xDEADBEEFu);
  EXPECT_EQ(copy.GetHighScoreName(0), "Ann");
  // A cloned entry writes the same bytes as its source.
  EXPECT_EQ(RecordBytes(*CloneEntry(*entry)), record);

  TMidiEntry none;
  none.Locations.clear();
  EXPECT_EQ(CountBlocks(RecordBytes(none)), 35);
  // Each block costs 30 bytes besides its payload, and the payloads of an empty entry's 35 blocks
  // add up to 230 bytes.
  EXPECT_EQ(RecordBytes(none).size(), 35u * 30 + 230);
}

TEST(MidiEntry, BrokenRecordsAreRefused) {
  const std::string record = RecordBytes(*MakeEntry(10, 20, "Broken"));
  // Cut anywhere, the record does not read; neither does one with a wrong-sized block.
  for (size_t cut : {size_t{0}, size_t{29}, size_t{34}, record.size() / 2, record.size() - 1}) {
    SCOPED_TRACE(cut);
    TMemoryStream stream = StreamOf(record.substr(0, cut));
    TMidiEntry entry;
    EXPECT_FALSE(entry.LoadFromStream(stream));
  }
  TMemoryStream stream;
  // A lone block holding an 8-byte value, which is not the size the record's first block has.
  WriteValueBlock(stream, int64_t{10});
  stream.SetPosition(0);
  TMidiEntry entry;
  EXPECT_FALSE(entry.LoadFromStream(stream));

  // A location count far beyond what the file holds costs nothing.
  TMidiEntry source;
  std::string bytes = RecordBytes(source);
  // With no locations, three blocks of 34 bytes each (30 framing plus a 4-byte value) follow the
  // count, so the count's 4-byte payload starts 3*34+4 bytes before the end.
  const size_t countAt = bytes.size() - 3 * 34 - 4;  // the count's payload
  const int32_t many = 0x7FFFFFFF;
  // Puts in the largest int32 count. The stream ends long before that many locations could be
  // read, so the load must report failure.
  std::memcpy(&bytes[countAt], &many, 4);
  TMemoryStream lying = StreamOf(bytes);
  TMidiEntry read;
  EXPECT_FALSE(read.LoadFromStream(lying));
}

TEST(MidiEntry, HighScoreTable) {
  TMidiEntry entry;
  // Three scores go in. Then a tie with 500 goes after the existing 500, and its name keeps only
  // its first eight characters.
  for (int score : {900, 500, 300}) EXPECT_TRUE(entry.InsertHighScore(score, "p" + std::to_string(score)));
  EXPECT_TRUE(entry.InsertHighScore(500, "newcomer with a long name"));
  EXPECT_EQ(entry.GetHighScore(1), 500);
  EXPECT_EQ(entry.GetHighScoreName(1), "p500");
  EXPECT_EQ(entry.GetHighScore(2), 500);
  EXPECT_EQ(entry.GetHighScoreName(2), "newcomer");
  EXPECT_EQ(entry.GetHighScore(3), 300);
  // A zero score is refused. Slots out of range read as score 0 and an empty name.
  EXPECT_FALSE(entry.InsertHighScore(0, "zero"));
  EXPECT_EQ(entry.GetHighScore(10), 0);
  EXPECT_EQ(entry.GetHighScoreName(-1), "");

  TMidiEntry full;
  // Ten scores from 1000 down to 550 fill the table. A tie with the lowest finds no slot, while
  // 551 displaces it into the last slot.
  for (int i = 0; i < 10; ++i) full.InsertHighScore(1000 - 50 * i, "x");
  EXPECT_FALSE(full.InsertHighScore(550, "late"));
  EXPECT_TRUE(full.InsertHighScore(551, "just"));
  EXPECT_EQ(full.GetHighScore(9), 551);

  // A name read from a file that fills its field without a zero is cut there.
  std::memset(full.HighScores[0].Name, 'Z', kHighScoreNameBytes);
  EXPECT_EQ(full.GetHighScoreName(0), std::string(kHighScoreNameBytes, 'Z'));

  // ClearHighScores returns how many slots held a score: four here, and none once the table is
  // cleared.
  EXPECT_EQ(entry.ClearHighScores(), 4);
  EXPECT_EQ(entry.GetHighScore(0), 0);
  EXPECT_EQ(entry.ClearHighScores(), 0);
}

TEST(MidiEntry, CleanTitle) {
  // The cases show whitespace trimmed at both ends and a run of three or more of one character
  // stripped from either end on its own, while a run of two stays. A title made only of such a run
  // becomes empty.
  const std::pair<std::string, std::string> cases[] = {
      {"  ***Title***  ", "Title"},
      {"**Title", "**Title"},
      {"aaaa", ""},
      {"*** Word ***", " Word "},
      {"\t--Song===\r\n", "--Song"},
      {"", ""},
  };
  for (const auto& [text, clean] : cases) EXPECT_EQ(CleanTitle(text), clean) << text;
}

TEST(MidiEntry, SearchAndLocations) {
  auto entry = MakeEntry(1, 2, "Yesterday", "/home/me/BEATLES/yesterday_live.KAR");
  entry->CleanedArtist = "Fab Four";
  // Upper-case terms match the title, the cleaned artist and the file name in any case, but not
  // folder names. An empty term matches nothing.
  EXPECT_TRUE(entry->Matches("LIVE"));
  EXPECT_FALSE(entry->Matches("BEATLES"));  // only in a folder name
  EXPECT_TRUE(entry->Matches("YESTERDAY"));
  EXPECT_TRUE(entry->Matches("FAB"));
  EXPECT_TRUE(entry->Matches("ARTIST OF"));
  EXPECT_FALSE(entry->Matches(""));
  // Locations compare case-insensitively over the whole path, so the same file name in another
  // folder is not found.
  EXPECT_TRUE(entry->HasLocation("/HOME/me/beatles/Yesterday_Live.kar"));
  EXPECT_FALSE(entry->HasLocation("/home/me/yesterday_live.kar"));
  EXPECT_EQ(GetEntryLocation(*entry, 0), "/home/me/BEATLES/yesterday_live.KAR");
  // An index past the list gives an empty string.
  EXPECT_EQ(GetEntryLocation(*entry, 1), "");
  EXPECT_EQ(entry->GetTitle(), "Yesterday");
  EXPECT_EQ(entry->GetArtist(), "Fab Four");
}

TEST(MidiEntry, BuiltFromASongFile) {
  const std::string path = testsupport::DataDir() + "/midi/karaoke.kar";
  // Builds an entry from the fixture file, taking the CRC as given rather than computing it.
  auto entry = CreateEntryFromMidiFile(path, 0x1234);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->FileSize, static_cast<int32_t>(testsupport::ReadFile(path).size()));
  EXPECT_EQ(entry->Crc, 0x1234u);
  EXPECT_EQ(entry->Locations, std::vector<std::string>{path});
  EXPECT_EQ(entry->Title, "Fixture Song");
  EXPECT_EQ(entry->Artist, "Nobody");
  EXPECT_EQ(entry->ThirdLine, "by the test");
  EXPECT_EQ(entry->Category, -1);
  EXPECT_EQ(entry->Length, 28100);  // the last event, in the bass track
  EXPECT_EQ(entry->DetectedLyricTrack, 1);
  EXPECT_EQ(entry->LyricTrack, 1);
  EXPECT_EQ(entry->LyricKind, 0);
  EXPECT_EQ(entry->DetectedMelodyTrack, 2);
  EXPECT_EQ(entry->MelodyChannel, 3);

  testsupport::TempDir dir;
  testsupport::WriteFile(dir.file("not.mid"), "RIFF....WAVE");
  // A file that is not MIDI gives no entry, while a file that cannot be opened throws instead.
  EXPECT_FALSE(CreateEntryFromMidiFile(dir.file("not.mid"), 0));
  EXPECT_THROW(CreateEntryFromMidiFile(dir.file("missing.mid"), 0), EFOpenError);
}

TEST(SongKey, SizeAndCrc) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir.file("empty"), "");
  testsupport::WriteFile(dir.file("digits"), "123456789");
  // Larger than one read block and not a multiple of any block size.
  std::string big((1 << 20) * 3 + 7, '\0');
  // The filler varies byte by byte, so a block read twice or out of order would change the CRC.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 251);
  testsupport::WriteFile(dir.file("big"), big);

  EXPECT_EQ(Crc32OfFile(dir.file("empty")), 0u);
  // 0xCBF43926 is the standard CRC-32 check value for "123456789", and an empty file gives 0.
  EXPECT_EQ(Crc32OfFile(dir.file("digits")), 0xCBF43926u);
  // The large file is checked against zlib's crc32 over the same bytes.
  EXPECT_EQ(Crc32OfFile(dir.file("big")),
            crc32(0, reinterpret_cast<const Bytef*>(big.data()), static_cast<uInt>(big.size())));
  EXPECT_THROW(Crc32OfFile(dir.file("missing")), EFOpenError);

  EXPECT_EQ(FileSizeOf(dir.file("digits")), 9);
  // A directory reports size 0 and a missing file -1.
  EXPECT_EQ(FileSizeOf(dir.path()), 0);
  EXPECT_EQ(FileSizeOf(dir.file("missing")), -1);
  EXPECT_EQ(FileSizeOf(dir.file("dig*")), -1);  // a pattern is not searched
}

TEST(SongImport, TheEntryOfASongReadOnceIsTheEntryOfTheFile) {
  testsupport::TempDir dir;
  const std::string path = testsupport::DataDir() + "/midi/karaoke.kar";
  const TSongFile song = ReadSongFile(path);
  auto once = CreateEntryFromSongFile(path, song);
  // The second entry comes from reading the file again and computing its own CRC, so both paths
  // must produce byte-identical records.
  auto twice = CreateEntryFromMidiFile(path, Crc32OfFile(path));
  ASSERT_TRUE(once && twice);
  EXPECT_EQ(once->Title, "Fixture Song");
  EXPECT_EQ(RecordBytes(*once), RecordBytes(*twice));

  testsupport::WriteFile(dir.file("not.mid"), "RIFF....WAVE");
  // A non-MIDI file read once yields no entry either.
  EXPECT_FALSE(CreateEntryFromSongFile(dir.file("not.mid"), ReadSongFile(dir.file("not.mid"))));
}

// The song record byte for byte (GoldenRecord.h), written from values and
// read back into them.
TEST(RecordLayout, SongRecordByteForByte) {
  const std::string golden = golden_record::GoldenRecord();
  // 37 blocks for a song with two locations; the first text block at 68.
  ASSERT_EQ(golden.size(), 37u * 30 + 4 + 4 + (2 + 3 + 4 + 5 + 6) + 9 * 4 + 1 + 4 + 1 + 4 + 10 * 16 + 4 + 8 + 9 + 3 * 4);
  // Two 34-byte blocks, each with a 4-byte value, come before the first text block, which
  // therefore starts at 68.
  ASSERT_EQ(golden.substr(68, 9), "@    STR[");

  // Writing the golden entry must reproduce the golden bytes exactly, and reading them back must
  // consume all of them.
  EXPECT_EQ(song_test::RecordBytes(golden_record::GoldenEntry()), golden);

  TMemoryStream stream = song_test::StreamOf(golden);
  TMidiEntry read;
  ASSERT_TRUE(read.LoadFromStream(stream));
  EXPECT_EQ(stream.Position(), static_cast<int64_t>(golden.size()));
  golden_record::ExpectGoldenFields(read);
}
