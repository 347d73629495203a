#include "engine/MemoryEntry.h"

#include "engine/CatalogueFile.h"

#include <utility>
#include <vector>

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
  Failed = !Entry->LoadFromStream(stream);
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
  if (RecordOffset < 0 || record.Size() != RecordSize) return WriteAtEnd(stream, record);
  stream.SetPosition(RecordOffset);
  Pending = false;
  return stream.Write(record.Memory(), record.Size()) == record.Size();
}

namespace {

// One write for the records, then the count: a process killed in between
// leaves complete records the count does not know of yet, which the
// catalogue reads back all the same. False when the write fell short; the
// torn bytes are cut off again. end: where the records start.
bool WriteRecordsAtEnd(TStream& stream, TMemoryStream& records, int32_t count, int64_t& end) {
  end = stream.Seek(0, TSeekOrigin::soEnd);
  const int64_t size = records.Size();
  if (stream.Write(records.Memory(), size) != size) {
    try {
      stream.SetSize(end);
    } catch (const Exception&) {
      // The torn bytes stay; the catalogue sets them aside when it next opens.
    }
    return false;
  }
  CatalogueStep("append");
  AddToCatalogueCount(stream, count);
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
