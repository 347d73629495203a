#include "engine/catalogue/EntryCollection.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/catalogue/BlockStream.h"
#include "engine/catalogue/BufferedStream.h"
#include "engine/catalogue/CatalogueFile.h"
#include "platform/core/Files.h"

namespace {

// errno in words, for messages about a write that failed.
std::string ErrorText(int error) {
  return error != 0 ? std::string(std::strerror(error)) + "." : std::string("The write fell short.");
}

// A record of empty texts and no location: 35 block headers and 230 bytes.
constexpr int64_t kSmallestRecord = 35 * kBlockHeaderSize + 230;

// Whether the stream's position begins as a record does: two 4-byte numbers
// (the song key), then a text (the title). Damage later in a record leaves
// this, so it tells where a record began that can no longer be read. The
// stream is left where it was.
bool BeginsLikeRecord(TStream& stream) {
  const int64_t back = stream.Position();
  int32_t number = 0;
  std::string tag;
  int64_t length = 0;
  const bool begins = ReadValueBlock(stream, number, "STR") && ReadValueBlock(stream, number, "STR") &&
                      ReadBlockHeader(stream, tag, length) && tag != "BIN";
  stream.SetPosition(back);
  return begins;
}

}  // namespace

UMidiEntryCollection::~UMidiEntryCollection() = default;

bool UMidiEntryCollection::Open(const std::string& path) {
  file_.reset();
  ClearEntries();
  path_ = path;
  repaired_ = false;
  damagedCopy_.clear();
  songsRecovered_ = 0;
  songsLost_ = 0;
  readOnlyReason_.clear();
  lastError_.clear();
  file_ = OpenCatalogueFile(path);
  if (file_->Size() == 0) {
    StartNewFile();  // created now, or killed before its header
    return true;
  }
  LoadIndex(*file_);
  MakeSound();
  return true;
}

// A catalogue without its header would be read as no catalogue at all, and
// every song added to it lost: it is refused rather than used.
void UMidiEntryCollection::StartNewFile() {
  errno = 0;
  if (WriteCatalogueHeader(*file_, 0)) return;
  const std::string reason = ErrorText(errno);
  try {
    file_->SetSize(0);  // no torn header that would read as a damaged catalogue
  } catch (const Exception&) {
  }
  file_.reset();
  throw EFCreateError("Cannot write the song catalogue \"" + path_ + "\". " + reason);
}

int32_t UMidiEntryCollection::LoadIndex(TStream& stream) {
  ClearEntries();
  lastLoad_ = LoadReport{};
  TBufferedReadStream in(stream, 1 << 20);
  lastLoad_.fileSize = in.Size();
  const int32_t result = ReadHeader(in);
  // As many as the count says, when the file is large enough to hold them.
  const auto expected = static_cast<size_t>(std::clamp<int64_t>(result, 0, in.Remaining() / kSmallestRecord));
  items_.reserve(expected);
  byKey_.reserve(expected);
  // Where the header was read, a record must begin. Without it the records
  // are looked for from the start, as after damage to a record: a header
  // read wrongly may have taken in the start of the first record.
  bool recordDue = lastLoad_.headerRead;
  for (int64_t at = recordDue ? in.Position() : 0; at < lastLoad_.fileSize;) {
    in.SetPosition(at);
    if (auto item = ReadCheckedRecord(in)) {
      ++lastLoad_.recordsRead;
      at = lastLoad_.endOfRecords = in.Position();
      AddLoaded(std::move(item));
      recordDue = true;
      continue;
    }
    int32_t recordStarts = 0;
    const int64_t next = SkipDamage(in, at, recordStarts);
    CountLost(next, recordDue, recordStarts);
    lastLoad_.damaged = true;
    at = next;
  }
  return result;
}

// -1 without a version text, -2 for another version, else the stored count
// (0 when there is no count block). The stream is left after what was read.
int32_t UMidiEntryCollection::ReadHeader(TStream& in) {
  std::string version;
  if (!ReadStringBlock(in, version)) return -1;
  if (version != kCatalogueVersion) return -2;
  int32_t count = 0;
  lastLoad_.headerRead = ReadValueBlock(in, count);
  if (!lastLoad_.headerRead) count = 0;
  lastLoad_.storedCount = count;
  lastLoad_.endOfRecords = in.Position();
  return count;
}

// A record is kept only when it reads whole and each of its blocks is of
// its kind; nullptr otherwise.
std::unique_ptr<TMidiMemoryEntry> UMidiEntryCollection::ReadCheckedRecord(TStream& in) {
  auto item = std::make_unique<TMidiMemoryEntry>();
  return item->ReadFromStream(in) ? std::move(item) : nullptr;
}

