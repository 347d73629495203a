#include "importtool/BatchImport.h"

#include <memory>

#include "engine/catalogue/EntryCollection.h"
#include "engine/catalogue/MidiEntry.h"
#include "engine/song/SongKey.h"
#include "importtool/SongFolderWalk.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"

namespace {

enum class TAdded { kNo, kYes, kStoreFailed };

// The song at path, unless it is known or does not load. The file is read
// once for its key and its analysis.
TAdded ImportSong(UMidiEntryCollection& songs, const std::string& path) {
  TSongFile song;
  try {
    song = ReadSongFile(path);
  } catch (const Exception&) {
    return TAdded::kNo;  // gone since the walk, a dangling link, no permission
  }
  if (songs.LocationState(path, song.FileSize, song.Crc) != kSongUnknown) return TAdded::kNo;
  std::unique_ptr<TMidiEntry> entry;
  try {
    entry = CreateEntryFromSongFile(path, song);
  } catch (const Exception&) {
    return TAdded::kNo;
  }
  if (!entry) return TAdded::kNo;
  return songs.Add(std::make_unique<TMidiMemoryEntry>(song.FileSize, song.Crc, std::move(entry)))
             ? TAdded::kYes
             : TAdded::kStoreFailed;
}

bool IsSongFile(const std::string& path) { return ExtensionInList(ExtractFileExt(path), kSongExtensions); }

// Whether the catalogue lacks the song at path (one that cannot be read is
// not counted: the import would have skipped it).
bool NotCatalogued(UMidiEntryCollection& songs, const std::string& path) {
  try {
    const TSongFile song = ReadSongFile(path);
    return songs.LocationState(path, song.FileSize, song.Crc) == kSongUnknown;
  } catch (const Exception&) {
    return false;
  }
}

struct TImportCount {
  int songFiles = 0;  // song files found
  int notAdded = 0;   // new songs left out because the catalogue could not store them
  std::string storeError;
};

// Adds the found songs. Stops at the first song the catalogue could not
// store (a full disk) and counts the new songs left out from there on, so the
// user can be told how many are missing.
TImportCount ImportSongs(UMidiEntryCollection& songs, const TStringList& found, const TImportProgress& progress) {
  TImportCount count;
  int i = 0;
  for (; i < found.Count() && count.storeError.empty(); ++i) {
    const std::string& path = found[i];
    if (!IsSongFile(path)) continue;
    ++count.songFiles;
    const TAdded added = ImportSong(songs, path);
    if (added == TAdded::kStoreFailed) {
      count.storeError = songs.LastError();
      count.notAdded = 1;
    }
    if (added == TAdded::kYes && progress) progress(path, found.Count(), i);
  }
  for (; i < found.Count(); ++i) {
    if (!IsSongFile(found[i])) continue;
    ++count.songFiles;
    if (NotCatalogued(songs, found[i])) ++count.notAdded;
  }
  return count;
}

std::string NotAddedText(const TImportCount& count) {
  return std::to_string(count.notAdded) + " of the " + std::to_string(count.songFiles) +
         " song files found were not added to the catalogue. " + count.storeError;
}

}  // namespace

int BatchImportFolder(const std::string& cataloguePath, const std::string& musicFolder,
                      const TImportProgress& progress) {
  UMidiEntryCollection songs;
  songs.Open(cataloguePath);
  if (songs.ReadOnly()) throw Exception("The song catalogue can only be read. " + songs.LastError());
  std::unique_ptr<TStringList> found = FindFilesByExtension(musicFolder, kSongExtensions);
  TImportCount count;
  try {
    count = ImportSongs(songs, *found, progress);
  } catch (...) {
    songs.Save();  // what was added stays, whatever stopped the import
    throw;
  }
  // Songs left out are told first: a failed save alone would hide them.
  const std::string notAdded = count.storeError.empty() ? "" : NotAddedText(count);
  if (!songs.Save())
    throw Exception((notAdded.empty() ? "" : notAdded + "\r\n") + "The song catalogue could not be saved. " +
                    songs.LastError());
  if (!notAdded.empty()) throw Exception(notAdded);
  return count.songFiles;
}
