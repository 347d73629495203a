#include "engine/catalogue/MemoryEntry.h"

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/catalogue/BlockStream.h"
#include "engine/catalogue/CatalogueFile.h"

namespace {

TMemoryStream RecordOf(const TMidiEntry& entry) {
  TMemoryStream record;
  entry.SaveToStream(record);
  return record;
}

}  // namespace

bool TMidiMemoryEntry::ReadFromStream(TStream& stream) {
  RecordOffset = stream.Position();
  Pending = false;
  Entry = std::make_unique<TMidiEntry>();
  Failed = !Entry->LoadFromStream(stream, true);
  RecordSize = stream.Position() - RecordOffset;
  FileSize = Entry->FileSize;
  Crc = Entry->Crc;
  return !Failed;
}

TMidiEntry* TMidiMemoryEntry::GetEntry(TStream& stream) {
  if (!Entry && RecordOffset >= 0) {
    stream.SetPosition(RecordOffset);
    auto entry = std::make_unique<TMidiEntry>();
    if (entry->LoadFromStream(stream))
      Entry = std::move(entry);
    else
      Failed = true;
  }
  return Entry.get();
}

bool TMidiMemoryEntry::WriteTo(TStream& stream) const {
  if (!Entry) return false;
  Entry->SaveToStream(stream);
  return true;
}

bool TMidiMemoryEntry::Append(TStream& stream) {
  if (Failed || !Entry) return false;
  TMemoryStream record = RecordOf(*Entry);
  if (!WriteAtEnd(stream, record)) return false;
  FileSize = Entry->FileSize;
  Crc = Entry->Crc;
  Mark = false;
  return true;
}

bool TMidiMemoryEntry::Rewrite(TStream& stream) {
  if (Failed || !Entry) return false;
  TMemoryStream record = RecordOf(*Entry);
  if (!FitsInPlace(stream, record)) return WriteAtEnd(stream, record);
  stream.SetPosition(RecordOffset);
  Pending = false;
  return stream.Write(record.Memory(), record.Size()) == record.Size();
}

// A record may be written over its old copy only when every block keeps its
// place and length: then a write torn anywhere leaves a record that still
// reads (each field old or new). Equal sizes are not enough: a title one
// byte shorter and an artist one byte longer move a block boundary, and a
// torn write there breaks the record and hides every song after it.
bool TMidiMemoryEntry::FitsInPlace(TStream& stream, TMemoryStream& record) const {
  if (RecordOffset < 0 || record.Size() != RecordSize) return false;
  std::vector<uint8_t> old(static_cast<size_t>(RecordSize));
  stream.SetPosition(RecordOffset);
  if (stream.Read(old.data(), RecordSize) != RecordSize) return false;
  record.SetPosition(0);
  std::string tag;
  for (int64_t at = 0, length = 0; at < record.Size(); at = record.Seek(length, TSeekOrigin::soCurrent)) {
    if (!ReadBlockHeader(record, tag, length)) return false;
    if (std::memcmp(old.data() + at, record.Memory() + at, kBlockHeaderSize) != 0) return false;
  }
  return true;
}

namespace {

// One write for the records, then the count: a process killed in between
// leaves complete records the count does not know of yet, which the
// catalogue reads back all the same. Records the count cannot take (a full
// disk, a file that is no catalogue) are taken back, so the caller is told
// that the songs were not stored; errno says why. end: where the records start.
bool WriteRecordsAtEnd(TStream& stream, TMemoryStream& records, int32_t count, int64_t& end) {
  end = stream.Seek(0, TSeekOrigin::soEnd);
  const int64_t size = records.Size();
  bool stored = stream.Write(records.Memory(), size) == size;
  if (stored) {
    CatalogueStep("append");
    stored = AddToCatalogueCount(stream, count);
  }
  if (!stored) {
    const int error = errno;
    try {
      stream.SetSize(end);
    } catch (const Exception&) {
      // The torn bytes stay; the catalogue sets them aside when it next opens.
    }
    errno = error;
    return false;
  }
  return true;
}

}  // namespace

bool TMidiMemoryEntry::WriteAtEnd(TStream& stream, TMemoryStream& record) {
  int64_t end = 0;
  if (!WriteRecordsAtEnd(stream, record, 1, end)) return false;
  RecordOffset = end;
  RecordSize = record.Size();
  Pending = false;
  return true;
}

bool AppendAll(TStream& stream, std::span<TMidiMemoryEntry* const> items) {
  // Room for records of a usual size up front, so the stream does not grow
  // (and copy itself) record by record.
  TMemoryStream records;
  records.SetSize(static_cast<int64_t>(items.size()) * 2048);
  records.SetSize(0);
  std::vector<std::pair<TMidiMemoryEntry*, int64_t>> placed;  // each item and where its record starts
  for (TMidiMemoryEntry* item : items) {
    if (item->Failed || !item->Entry) continue;
    placed.emplace_back(item, records.Position());
    item->Entry->SaveToStream(records);
  }
  if (placed.empty()) return true;
  int64_t end = 0;
  if (!WriteRecordsAtEnd(stream, records, static_cast<int32_t>(placed.size()), end)) return false;
  for (size_t i = 0; i < placed.size(); ++i) {
    TMidiMemoryEntry& item = *placed[i].first;
    const int64_t next = i + 1 < placed.size() ? placed[i + 1].second : records.Size();
    item.RecordOffset = end + placed[i].second;
    item.RecordSize = next - placed[i].second;
    item.Pending = false;
    item.FileSize = item.Entry->FileSize;
    item.Crc = item.Entry->Crc;
    item.Mark = false;
  }
  return true;
}