// From a record that cannot be read, the next place where one can: every
// block starts with '@', so the candidates are the '@' bytes that begin as
// a record does. Returns that place, or the end of the file, and counts the
// records that began in between (the damaged one among them).
int64_t UMidiEntryCollection::SkipDamage(TBufferedReadStream& in, int64_t from, int32_t& recordStarts) {
  in.SetPosition(from);
  for (uint8_t byte = 0; in.ReadByte(byte);) {
    if (byte != '@') continue;
    const int64_t at = in.Position() - 1;
    in.SetPosition(at);
    if (BeginsLikeRecord(in)) {
      if (at != from && ReadCheckedRecord(in)) return at;
      ++recordStarts;
    }
    in.SetPosition(at + 1);
  }
  return lastLoad_.fileSize;
}

// The songs a skipped stretch cost: the records that began in it, and at
// least one where a record was due. Torn bytes at the end that the stored
// count never took in are an append cut short, which cost no song.
void UMidiEntryCollection::CountLost(int64_t end, bool recordDue, int32_t recordStarts) {
  const bool uncountedTail = end == lastLoad_.fileSize && lastLoad_.headerRead &&
                             lastLoad_.recordsRead >= lastLoad_.storedCount;
  if (uncountedTail) return;
  lastLoad_.recordsLost += std::max(recordStarts, recordDue ? 1 : 0);
}

// A record whose key is already in the index is a newer copy of that song:
// it takes the older one's place.
void UMidiEntryCollection::AddLoaded(std::unique_ptr<TMidiMemoryEntry> item) {
  auto known = byKey_.find(item->Key());
  if (known != byKey_.end()) {
    *known->second = std::move(*item);
    return;
  }
  byKey_.emplace(item->Key(), item.get());
  items_.push_back(std::move(item));
}

void UMidiEntryCollection::RebuildKeyIndex() {
  byKey_.clear();
  for (auto& item : items_) byKey_.emplace(item->Key(), item.get());
}

// After opening: a file read to its end with every record counted is kept as
// it is (its count corrected when records were appended past it). Anything
// else is kept aside and replaced by a file of what could be read; when
// either step fails the file stays as it is, and is only read.
void UMidiEntryCollection::MakeSound() {
  const LoadReport& load = lastLoad_;
  const bool complete = load.headerRead && !load.damaged && load.recordsRead >= load.storedCount &&
                        load.endOfRecords == load.fileSize;
  if (complete) {
    if (load.recordsRead != load.storedCount) StoreCatalogueCount(*file_, load.recordsRead);
    return;
  }
  songsRecovered_ = Count();
  songsLost_ = load.recordsLost;
  const std::string damaged = "The song catalogue \"" + path_ + "\" is damaged";
  if (!KeepAside()) {
    readOnlyReason_ = damaged + " and could not be kept aside (" + lastError_ + "); it is only read.";
  } else if (!Repair()) {
    readOnlyReason_ = damaged + " and could not be repaired (" + lastError_ + "); it is only read. Its copy is \"" +
                      damagedCopy_ + "\".";
  }
  if (ReadOnly()) lastError_ = readOnlyReason_;
}

std::string UMidiEntryCollection::DamageNotice() const {
  if (!repaired_ && !ReadOnly()) return {};
  const std::string counts = std::to_string(songsRecovered_) + (songsRecovered_ == 1 ? " song was" : " songs were") +
                             " recovered, " + std::to_string(songsLost_) + " could not be read.";
  if (repaired_)
    return "The song catalogue was damaged and has been repaired: " + counts + " The damaged file is kept as \"" +
           damagedCopy_ + "\".";
  return readOnlyReason_ + " " + counts +
         " Nothing can be added to it or changed in it: ratings, scores, play counts and imports of this run will "
         "not be kept.";
}

// A second name for the damaged file costs nothing and leaves it as it was:
// the repair puts a new file in its place and never writes the old one. A
// file system without such names gets a copy.
bool UMidiEntryCollection::KeepAside() {
  std::string aside = path_ + ".bad";
  for (int n = 1; FileExists(aside) || DirectoryExists(aside); ++n) {
    if (n > 999) return Fail("no free name for a copy beside it");
    aside = path_ + ".bad." + std::to_string(n);
  }
  if (!CreateHardLink(path_, aside) && !CopyAside(aside)) return false;
  SyncFolderOf(aside);
  damagedCopy_ = aside;
  CatalogueStep("kept aside");
  return true;
}

