// What a local import adds, apart from any screen. The song files a folder
// walk found are keyed one at a time (size and CRC-32) and sorted into new
// songs, songs the catalogue already has and files that cannot be read; a
// second file with the key of a new song of the same scan is a copy and
// counts as known. The new songs then get their records built into the
// analysis cache, a song the user asks for ahead of the queue. The user marks
// built songs, and the import hands the marked ones to the catalogue in one
// write.
//
// The catalogue is borrowed and may be absent (nothing is then imported);
// the analysis cache belongs to the scan and outlives its scans, so records
// built once are found again by later scans.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

class TMidiEntry;
class TMidiMemoryEntry;
class UMidiEntryCollection;

// A song file of the last scan with the key read from it.
struct TFoundSong {
  std::string Path;
  int32_t FileSize = 0;
  uint32_t Crc = 0;
};

// Where keying put a found file.
enum class TFoundFileSort : int { NewSong, InCatalogue, Unreadable };

// What an import took: the paths of the songs that left the new list, and
// the catalogue's reason when it refused the write (empty otherwise).
struct TImportOutcome {
  std::unordered_set<std::string> Taken;
  std::string Refusal;
};

class TImportScan {
 public:
  explicit TImportScan(std::unique_ptr<UMidiEntryCollection> cache);
  ~TImportScan();
  TImportScan(const TImportScan&) = delete;
  TImportScan& operator=(const TImportScan&) = delete;

  void SetCatalogue(UMidiEntryCollection* catalogue) { catalogue_ = catalogue; }
  UMidiEntryCollection& Cache() const { return *cache_; }

  // --- Found and keyed.
  // Forgets the files and songs of the last scan; the cache keeps its records.
  void Clear();
  void AddFound(const std::string& path);
  // Found files not keyed yet, in the order found.
  const std::deque<std::string>& Found() const { return found_; }
  // Keys and sorts the first found file (nullopt when none is left). A known
  // song found at a path the catalogue does not list gets that path added.
  std::optional<TFoundFileSort> KeyNext();
  const std::vector<TFoundSong>& NewSongs() const { return newSongs_; }
  const std::vector<TFoundSong>& InCatalogue() const { return inCatalogue_; }
  const std::vector<std::string>& Unreadable() const { return unreadable_; }

  // --- Records.
  // Queues every new song for its record, in the order found, and starts
  // the count of marks afresh.
  void QueueRecords();
  // A song on show without a record: built next, before the queue.
  void AskFirst(const TFoundSong& song);
  // Takes the next song that still waits for its record and builds it,
  // unless the cache already has one. A file that cannot be read (any more)
  // or holds no song gives a failed record. Nullopt when nothing waits.
  std::optional<TFoundSong> BuildNext();
  // Songs of the queue still waiting for their record.
  int RecordsLeft() const { return int(waiting_.size()); }
  bool BuildsPending() const { return !waiting_.empty() || !asked_.empty(); }
  // The song's cache item (built or failed), or nullptr.
  TMidiMemoryEntry* CacheItemOf(const TFoundSong& song) const;
  // The song's built record, or nullptr (not built, failed).
  TMidiEntry* RecordOf(const TFoundSong& song) const;

  // --- Marks.
  // Unmarks every record of the cache.
  void ClearMarks();
  // Turns the mark of a built song; false for a song without a record.
  bool ToggleMark(const TFoundSong& song);
  // Marks or unmarks the built songs; returns the paths whose mark changed.
  std::vector<std::string> SetMarks(const std::vector<TFoundSong>& songs, bool mark);
  int MarkCount() const { return markCount_; }

  // --- The import.
  // Hands each marked new song with a record to the catalogue, one per key
  // and in one write, its copy listing first the path it was found at; a
  // song the catalogue already holds is taken without a copy. A refused
  // write leaves its songs new and marked.
  TImportOutcome ImportMarked();
  // Whether any import so far took a song (a refused one later does not undo it).
  bool Imported() const { return imported_; }

 private:
  TFoundFileSort Sort(const TFoundSong& song);
  TFoundFileSort CountInCatalogue(const TFoundSong& song);
  void Build(const TFoundSong& song);
  bool TakeWaiting(TFoundSong& song);
  void ForgetTaken(const std::unordered_set<std::string>& taken);

  UMidiEntryCollection* catalogue_ = nullptr;
  std::unique_ptr<UMidiEntryCollection> cache_;
  std::deque<std::string> found_;
  std::vector<TFoundSong> newSongs_;
  std::unordered_set<uint64_t> newKeys_;  // the keys of newSongs_
  std::vector<TFoundSong> inCatalogue_;
  std::vector<std::string> unreadable_;
  std::deque<TFoundSong> queue_;
  std::unordered_set<std::string> waiting_;  // paths of queue_ not built yet
  std::deque<TFoundSong> asked_;
  int markCount_ = 0;
  bool imported_ = false;
};
