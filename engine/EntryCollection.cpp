/*
 * Keeps a catalogue of song entries, keyed by file size and CRC, backed by one file held open
 * exclusively. Open either creates an empty catalogue or loads every readable record through
 * LoadIndex, and then MakeSound keeps the file, corrects its stored count, or copies it aside and
 * rewrites it. items_ owns the entries while byKey_ holds raw pointers into them, so any removal
 * from items_ must be followed by RebuildKeyIndex. Pending entries added while the file is open
 * are appended to it at once, and Save writes all writable entries to a temporary file that is
 * renamed over the catalogue.
 */
#include "engine/EntryCollection.h"

#include <algorithm>

#include "engine/BlockStream.h"
#include "engine/BufferedStream.h"
#include "engine/CatalogueFile.h"
#include "platform/core/Files.h"

namespace {

// A record of empty texts and no location: 35 block headers and 230 bytes.
constexpr int64_t kSmallestRecord = 35 * kBlockHeaderSize + 230;

}  // namespace

UMidiEntryCollection::~UMidiEntryCollection() = default;

bool UMidiEntryCollection::Open(const std::string& path) {
  // Releasing the previous file first lets a reopen of the same path succeed under the exclusive
  // share mode.
  file_.reset();
  ClearEntries();
  path_ = path;
  needsCopyAside_ = false;
  if (!FileExists(path)) {
    file_ = std::make_unique<TFileStream>(path, fmCreate | fmShareExclusive);
    WriteCatalogueHeader(*file_, 0);
    return true;
  }
  file_ = std::make_unique<TFileStream>(path, fmOpenReadWrite | fmShareExclusive);
  LoadIndex(*file_);
  MakeSound();
  return true;
}

// Returns -1 when the version block cannot be read, -2 when it differs, and otherwise the stored
// count (0 when the count block is unreadable).
int32_t UMidiEntryCollection::LoadIndex(TStream& stream) {
  ClearEntries();
  lastLoad_ = LoadReport{};
  TBufferedReadStream in(stream, 1 << 20);
  lastLoad_.fileSize = in.Size();
  std::string version;
  if (!ReadStringBlock(in, version)) return -1;
  if (version != kCatalogueVersion) return -2;
  int32_t count = 0;
  lastLoad_.headerRead = ReadValueBlock(in, count);
  if (!lastLoad_.headerRead) count = 0;
  lastLoad_.storedCount = count;
  // Starting at the end of the header lets an empty catalogue compare equal to the file size in
  // MakeSound.
  lastLoad_.endOfRecords = in.Position();
  // As many as the count says, when the file is large enough to hold them.
  const auto expected = static_cast<size_t>(std::clamp<int64_t>(count, 0, in.Remaining() / kSmallestRecord));
  // The clamp caps the reservation at what the remaining bytes could hold, so a corrupt count of
  // two billion in a small file reserves only a few slots, and a negative count reserves none.
  items_.reserve(expected);
  byKey_.reserve(expected);
  // Reading continues past the stored count while bytes remain, so records appended after the
  // count was last written are still found. The first unreadable record stops the loop, leaving
  // endOfRecords at the end of the last good one.
  while (lastLoad_.recordsRead < count || in.Remaining() > 0) {
    auto item = std::make_unique<TMidiMemoryEntry>();
    if (!item->ReadFromStream(in)) break;
    ++lastLoad_.recordsRead;
    lastLoad_.endOfRecords = in.Position();
    AddLoaded(std::move(item));
  }
  return count;
}

// A record whose key is already in the index is a newer copy of that song:
// it takes the older one's place.
void UMidiEntryCollection::AddLoaded(std::unique_ptr<TMidiMemoryEntry> item) {
  // The newer record is moved into the existing object, so the pointer in byKey_ and the slot in
  // items_ stay valid and the new object is dropped.
  auto known = byKey_.find(item->Key());
  if (known != byKey_.end()) {
    *known->second = std::move(*item);
    return;
  }
  byKey_.emplace(item->Key(), item.get());
  items_.push_back(std::move(item));
}

// Needed after any erase from items_, because byKey_ would otherwise point at destroyed entries.
void UMidiEntryCollection::RebuildKeyIndex() {
  byKey_.clear();
  for (auto& item : items_) byKey_.emplace(item->Key(), item.get());
}

