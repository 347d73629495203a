// Unpacking the sample-song archive flat into one folder.
//
// The archive comes from the network, so its item names are not trusted:
// only the file-name part of a name is used (cut at '/' and '\'), with control
// characters replaced; empty names, "." and "..", the archive's own name and
// items stored as links, folders or other special files are skipped. Each
// item is written to a new temporary file in the target folder (created
// exclusively, links never followed); only once every item has been written
// are they renamed over their names, in the archive's order. So a link
// already standing under a name is replaced, never written through, a
// half-written item never shows under its name, and an unpacking that is
// cancelled or runs out of space leaves the folder as it found it.
//
// Nor are the archive's sizes trusted: before anything is written its
// directory is read and the archive refused as damaged when it holds more
// items, or states larger items or a larger total, than the limits allow,
// or when two items share their data (the way a small archive is made to
// unpack into gigabytes); and it is refused when the folder's file system has
// not the room for it. An item is never written past the size it states.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// What one unpacking may write. Each bound sits far above what the sample
// songs need and far below what would hurt the disk.
struct TUnpackLimits {
  // A song file is tens to hundreds of kilobytes and very rarely a few
  // megabytes; no song comes near 32 MB.
  uint64_t itemBytes = uint64_t(32) << 20;
  // The sample archive is a few hundred songs; 1 GB holds thousands of the
  // largest, and the disk keeps room for everything else.
  uint64_t totalBytes = uint64_t(1) << 30;
  // Ten times the songs the sample archive holds; each item costs a file.
  uint64_t itemCount = 20000;
};

enum class TUnpackStatus {
  kUnpacked,       // every item written or skipped
  kCannotOpen,     // not a readable zip archive; nothing written
  kItemFailed,     // an item could not be read, failed its length or CRC check,
                   // or could not be written: the items before it stay
  kDamaged,        // past a limit, or items sharing their data; nothing written
  kNoSpace,        // the file system has not the room, found before writing
                   // or while writing; nothing of the archive kept
  kCancelled,      // stopped on request; nothing of the archive kept
};

struct TUnpackResult {
  TUnpackStatus status = TUnpackStatus::kUnpacked;
  int written = 0;
  int skipped = 0;
  std::string failedItem;  // the stored name of the item that failed
  std::string reason;      // why the archive is damaged or did not fit, in words
};

// Told while the items are written, on the unpacking thread.
struct TUnpackWatch {
  // Bytes written so far, of the bytes all the items take.
  std::function<void(uint64_t done, uint64_t total)> progress;
  // Asked between blocks; true stops the unpacking.
  std::function<bool()> cancelled;
};

// The name an item is unpacked under, or "" when the item is skipped. A name
// that begins like the unpacker's temporary files begins with '_' instead.
std::string UnpackedNameOf(const std::string& storedName, const std::string& archiveName);

// Unpacks every item of the archive into targetFolder (which exists). The
// temporary files that an earlier, killed unpacking left there are removed
// first.
TUnpackResult UnpackArchiveFlat(const std::string& archivePath, const std::string& targetFolder,
                                const TUnpackLimits& limits = {}, const TUnpackWatch& watch = {});
