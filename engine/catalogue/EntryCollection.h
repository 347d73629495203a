// The song catalogue: a file of song records kept open (and locked against
// other programs) for as long as it is in use, and its index in memory.
//
// The catalogue never loses a song:
// - a new file gets its header at once, and the record count in it is
//   brought up to date after every record appended, so songs added since
//   the last save are read back after a crash;
// - a record that changed length is appended again rather than rewritten
//   over its neighbour; when the file is read, a later record with the key
//   of an earlier one replaces it (it is the newer copy);
// - a damaged record costs only its own song: the reading goes on at the
//   next record that reads whole and whose blocks are of their kinds;
// - a file that cannot be read completely is kept aside ("<name>.bad") and
//   replaced, the way Save replaces it, by one holding every song that could
//   be read; when it cannot be kept aside or replaced it is left as it is
//   and only read;
// - Save writes a temporary file beside the catalogue, forces it to the
//   disk and renames it over the catalogue in one step; on any failure the
//   old catalogue stays as it was.
// Writes go through the collection (Add, AddIfNew, Rewrite, Save), which
// refuses them on a catalogue that is only read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/catalogue/MemoryEntry.h"
#include "platform/core/Stream.h"

// LocationState results.
enum : int {
  kSongUnknown = 0,        // no song with that key
  kSongElsewhere = 1,      // the song is known, not at this path
  kSongAtThisLocation = 2  // the song is known at this path
};

class TBufferedReadStream;

class UMidiEntryCollection {
 public:
  UMidiEntryCollection() = default;
  ~UMidiEntryCollection();
  UMidiEntryCollection(const UMidiEntryCollection&) = delete;
  UMidiEntryCollection& operator=(const UMidiEntryCollection&) = delete;

  // Opens the catalogue, creating it when missing, and holds it without
  // sharing: a file in use elsewhere raises EFOpenError (EFCreateError), as
  // does a new catalogue whose header cannot be written. A damaged file is
  // repaired (see Repaired) or, failing that, only read (see ReadOnly).
  bool Open(const std::string& path);
  // Whether Open found the file damaged and replaced it with every song it
  // could read.
  bool Repaired() const { return repaired_; }
  // Where Open kept the damaged file; empty when it found none.
  const std::string& DamagedCopy() const { return damagedCopy_; }
  // When Open found the file damaged: the songs it could read (all that
  // the catalogue now holds) and the records it could not, each a song.
  // Both 0 for a sound file.
  int32_t SongsRecovered() const { return songsRecovered_; }
  int32_t SongsLost() const { return songsLost_; }
  // What Open found wrong with the file, in words for the user: that it was
  // repaired (with the songs recovered and lost and where the damaged copy
  // is) or that it is only read, and what that means for changes. Empty for
  // a sound file.
  std::string DamageNotice() const;
  // Whether the catalogue is damaged and could not be kept aside or
  // repaired: it is left as it is, and Add, Rewrite and Save refuse.
  bool ReadOnly() const { return !readOnlyReason_.empty(); }
  // Why the catalogue is only read, or why the last write was refused or
  // failed, in words for the user.
  const std::string& LastError() const { return lastError_; }
  // Reads the index from a catalogue stream. -1: no version text; -2 another
  // version; otherwise the stored record count. Records beyond the count
  // (appended by a process that could not count them) are read too; a
  // broken record is skipped, and so is damage to the header: the reading
  // goes on at the next record that reads whole and checks out.
  int32_t LoadIndex(TStream& stream);
  // Replaces the catalogue with every loaded song, then closes it; a file
  // that already holds exactly that is only closed. False, with the
  // catalogue untouched and still open, when anything failed.
  bool Save();
  // Writes a changed song back (TMidiMemoryEntry::Rewrite); false when the
  // catalogue is only read or the write failed.
  bool Rewrite(TMidiMemoryEntry& item);
  // Writes "1.0", the number of songs written and their records: every
  // loaded item that has not failed, in index order. Returns that number.
  int32_t WriteAll(TStream& stream);