bool UMidiEntryCollection::CopyAside(const std::string& aside) {
  try {
    TFileStream copy(aside, fmCreate | fmShareExclusive);
    const int64_t size = file_->Size();
    file_->SetPosition(0);
    errno = 0;
    if (size > 0) copy.CopyFrom(*file_, size);
    if (!copy.FlushToDisk()) return Fail(ErrorText(errno));
  } catch (const Exception& e) {
    DeleteFile(aside);
    return Fail(e.Message());
  }
  return true;
}

// Replaces the damaged file the way Save does, so that at every moment the
// file on disk is the damaged one or the whole repaired one; the new file
// stays open and locked in its place.
bool UMidiEntryCollection::Repair() {
  std::vector<Placement> placements;
  std::unique_ptr<TFileStream> repaired = WriteReplacement(&placements);
  if (!repaired) return false;
  file_ = std::move(repaired);
  for (const auto& p : placements) {
    p.item->RecordOffset = p.offset;
    p.item->RecordSize = p.size;
  }
  repaired_ = true;
  return true;
}

int32_t UMidiEntryCollection::WriteRecords(TStream& out, std::vector<Placement>* placements) {
  const int32_t count = WrittenCount();
  WriteCatalogueHeader(out, count);
  int64_t offset = kCatalogueHeaderSize;
  TMemoryStream record;
  for (auto& item : items_) {
    if (!IsWritten(*item)) continue;
    record.SetSize(0);
    item->WriteTo(record);
    out.Write(record.Memory(), record.Size());
    if (placements) placements->push_back({item.get(), offset, record.Size()});
    offset += record.Size();
    CatalogueStep("record");
  }
  return count;
}

// Songs a save writes: those loaded, and not failed.
bool UMidiEntryCollection::IsWritten(const TMidiMemoryEntry& item) { return item.Entry && !item.Failed; }

int32_t UMidiEntryCollection::WrittenCount() const {
  return static_cast<int32_t>(
      std::count_if(items_.begin(), items_.end(), [](const auto& item) { return IsWritten(*item); }));
}

// Whether the file already holds, byte for byte, what a save would write
// (songs added and changed reach the file at once, so it often does). Then
// a save has nothing to do, and is not refused for a folder it cannot write.
bool UMidiEntryCollection::FileHoldsWhatSaveWrites() {
  file_->SetPosition(0);
  TBufferedReadStream in(*file_, 1 << 20);
  std::vector<uint8_t> held;
  TMemoryStream expected;
  auto same = [&] {
    held.resize(static_cast<size_t>(expected.Size()));
    return in.Read(held.data(), expected.Size()) == expected.Size() &&
           std::equal(held.begin(), held.end(), expected.Memory());
  };
  WriteCatalogueHeader(expected, WrittenCount());
  if (!same()) return false;
  for (const auto& item : items_) {
    if (!IsWritten(*item)) continue;
    expected.SetSize(0);
    item->WriteTo(expected);
    if (!same()) return false;
  }
  return in.Remaining() == 0;
}

int32_t UMidiEntryCollection::WriteAll(TStream& stream) { return WriteRecords(stream, nullptr); }

std::string UMidiEntryCollection::SaveFileName() const { return ChangeFileExt(path_, ".001_TMP"); }

// Writes every song to a temporary file beside the catalogue, forces it to
// the disk and renames it over the catalogue. Returns the new file, still
// open and locked, or nothing (and LastError) with the catalogue untouched.
std::unique_ptr<TFileStream> UMidiEntryCollection::WriteReplacement(std::vector<Placement>* placements) {
  const std::string temporary = SaveFileName();
  if (!ClearSaveFile(temporary)) {
    Fail("Cannot make way for the new song catalogue \"" + temporary + "\". " + ErrorText(errno));
    return nullptr;
  }
  std::unique_ptr<TFileStream> out;
  try {
    out = std::make_unique<TFileStream>(temporary, fmCreate | fmShareExclusive);
  } catch (const Exception& e) {
    Fail(e.Message());
    return nullptr;
  }
  errno = 0;
  bool written = false;
  try {
    TBufferedWriteStream buffered(*out);
    WriteRecords(buffered, placements);
    written = buffered.Flush();
  } catch (const Exception&) {
  }
  if (written) CatalogueStep("saved");
  written = written && out->FlushToDisk();
  if (!written || !out->RenameTo(path_)) {
    Fail((written ? "Cannot put \"" + temporary + "\" in the place of \"" + path_ + "\". "
                  : "Cannot write \"" + temporary + "\". ") +
         ErrorText(errno));
    out.reset();
    DeleteFile(temporary);
    return nullptr;
  }
  CatalogueStep("renamed");
  SyncFolderOf(path_);
  return out;
}