// After opening: a file read to its end with every record counted is kept as
// it is (its count corrected when records were appended past it). Anything
// else is copied aside and the file rewritten with what could be read.
void UMidiEntryCollection::MakeSound() {
  const LoadReport& load = lastLoad_;
  if (load.fileSize == 0) {
    WriteCatalogueHeader(*file_, 0);  // created, but killed before its header
    return;
  }
  // For example, a stored count of 10 with 12 records read and the end reached gets its count
  // rewritten to 12. With 9 of 10 read, or bytes left over, the file is copied aside and rewritten
  // instead.
  const bool complete = load.headerRead && load.recordsRead >= load.storedCount && load.endOfRecords == load.fileSize;
  if (complete) {
    if (load.recordsRead != load.storedCount) StoreCatalogueCount(*file_, load.recordsRead);
    return;
  }
  if (!CopyAside()) {
    needsCopyAside_ = true;  // Save tries again and refuses to replace it without a copy
    return;
  }
  RewriteInPlace();
}

bool UMidiEntryCollection::CopyAside() {
  // Tries path.bad, then path.bad.1 up to path.bad.999, skipping names that exist as files or
  // folders. It fails when all are taken, or when the copy throws or cannot be flushed.
  std::string aside = path_ + ".bad";
  for (int n = 1; FileExists(aside) || DirectoryExists(aside); ++n) {
    if (n > 999) return false;
    aside = path_ + ".bad." + std::to_string(n);
  }
  try {
    TFileStream copy(aside, fmCreate | fmShareExclusive);
    const int64_t size = file_->Size();
    file_->SetPosition(0);
    if (size > 0) copy.CopyFrom(*file_, size);
    if (!copy.FlushToDisk()) return false;
  } catch (const Exception&) {
    return false;
  }
  SyncFolderOf(aside);
  needsCopyAside_ = false;
  return true;
}

// Only after the old contents are safe aside.
void UMidiEntryCollection::RewriteInPlace() {
  // On failure every offset becomes -1, so a later Rewrite appends instead of overwriting
  // positions that no longer hold those records.
  std::vector<Placement> placements;
  bool written = false;
  try {
    file_->SetSize(0);
    file_->SetPosition(0);
    TBufferedWriteStream out(*file_);
    WriteRecords(out, &placements);
    written = out.Flush() && file_->FlushToDisk();
  } catch (const Exception&) {
  }
  if (!written) {
    // Nothing can be rewritten in place now; every change goes to the end.
    for (auto& item : items_) item->RecordOffset = -1;
    return;
  }
  for (const auto& p : placements) {
    p.item->RecordOffset = p.offset;
    p.item->RecordSize = p.size;
  }
}

// Only items with an entry in memory that did not fail are written. They are counted first so the
// header count matches the records that follow.
int32_t UMidiEntryCollection::WriteRecords(TStream& out, std::vector<Placement>* placements) {
  auto writable = [](const TMidiMemoryEntry& item) { return item.Entry && !item.Failed; };
  const auto count = static_cast<int32_t>(
      std::count_if(items_.begin(), items_.end(), [&](const auto& item) { return writable(*item); }));
  WriteCatalogueHeader(out, count);
  // Each record is built in memory first so its size is known. For example, records of 300 and 250
  // bytes land at kCatalogueHeaderSize and kCatalogueHeaderSize + 300.
  int64_t offset = kCatalogueHeaderSize;
  TMemoryStream record;
  for (auto& item : items_) {
    if (!writable(*item)) continue;
    record.SetSize(0);
    item->WriteTo(record);
    out.Write(record.Memory(), record.Size());
    if (placements) placements->push_back({item.get(), offset, record.Size()});
    offset += record.Size();
    CatalogueStep("record");
  }
  return count;
}

int32_t UMidiEntryCollection::WriteAll(TStream& stream) { return WriteRecords(stream, nullptr); }

// An earlier failed copy-aside must succeed before the file may be replaced. Any failure in
// writing, flushing or renaming deletes the temporary file and leaves the catalogue untouched.
bool UMidiEntryCollection::Save() {
  if (!file_) return false;
  if (needsCopyAside_ && !CopyAside()) return false;
  const std::string temporary = ChangeFileExt(path_, ".001_TMP");
  std::unique_ptr<TFileStream> out;
  try {
    out = std::make_unique<TFileStream>(temporary, fmCreate | fmShareExclusive);
  } catch (const Exception&) {
    return false;
  }
  bool written = false;
  try {
    TBufferedWriteStream buffered(*out);
    WriteRecords(buffered, nullptr);
    written = buffered.Flush();
  } catch (const Exception&) {
  }
  if (written) CatalogueStep("saved");
  if (!written || !out->FlushToDisk() || !RenameFile(temporary, path_)) {
    out.reset();
    DeleteFile(temporary);
    return false;
  }
  CatalogueStep("renamed");
  SyncFolderOf(path_);
  // The new file stays locked until the old one is let go.
  file_.reset();
  out.reset();
  // From here file_ is null, so Save returns false, Add no longer appends and EntryOf returns only
  // loaded entries until Open runs again.
  return true;
}

