// The catalogue's index item for one song: its key, where its record lies in
// the open catalogue file, and the record itself once loaded.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/catalogue/MidiEntry.h"
#include "platform/core/Stream.h"

// A song key as one number, for hashing.
inline uint64_t SongKeyOf(int32_t fileSize, uint32_t crc) {
  return (uint64_t{static_cast<uint32_t>(fileSize)} << 32) | crc;
}

class TMidiMemoryEntry {
 public:
  TMidiMemoryEntry() = default;
  // A song still to be written at the end of the catalogue.
  TMidiMemoryEntry(int32_t fileSize, uint32_t crc, std::unique_ptr<TMidiEntry> entry)
      : FileSize(fileSize), Crc(crc), Pending(true), Entry(std::move(entry)) {}

  int32_t FileSize = 0;
  uint32_t Crc = 0;
  int64_t RecordOffset = -1;  // where the record starts in the file; -1 when it has none
  bool Pending = false;       // the record is still to be written at the end of the file
  bool Mark = false;          // kept for the import wizard
  std::unique_ptr<TMidiEntry> Entry;  // none until loaded
  bool Failed = false;        // the record could not be read (or the song not built)
  int64_t RecordSize = 0;     // bytes of the record at RecordOffset

  uint64_t Key() const { return SongKeyOf(FileSize, Crc); }

  // Reads the record at the stream's position and takes its key; false (and
  // Failed) when it is broken, or read out of step with its blocks (a block
  // carries the other kind's tag).
  bool ReadFromStream(TStream& stream);
  // The entry, read from the record when not loaded yet; nullptr if it
  // cannot be read.
  TMidiEntry* GetEntry(TStream& stream);
  // Writes the loaded entry at the stream's position; false when none is loaded.
  bool WriteTo(TStream& stream) const;
  // Writes the entry at the end of the catalogue and counts it there. Nothing
  // for a failed item or one without entry; false when the record or its
  // count could not be written, in which case nothing of it stays in the
  // file (errno says why).
  bool Append(TStream& stream);
  // Writes a changed entry back: in place when every block of its record
  // keeps its length, otherwise appended again with the offset moved (the
  // later copy is the one that counts when the file is read).
  bool Rewrite(TStream& stream);

 private:
  bool FitsInPlace(TStream& stream, TMemoryStream& record) const;
  bool WriteAtEnd(TStream& stream, TMemoryStream& record);
};

// Appends the records of several new songs with one write, then counts them
// all: what Append does for each, at the cost of one. Failed items and items
// without entry are left out. False when the write fell short, in which case
// nothing of it stays in the file.
bool AppendAll(TStream& stream, std::span<TMidiMemoryEntry* const> items);
