/*
 * Sorts the song files of a folder walk by their key and carries the new ones through to the
 * catalogue. AddFound fills a queue, and each KeyNext call takes one file from it into the new,
 * known or unreadable list; newKeys_ mirrors the new list, so a second file with the same key
 * counts as known. QueueRecords then fills the build queue and the waiting set, and each BuildNext
 * call takes one song, asked ones first, and builds its record into the cache. Marks live on the
 * cache items, with markCount_ counting them, and ImportMarked hands the marked new songs to the
 * catalogue and drops the taken ones from the new list.
 */
#include "jukebox/ImportScan.h"

#include <algorithm>

#include "engine/catalogue/EntryCollection.h"
#include "engine/song/SongKey.h"
#include "platform/core/Exceptions.h"

namespace {

// The cache keeps the record of where the song was found when it was built,
// maybe by an earlier scan of another folder: the copy lists first where
// the song is now, so it plays from there.
std::unique_ptr<TMidiEntry> CopyFoundAt(const TMidiEntry& record, const std::string& path) {
  std::unique_ptr<TMidiEntry> copy = CloneEntry(record);
  // A path the record already lists keeps its place, so the copy never lists a path twice.
  if (!copy->HasLocation(path)) copy->Locations.insert(copy->Locations.begin(), path);
  return copy;
}

}  // namespace

TImportScan::TImportScan(std::unique_ptr<UMidiEntryCollection> cache) : cache_(std::move(cache)) {}

TImportScan::~TImportScan() = default;

// Only the lists of the scan are emptied: asked_, the mark count and the imported flag keep their
// values, and so do the cache's records.
void TImportScan::Clear() {
  found_.clear();
  newSongs_.clear();
  newKeys_.clear();
  inCatalogue_.clear();
  unreadable_.clear();
  queue_.clear();
  waiting_.clear();
}

void TImportScan::AddFound(const std::string& path) { found_.push_back(path); }

std::optional<TFoundFileSort> TImportScan::KeyNext() {
  if (found_.empty()) return std::nullopt;
  TFoundSong song;
  song.Path = found_.front();
  found_.pop_front();
  // A negative size counts the file as unreadable, as a thrown Exception does; either way its path
  // goes to the unreadable list and the file is not sorted.
  bool readable = true;
  try {
    song.Crc = Crc32OfFile(song.Path);
    song.FileSize = FileSizeOf(song.Path);
    readable = song.FileSize >= 0;
  } catch (const Exception&) {
    readable = false;
  }
  if (readable) return Sort(song);
  unreadable_.push_back(song.Path);
  return TFoundFileSort::Unreadable;
}

TFoundFileSort TImportScan::Sort(const TFoundSong& song) {
  const uint64_t key = SongKeyOf(song.FileSize, song.Crc);
  // Checking newKeys_ first keeps one new song per key; the catalogue is asked only about keys not
  // already new in this scan.
  if (newKeys_.count(key)) return CountInCatalogue(song);  // a copy of a song of this scan
  // LocationState answers for path, size and CRC together. kSongUnknown makes a new song,
  // kSongElsewhere gets this path added below, and any other answer counts as in the catalogue.
  // Without a catalogue, each file whose key is new to this scan is new.
  const int state = catalogue_ ? catalogue_->LocationState(song.Path, song.FileSize, song.Crc) : kSongUnknown;
  if (state == kSongUnknown) {
    newKeys_.insert(key);
    newSongs_.push_back(song);
    return TFoundFileSort::NewSong;
  }
  // The catalogue's record gains the path where the song was found now; the song is then counted
  // like any other known one.
  if (state == kSongElsewhere) catalogue_->AddLocation(song.Path, song.FileSize, song.Crc);
  return CountInCatalogue(song);
}

TFoundFileSort TImportScan::CountInCatalogue(const TFoundSong& song) {
  inCatalogue_.push_back(song);
  return TFoundFileSort::InCatalogue;
}

// --- Records.

void TImportScan::QueueRecords() {
  // The whole new list is queued, built or not; BuildNext skips the build for a song the cache
  // already holds.
  queue_.assign(newSongs_.begin(), newSongs_.end());
  waiting_.clear();
  for (const TFoundSong& song : newSongs_) waiting_.insert(song.Path);
  // The count restarts at 0 whatever marks the cache items still carry.
  markCount_ = 0;
}

void TImportScan::AskFirst(const TFoundSong& song) { asked_.push_front(song); }

std::optional<TFoundSong> TImportScan::BuildNext() {
  TFoundSong song;
  if (!TakeWaiting(song)) return std::nullopt;
  // The song comes back even when the cache already held its item, so the caller can repaint its
  // slot.
  if (!CacheItemOf(song)) Build(song);
  return song;
}