TMidiMemoryEntry* UMidiEntryCollection::Find(int32_t fileSize, uint32_t crc) const {
  auto found = byKey_.find(SongKeyOf(fileSize, crc));
  return found == byKey_.end() ? nullptr : found->second;
}

// With the file open, an entry that is not yet in memory is loaded from its record offset. Without
// the file, only entries already loaded are returned.
TMidiEntry* UMidiEntryCollection::EntryOf(TMidiMemoryEntry& item) {
  return file_ ? item.GetEntry(*file_) : item.Entry.get();
}

TMidiEntry* UMidiEntryCollection::FindEntry(int32_t fileSize, uint32_t crc) {
  TMidiMemoryEntry* item = Find(fileSize, crc);
  return item ? EntryOf(*item) : nullptr;
}

void UMidiEntryCollection::Add(std::unique_ptr<TMidiMemoryEntry> item) {
  if (!item) return;
  if (item->Pending && file_) item->Append(*file_);
  byKey_.emplace(item->Key(), item.get());
  items_.push_back(std::move(item));
}

// All pending items go to the file in one AppendAll write before any of them is indexed.
void UMidiEntryCollection::AddAll(std::vector<std::unique_ptr<TMidiMemoryEntry>> items) {
  std::vector<TMidiMemoryEntry*> pending;
  for (auto& item : items)
    if (item && item->Pending) pending.push_back(item.get());
  if (file_ && !pending.empty()) AppendAll(*file_, pending);
  for (auto& item : items) {
    if (!item) continue;
    byKey_.emplace(item->Key(), item.get());
    items_.push_back(std::move(item));
  }
}

// The size and CRC are copied out before the entry is moved away. On success the caller's pointer
// is left empty.
bool UMidiEntryCollection::AddIfNew(std::unique_ptr<TMidiEntry>& entry) {
  if (!entry || Find(entry->FileSize, entry->Crc)) return false;
  const int32_t fileSize = entry->FileSize;
  const uint32_t crc = entry->Crc;
  Add(std::make_unique<TMidiMemoryEntry>(fileSize, crc, std::move(entry)));
  return true;
}

int UMidiEntryCollection::LocationState(const std::string& path, int32_t fileSize, uint32_t crc) {
  TMidiMemoryEntry* item = Find(fileSize, crc);
  if (!item) return kSongUnknown;
  TMidiEntry* entry = EntryOf(*item);
  return entry && entry->HasLocation(path) ? kSongAtThisLocation : kSongElsewhere;
}

// Changes only the entry in memory; this method writes nothing to the file.
bool UMidiEntryCollection::AddLocation(const std::string& path, int32_t fileSize, uint32_t crc) {
  TMidiMemoryEntry* item = Find(fileSize, crc);
  TMidiEntry* entry = item ? EntryOf(*item) : nullptr;
  if (!entry) return false;
  entry->Locations.push_back(path);
  return true;
}

void UMidiEntryCollection::ClearMarks() {
  for (auto& item : items_) item->Mark = false;
}

// Counts entries that had at least one high score cleared, not the scores themselves.
int UMidiEntryCollection::ClearHighScores() {
  int cleared = 0;
  for (auto& item : items_)
    if (item->Entry && item->Entry->ClearHighScores() > 0) ++cleared;
  return cleared;
}

int UMidiEntryCollection::ResetPlayCounts() {
  int reset = 0;
  for (auto& item : items_) {
    if (item->Entry && item->Entry->PlayCount > 0) {
      item->Entry->PlayCount = 0;
      ++reset;
    }
  }
  return reset;
}

// Items whose entry is not in memory are kept, because the predicate requires an entry.
int UMidiEntryCollection::RemoveUnclassified() {
  const size_t before = items_.size();
  items_.erase(std::remove_if(items_.begin(), items_.end(),
                              [](const auto& item) { return item->Entry && item->Entry->Category <= 0; }),
               items_.end());
  RebuildKeyIndex();
  return static_cast<int>(before - items_.size());
}

void UMidiEntryCollection::ClearEntries() {
  items_.clear();
  byKey_.clear();
}
