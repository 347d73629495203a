#include "engine/MemoryEntry.h"

#include "engine/CatalogueFile.h"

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

// One write for the whole record, then the count: a process killed in
// between leaves a complete record the count does not know of yet, which
// the catalogue reads back all the same.
bool TMidiMemoryEntry::WriteAtEnd(TStream& stream, TMemoryStream& record) {
  const int64_t end = stream.Seek(0, TSeekOrigin::soEnd);
  const int64_t size = record.Size();
  if (stream.Write(record.Memory(), size) != size) {
    try {
      stream.SetSize(end);
    } catch (const Exception&) {
      // The torn bytes stay; the catalogue sets them aside when it next opens.
    }
    return false;
  }
  CatalogueStep("append");
  AddToCatalogueCount(stream, 1);
  RecordOffset = end;
  RecordSize = size;
  Pending = false;
  return true;
}
