// The look over an archive's directory before anything of it is written:
// which items are unpacked under which names, and whether the archive keeps
// within the unpacking limits. Only the directory and each item's local
// header are read; no item is inflated.
#pragma once

#include <minizip/unzip.h>

#include <cstdint>
#include <string>
#include <vector>

#include "importtool/SampleArchive.h"

struct TPlannedItem {
  unz64_file_pos position{};  // where its entry lies in the archive's directory
  std::string storedName;
  std::string name;           // "" when the item is skipped
  uint64_t size = 0;          // as the directory states it
};

struct TArchiveSurvey {
  // Every item up to the first whose entry or local header cannot be read;
  // `broken` then says the unpacking fails at the item after the last one.
  std::vector<TPlannedItem> items;
  bool broken = false;
  std::string brokenItem;     // its stored name, when it could be read
  uint64_t bytesToWrite = 0;  // the sizes of the items that are written
  // Empty when the archive keeps within the limits; otherwise why it is
  // taken for damaged.
  std::string damage;
};

// Reads the directory of an open archive. `archiveName` is the archive's own
// file name, which no item may take.
TArchiveSurvey SurveyArchive(unzFile zip, const std::string& archiveName, const TUnpackLimits& limits);

// The space the items take on a file system of that block size.
uint64_t SpaceNeeded(const TArchiveSurvey& survey, uint64_t blockSize);
