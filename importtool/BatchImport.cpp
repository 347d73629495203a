#include "importtool/BatchImport.h"

#include <memory>

#include "engine/EntryCollection.h"
#include "engine/MidiEntry.h"
#include "engine/SongKey.h"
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

// Adds the found songs; returns how many were song files. Stops at the first
// song the catalogue could not store (a full disk), leaving its reason in
// storeError.
int ImportSongs(UMidiEntryCollection& songs, const TStringList& found, const TImportProgress& progress,
                std::string& storeError) {
  int count = 0;
  for (int i = 0; i < found.Count(); ++i) {
    const std::string& path = found[i];
    if (!ExtensionInList(ExtractFileExt(path), kSongExtensions)) continue;
    ++count;
    const TAdded added = ImportSong(songs, path);
    if (added == TAdded::kStoreFailed) {
      storeError = songs.LastError();
      break;
    }
    if (added == TAdded::kYes && progress) progress(path, found.Count(), i);
  }
  return count;
}

}  // namespace

int BatchImportFolder(const std::string& cataloguePath, const std::string& musicFolder,
                      const TImportProgress& progress) {
  UMidiEntryCollection songs;
  songs.Open(cataloguePath);
  if (songs.ReadOnly()) throw Exception("The song catalogue can only be read. " + songs.LastError());
  std::unique_ptr<TStringList> found = FindFilesByExtension(musicFolder, kSongExtensions);
  std::string storeError;
  int count = 0;
  try {
    count = ImportSongs(songs, *found, progress, storeError);
  } catch (...) {
    songs.Save();  // what was added stays, whatever stopped the import
    throw;
  }
  if (!songs.Save()) throw Exception("The song catalogue could not be saved. " + songs.LastError());
  if (!storeError.empty()) throw Exception("Not every song could be added to the catalogue. " + storeError);
  return count;
}