// A song asked for comes first; either way a song is taken once, whichever
// list names it first.
bool TImportScan::TakeWaiting(TFoundSong& song) {
  for (std::deque<TFoundSong>* list : {&asked_, &queue_}) {
    while (!list->empty()) {
      TFoundSong next = list->front();
      list->pop_front();
      // erase returns 1 only while the path still waits. A song asked for after it was built, or
      // named again by the other list, is dropped here without a build.
      if (waiting_.erase(next.Path)) {
        song = next;
        return true;
      }
    }
  }
  return false;
}

void TImportScan::Build(const TFoundSong& song) {
  std::unique_ptr<TMidiEntry> record;
  try {
    record = CreateEntryFromMidiFile(song.Path, song.Crc);
  } catch (const Exception&) {
    record.reset();  // gone or unreadable since it was keyed: a failed song
  }
  // A record that was read but has no length also fails. The item is stored all the same, so the
  // song is not built again, cannot be marked and shows as failed.
  const bool failed = !record || record->Length < 1;
  auto item = std::make_unique<TMidiMemoryEntry>(song.FileSize, song.Crc, std::move(record));
  item->Failed = failed;
  cache_->Add(std::move(item));
}

TMidiMemoryEntry* TImportScan::CacheItemOf(const TFoundSong& song) const {
  return cache_->Find(song.FileSize, song.Crc);
}

TMidiEntry* TImportScan::RecordOf(const TFoundSong& song) const {
  TMidiMemoryEntry* item = CacheItemOf(song);
  // A failed item may hold no record or one of zero length; neither is handed out.
  if (!item || item->Failed) return nullptr;
  return cache_->FindEntry(song.FileSize, song.Crc);
}

// --- Marks.

void TImportScan::ClearMarks() { cache_->ClearMarks(); }

bool TImportScan::ToggleMark(const TFoundSong& song) {
  TMidiMemoryEntry* item = CacheItemOf(song);
  if (!item || item->Failed) return false;
  item->Mark = !item->Mark;
  // markCount_ follows each change of an item's mark, so MarkCount needs no walk over the cache.
  markCount_ += item->Mark ? 1 : -1;
  return true;
}

std::vector<std::string> TImportScan::SetMarks(const std::vector<TFoundSong>& songs, bool mark) {
  std::vector<std::string> changed;
  for (const TFoundSong& song : songs) {
    TMidiMemoryEntry* item = CacheItemOf(song);
    // Songs without a built record, and those already at the wanted mark, are skipped. The count
    // thus changes once per real change, and only paths that changed come back for a repaint.
    if (!item || item->Failed || item->Mark == mark) continue;
    item->Mark = mark;
    markCount_ += mark ? 1 : -1;
    changed.push_back(song.Path);
  }
  return changed;
}

// --- The import.

TImportOutcome TImportScan::ImportMarked() {
  TImportOutcome outcome;
  std::vector<std::unique_ptr<TMidiMemoryEntry>> songs;
  std::vector<std::string> adding;
  std::unordered_set<uint64_t> keys;
  for (const TFoundSong& song : newSongs_) {
    // Without a catalogue nothing is taken and the outcome is empty.
    if (!catalogue_) break;
    TMidiMemoryEntry* item = CacheItemOf(song);
    if (!item || item->Failed || !item->Mark) continue;
    TMidiEntry* record = cache_->FindEntry(song.FileSize, song.Crc);
    if (!record) continue;
    const uint64_t key = SongKeyOf(song.FileSize, song.Crc);
    // A key the catalogue already holds, or one already added by this write, is taken without a
    // copy; keys holds the keys of this one write.
    if (catalogue_->Find(song.FileSize, song.Crc) || !keys.insert(key).second) {
      outcome.Taken.insert(song.Path);
      continue;
    }
    songs.push_back(std::make_unique<TMidiMemoryEntry>(song.FileSize, song.Crc, CopyFoundAt(*record, song.Path)));
    adding.push_back(song.Path);
  }
  if (!songs.empty()) {
    // When AddAll reports failure, the songs of this write stay new and marked; only songs taken
    // without a copy above leave the list.
    if (catalogue_->AddAll(std::move(songs))) outcome.Taken.insert(adding.begin(), adding.end());
    else outcome.Refusal = catalogue_->LastError();
  }
  // An earlier import of this run still counts after a refused one.
  imported_ = imported_ || !outcome.Taken.empty();
  ForgetTaken(outcome.Taken);
  return outcome;
}

void TImportScan::ForgetTaken(const std::unordered_set<std::string>& taken) {
  std::erase_if(newSongs_, [&](const TFoundSong& song) { return taken.count(song.Path) > 0; });
  newKeys_.clear();
  for (const TFoundSong& song : newSongs_) newKeys_.insert(SongKeyOf(song.FileSize, song.Crc));
  // Each taken song was marked, so the count drops by one per taken path. newKeys_ is rebuilt so
  // that it again holds exactly the keys of newSongs_.
  markCount_ -= int(taken.size());
}
