// Unpacking the sample-song archive flat into one folder.
//
// The archive comes from the network, so its item names are not trusted:
// only the file-name part of a name is used (cut at '/' and '\'); empty
// names, "." and "..", the archive's own name and items stored as links,
// folders or other special files are skipped. Each item is written to a new
// temporary file in the target folder (created exclusively, links never
// followed) and renamed over its name, so a link already standing under that
// name is replaced, never written through, and a half-written item never
// shows under its name.
#pragma once

#include <string>

enum class TUnpackStatus {
  kUnpacked,       // every item written or skipped
  kCannotOpen,     // not a readable zip archive; nothing written
  kItemFailed,     // an item could not be read, failed its length or CRC check,
                   // or could not be written: the items before it stay
};

struct TUnpackResult {
  TUnpackStatus status = TUnpackStatus::kUnpacked;
  int written = 0;
  int skipped = 0;
  std::string failedItem;  // the stored name of the item that failed
};

// The name an item is unpacked under, or "" when the item is skipped.
std::string UnpackedNameOf(const std::string& storedName, const std::string& archiveName);

// Unpacks every item of the archive into targetFolder (which exists).
TUnpackResult UnpackArchiveFlat(const std::string& archivePath, const std::string& targetFolder);
