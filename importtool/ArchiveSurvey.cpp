#include "importtool/ArchiveSurvey.h"

#include <sys/stat.h>

#include <algorithm>

namespace {

constexpr int kUnixHost = 3;  // "version made by" host: the external attributes hold a Unix mode

// Where an item's compressed data lies in the archive: [begin, end).
struct TDataRange {
  uint64_t begin = 0;
  uint64_t end = 0;
};

// An item stored with a Unix mode that is not a regular file (a link, a
// folder, a device, ...) is not unpacked.
bool IsSpecialItem(const unz_file_info64& info) {
  if ((info.version >> 8) != kUnixHost) return false;
  const unsigned mode = unsigned(info.external_fa >> 16);
  const unsigned type = mode & S_IFMT;
  return type != 0 && type != S_IFREG;
}

// Items whose data overlap are the way a few hundred kilobytes are made to
// unpack into gigabytes: each entry of the directory points into the same
// compressed data. An honest archive stores each item's data once.
bool AnyOverlap(std::vector<TDataRange> ranges) {
  std::sort(ranges.begin(), ranges.end(), [](const TDataRange& a, const TDataRange& b) { return a.begin < b.begin; });
  for (size_t i = 1; i < ranges.size(); ++i) {
    if (ranges[i].begin < ranges[i - 1].end) return true;
  }
  return false;
}

// Where the current item's data lies; false when its local header does not
// read (the unpacking then fails at this item).
bool DataRangeOfCurrent(unzFile zip, const unz_file_info64& info, TDataRange& range) {
  if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
  range.begin = unzGetCurrentFileZStreamPos64(zip);
  range.end = range.begin + std::min<uint64_t>(info.compressed_size, UINT64_MAX - range.begin);
  unzCloseCurrentFile(zip);  // nothing was read: there is no CRC to check yet
  return true;
}

std::string Bytes(uint64_t count) { return std::to_string(count) + " bytes"; }

// Why the item breaks a size limit, or "" when it keeps within them.
std::string SizeDamage(const TPlannedItem& item, uint64_t total, const TUnpackLimits& limits) {
  if (item.size > limits.itemBytes)
    return "\"" + item.storedName + "\" unpacks to " + Bytes(item.size) + ", more than the " +
           Bytes(limits.itemBytes) + " an item may take";
  if (total > limits.totalBytes)
    return "the items unpack to more than the " + Bytes(limits.totalBytes) + " an archive may take";
  return "";
}

}  // namespace

TArchiveSurvey SurveyArchive(unzFile zip, const std::string& archiveName, const TUnpackLimits& limits) {
  TArchiveSurvey survey;
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(zip, &global) != UNZ_OK) {
    survey.broken = true;
    return survey;
  }
  // The directory's count is what the reader walks by, so it bounds the walk.
  if (global.number_entry > limits.itemCount) {
    survey.damage = "it holds " + std::to_string(global.number_entry) + " items, more than the " +
                    std::to_string(limits.itemCount) + " an archive may hold";
    return survey;
  }
  std::vector<TDataRange> ranges;
  int step = unzGoToFirstFile(zip);
  for (uint64_t i = 0; i < global.number_entry; ++i) {
    unz_file_info64 info{};
    // A longer name is cut without its terminator: the last byte stays 0.
    char stored[1024] = {};
    TPlannedItem item;
    if (step != UNZ_OK ||
        unzGetCurrentFileInfo64(zip, &info, stored, sizeof stored - 1, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzGetFilePos64(zip, &item.position) != UNZ_OK) {
      survey.broken = true;
      break;
    }
    item.storedName = stored;
    item.name = IsSpecialItem(info) ? "" : UnpackedNameOf(stored, archiveName);
    item.size = info.uncompressed_size;
    if (!item.name.empty()) {
      // Unsigned: a wrapped sum only follows an item already past its own limit.
      const uint64_t total = survey.bytesToWrite + item.size;
      survey.damage = SizeDamage(item, total, limits);
      if (!survey.damage.empty()) return survey;
      TDataRange range;
      if (!DataRangeOfCurrent(zip, info, range)) {
        survey.broken = true;
        survey.brokenItem = item.storedName;
        break;
      }
      ranges.push_back(range);
      survey.bytesToWrite = total;
    }
    survey.items.push_back(std::move(item));
    if (i + 1 < global.number_entry) step = unzGoToNextFile(zip);
  }
  if (AnyOverlap(std::move(ranges))) survey.damage = "the data of two of its items overlap";
  return survey;
}

uint64_t SpaceNeeded(const TArchiveSurvey& survey, uint64_t blockSize) {
  if (blockSize == 0) blockSize = 1;
  uint64_t blocks = 0;
  for (const TPlannedItem& item : survey.items) {
    if (!item.name.empty()) blocks += item.size / blockSize + (item.size % blockSize != 0 ? 1 : 0);
  }
  return blocks * blockSize;
}