bool UMidiEntryCollection::Save() {
  if (!Writable()) return false;
  // What a killed save left goes first, even when there is nothing to write.
  ClearSaveFile(SaveFileName());
  if (FileHoldsWhatSaveWrites()) {
    file_.reset();
    return true;
  }
  std::unique_ptr<TFileStream> saved = WriteReplacement(nullptr);
  if (!saved) return false;
  // The new file stays locked until the old one is let go.
  file_.reset();
  saved.reset();
  return true;
}

bool UMidiEntryCollection::Rewrite(TMidiMemoryEntry& item) {
  if (!Writable()) return false;
  errno = 0;
  if (item.Rewrite(*file_)) return true;
  return Fail("Cannot write to the song catalogue \"" + path_ + "\". " + ErrorText(errno));
}

bool UMidiEntryCollection::Writable() {
  if (!file_) return Fail("The song catalogue is not open.");
  if (ReadOnly()) return Fail(readOnlyReason_);
  return true;
}

bool UMidiEntryCollection::Fail(const std::string& why) {
  lastError_ = why;
  return false;
}

TMidiMemoryEntry* UMidiEntryCollection::Find(int32_t fileSize, uint32_t crc) const {
  auto found = byKey_.find(SongKeyOf(fileSize, crc));
  return found == byKey_.end() ? nullptr : found->second;
}

TMidiEntry* UMidiEntryCollection::EntryOf(TMidiMemoryEntry& item) {
  return file_ ? item.GetEntry(*file_) : item.Entry.get();
}

TMidiEntry* UMidiEntryCollection::FindEntry(int32_t fileSize, uint32_t crc) {
  TMidiMemoryEntry* item = Find(fileSize, crc);
  return item ? EntryOf(*item) : nullptr;
}

bool UMidiEntryCollection::Add(std::unique_ptr<TMidiMemoryEntry> item) { return item && AddItem(item); }

// Takes the item only when it is stored; otherwise the caller keeps it.
bool UMidiEntryCollection::AddItem(std::unique_ptr<TMidiMemoryEntry>& item) {
  if (file_ && !Writable()) return false;
  if (item->Pending && file_ && !item->Failed && item->Entry) {
    errno = 0;
    if (!item->Append(*file_))
      return Fail("Cannot add \"" + item->Entry->Title + "\" to the song catalogue \"" + path_ + "\". " +
                  ErrorText(errno));
  }
  byKey_.emplace(item->Key(), item.get());
  items_.push_back(std::move(item));
  return true;
}

bool UMidiEntryCollection::AddAll(std::vector<std::unique_ptr<TMidiMemoryEntry>> items) {
  if (file_ && !Writable()) return false;
  std::vector<TMidiMemoryEntry*> pending;
  for (auto& item : items)
    if (item && item->Pending) pending.push_back(item.get());
  if (file_ && !pending.empty()) {
    errno = 0;
    if (!AppendAll(*file_, pending))
      return Fail("Cannot add " + std::to_string(pending.size()) + " songs to the song catalogue \"" + path_ +
                  "\". " + ErrorText(errno));
  }
  for (auto& item : items) {
    if (!item) continue;
    byKey_.emplace(item->Key(), item.get());
    items_.push_back(std::move(item));
  }
  return true;
}

bool UMidiEntryCollection::AddIfNew(std::unique_ptr<TMidiEntry>& entry) {
  if (!entry || Find(entry->FileSize, entry->Crc)) return false;
  const int32_t fileSize = entry->FileSize;
  const uint32_t crc = entry->Crc;
  auto item = std::make_unique<TMidiMemoryEntry>(fileSize, crc, std::move(entry));
  if (AddItem(item)) return true;
  entry = std::move(item->Entry);
  return false;
}

int UMidiEntryCollection::LocationState(const std::string& path, int32_t fileSize, uint32_t crc) {
  TMidiMemoryEntry* item = Find(fileSize, crc);
  if (!item) return kSongUnknown;
  TMidiEntry* entry = EntryOf(*item);
  return entry && entry->HasLocation(path) ? kSongAtThisLocation : kSongElsewhere;
}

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

int UMidiEntryCollection::RemoveUnclassified() {
  const size_t before = items_.size();
  items_.erase(std::remove_if(items_.begin(), items_.end(),
                              [](const auto& item) { return item->Entry && item->Entry->Category <= 0; }),
               items_.end());
  RebuildKeyIndex();
  return static_cast<int>(before - items_.size());
}

bool UMidiEntryCollection::Remove(const TMidiMemoryEntry* item) {
  const auto at = std::find_if(items_.begin(), items_.end(), [item](const auto& held) { return held.get() == item; });
  if (at == items_.end()) return false;
  items_.erase(at);
  RebuildKeyIndex();
  return true;
}

void UMidiEntryCollection::ClearEntries() {
  items_.clear();
  byKey_.clear();
}
