// What an import does with each song file: read it once for its key and its
// entry, and append new songs to the catalogue a batch at a time.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "engine/catalogue/CatalogueFile.h"
#include "engine/catalogue/EntryCollection.h"
#include "engine/song/SongKey.h"
#include "tests/engine/SongEntries.h"
#include "tests/support/TestSupport.h"

using song_test::MakeEntry;
using song_test::RecordBytes;

namespace {

// Reference CRC-32 from zlib, started from 0 over the whole string, to check ReadSongFile's key
// against.
uint32_t ZlibCrc(const std::string& bytes) {
  return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// Test bytes are i*13 plus i/509, kept to the low 8 bits; the i/509 term shifts the pattern every
// 509 bytes so it does not repeat every 256 (byte 509 is (6617+1) mod 256 = 218).
std::string Bytes(int n) {
  std::string bytes(static_cast<size_t>(n), '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 13 + i / 509);
  return bytes;
}

}  // namespace

TEST(SongImport, ASongFileIsReadOnceForItsKeyAndBytes) {
  testsupport::TempDir dir;
  // Around the size of the first read, and well past it.
  for (int size : {0, 9, (64 << 10) - 1, 64 << 10, (64 << 10) + 1, 3 << 20}) {
    SCOPED_TRACE(size);
    // Size 9 uses "123456789", whose CRC-32 is the standard check value 0xCBF43926, so the key is
    // also checked against a fixed number and not only against zlib.
    const std::string bytes = size == 9 ? std::string("123456789") : Bytes(size);
    testsupport::WriteFile(dir.file("song.mid"), bytes);
    const TSongFile song = ReadSongFile(dir.file("song.mid"));
    EXPECT_EQ(song.FileSize, size);
    EXPECT_EQ(song.Crc, size == 9 ? 0xCBF43926u : ZlibCrc(bytes));
    ASSERT_EQ(song.ByteCount, size);
    EXPECT_EQ(std::memcmp(song.Bytes.get(), bytes.data(), bytes.size()), 0);
  }
  EXPECT_THROW(ReadSongFile(dir.file("missing.mid")), EFOpenError);
}

TEST(SongImport, TheEntryOfASongReadOnceIsTheEntryOfTheFile) {
  testsupport::TempDir dir;
  const std::string path = testsupport::DataDir() + "/midi/karaoke.kar";
  const TSongFile song = ReadSongFile(path);
  // The entry is built from the bytes already read, and again by reading the file with a
  // separately computed CRC; equal saved records mean every stored field agrees.
  auto once = CreateEntryFromSongFile(path, song);
  auto twice = CreateEntryFromMidiFile(path, Crc32OfFile(path));
  ASSERT_TRUE(once && twice);
  EXPECT_EQ(once->Title, "Fixture Song");
  EXPECT_EQ(RecordBytes(*once), RecordBytes(*twice));

  // Bytes that are not a MIDI file give a null entry, not an exception.
  testsupport::WriteFile(dir.file("not.mid"), "RIFF....WAVE");
  EXPECT_FALSE(CreateEntryFromSongFile(dir.file("not.mid"), ReadSongFile(dir.file("not.mid"))));
}

TEST(SongImport, ABatchIsAppendedInOneWriteAndCounted) {
  testsupport::TempDir dir;
  const std::string path = dir.file("jukebox.dat");
  UMidiEntryCollection catalogue;
  ASSERT_TRUE(catalogue.Open(path));
  auto first = MakeEntry(100, 1, "Before");
  ASSERT_TRUE(catalogue.AddIfNew(first));

  std::vector<std::unique_ptr<TMidiMemoryEntry>> batch;
  for (int i = 0; i < 3; ++i) batch.push_back(std::make_unique<TMidiMemoryEntry>(200 + i, 2, MakeEntry(200 + i, 2, "Song " + std::to_string(i))));
  auto broken = std::make_unique<TMidiMemoryEntry>(300, 3, MakeEntry(300, 3, "Broken"));
  broken->Failed = true;
  batch.push_back(std::move(broken));
  auto onlyInMemory = std::make_unique<TMidiMemoryEntry>();  // not pending: nothing to write
  onlyInMemory->FileSize = 400;
  onlyInMemory->Entry = MakeEntry(400, 4, "Indexed");
  batch.push_back(std::move(onlyInMemory));
  int appends = 0;
  // Static so the hook lambda, which captures nothing, can still reach this test's count.
  static int* counter = nullptr;
  counter = &appends;
  SetCatalogueStepHook([](const char* step) { if (std::strcmp(step, "append") == 0) ++*counter; });
  // The three pending entries are written and the failed and memory-only ones are not; one append
  // step means one write for all three.
  catalogue.AddAll(std::move(batch));
  SetCatalogueStepHook(nullptr);
  EXPECT_EQ(appends, 1);

  ASSERT_EQ(catalogue.Count(), 6);
  // The file must hold its header, the first record, then the three batch records in batch order,
  // each at the offset the index gives.
  std::string expected = testsupport::ReadFile(path).substr(0, static_cast<size_t>(kCatalogueHeaderSize)) +
                         RecordBytes(*catalogue.Item(0)->Entry);
  for (int i = 1; i <= 3; ++i) {
    const TMidiMemoryEntry& item = *catalogue.Item(i);
    EXPECT_EQ(item.RecordOffset, static_cast<int64_t>(expected.size()));
    EXPECT_EQ(item.RecordSize, static_cast<int64_t>(RecordBytes(*item.Entry).size()));
    EXPECT_FALSE(item.Pending);
    expected += RecordBytes(*item.Entry);
  }
  const std::string file = testsupport::ReadFile(path);
  EXPECT_EQ(file, expected);
  int32_t count = 0;
  // The header's count is read raw as a 4-byte int32 and counts only the four records written, not
  // the six indexed.
  std::memcpy(&count, file.data() + kCatalogueCountOffset, 4);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(catalogue.Item(4)->RecordOffset, -1);  // the failed one is never written
  EXPECT_EQ(catalogue.Find(202, 2), catalogue.Item(3));
  // The memory-only item is matched by 400 and 0, not by the Crc of 4 in its Entry.
  EXPECT_EQ(catalogue.Find(400, 0), catalogue.Item(5));

  // Each record lies where the index says: a change rewrites it in place.
  catalogue.Item(2)->Entry->Rating = 4;
  ASSERT_TRUE(catalogue.Item(2)->Rewrite(*catalogue.GetStream()));
  // The file size is unchanged because the new rating was written over the record at its offset.
  EXPECT_EQ(testsupport::ReadFile(path).size(), file.size());
  UMidiEntryCollection reopened;
  // The reload reads the same open stream, so that stream is first rewound to the header.
  catalogue.GetStream()->SetPosition(0);
  ASSERT_EQ(reopened.LoadIndex(*catalogue.GetStream()), 4);
  ASSERT_EQ(reopened.Count(), 4);
  EXPECT_EQ(reopened.Item(2)->Entry->Rating, 4);
  // Item 3 still holding Song 2 shows that rewriting item 2 left the following record intact.
  EXPECT_EQ(reopened.Item(3)->Entry->Title, "Song 2");
}