  TStream* GetStream() { return file_.get(); }
  const std::string& Path() const { return path_; }

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  TMidiMemoryEntry* Item(int32_t i) const { return items_.at(static_cast<size_t>(i)).get(); }

  // The first item with the key, in index order.
  TMidiMemoryEntry* Find(int32_t fileSize, uint32_t crc) const;
  TMidiEntry* FindEntry(int32_t fileSize, uint32_t crc);
  // Takes the item; a pending one is appended to the file at once. False,
  // with the item dropped and the file as it was, when the song could not
  // be stored (see LastError).
  bool Add(std::unique_ptr<TMidiMemoryEntry> item);
  // Takes new items together (an import): as Add does for each, but the
  // pending ones reach the file in one write, then the count. False, with
  // the items dropped and the file as it was, when they could not be stored.
  bool AddAll(std::vector<std::unique_ptr<TMidiMemoryEntry>> items);
  // Adds the entry as a new pending song unless its key is known; when it
  // is, or the song could not be stored, the caller keeps the entry and the
  // result is false.
  bool AddIfNew(std::unique_ptr<TMidiEntry>& entry);
  int LocationState(const std::string& path, int32_t fileSize, uint32_t crc);
  // Adds a location in memory (it reaches the file with the next write of
  // the record); false when no song has the key.
  bool AddLocation(const std::string& path, int32_t fileSize, uint32_t crc);

  void ClearMarks();
  // The following change loaded entries only; Save writes them.
  int ClearHighScores();      // songs whose best place held a score
  int ResetPlayCounts();      // songs whose play count was above 0
  int RemoveUnclassified();   // songs in no custom list, removed
  // Removes the item and frees it; false when it is not in the catalogue.
  bool Remove(const TMidiMemoryEntry* item);
  void ClearEntries();

 private:
  // What the last LoadIndex found, to judge whether the file is sound.
  struct LoadReport {
    bool headerRead = false;   // version "1.0" and a count block
    int32_t storedCount = 0;
    int32_t recordsRead = 0;   // records in the file, copies included
    int64_t endOfRecords = 0;  // where the last good record ends
    int64_t fileSize = 0;
    bool damaged = false;      // a stretch of the file was skipped
    int32_t recordsLost = 0;   // records that began in the skipped stretches
  };
  struct Placement {
    TMidiMemoryEntry* item;
    int64_t offset;
    int64_t size;
  };

  int32_t ReadHeader(TStream& in);
  std::unique_ptr<TMidiMemoryEntry> ReadCheckedRecord(TStream& in);
  int64_t SkipDamage(TBufferedReadStream& in, int64_t from, int32_t& recordStarts);
  void CountLost(int64_t end, bool recordDue, int32_t recordStarts);
  void AddLoaded(std::unique_ptr<TMidiMemoryEntry> item);
  bool AddItem(std::unique_ptr<TMidiMemoryEntry>& item);
  void RebuildKeyIndex();
  TMidiEntry* EntryOf(TMidiMemoryEntry& item);
  int32_t WriteRecords(TStream& out, std::vector<Placement>* placements);
  static bool IsWritten(const TMidiMemoryEntry& item);
  int32_t WrittenCount() const;
  bool FileHoldsWhatSaveWrites();
  // The temporary file a save writes beside the catalogue.
  std::string SaveFileName() const;
  void StartNewFile();
  void MakeSound();
  bool KeepAside();
  bool CopyAside(const std::string& aside);
  bool Repair();
  std::unique_ptr<TFileStream> WriteReplacement(std::vector<Placement>* placements);
  bool Writable();
  bool Fail(const std::string& why);

  std::unique_ptr<TFileStream> file_;
  std::string path_;
  std::vector<std::unique_ptr<TMidiMemoryEntry>> items_;
  std::unordered_map<uint64_t, TMidiMemoryEntry*> byKey_;
  LoadReport lastLoad_;
  bool repaired_ = false;
  std::string damagedCopy_;
  int32_t songsRecovered_ = 0;
  int32_t songsLost_ = 0;
  std::string readOnlyReason_;
  std::string lastError_;
};
