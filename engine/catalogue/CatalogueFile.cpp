/*
 * Opens, creates and maintains the header of the catalogue file. OpenCatalogueFile loops until the
 * file it opened and locked is still the one at the path. The count functions check for a "1.0"
 * header before overwriting the 4 count bytes in place at kCatalogueCountOffset. A process-wide
 * hook, when set, is called at each named step.
 */
#include "engine/catalogue/CatalogueFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "engine/catalogue/BlockStream.h"
#include "platform/core/Files.h"

const char kCatalogueVersion[] = "1.0";

namespace {

TCatalogueStepHook stepHook = nullptr;

// The stored count, when the stream starts with a "1.0" version block
// followed by a 4-byte block.
bool ReadStoredCount(TStream& stream, int32_t& count) {
  stream.SetPosition(0);
  std::string version;
  return ReadStringBlock(stream, version) && version == kCatalogueVersion && ReadValueBlock(stream, count);
}

bool WriteCount(TStream& stream, int64_t count) {
  // Clamped to the int32 range: a stored 5 with -7 added stores 0.
  auto stored = static_cast<int32_t>(std::clamp<int64_t>(count, 0, std::numeric_limits<int32_t>::max()));
  // Only the count's payload is rewritten; its header keeps its length of 4.
  stream.SetPosition(kCatalogueCountOffset);
  return stream.Write(&stored, sizeof stored) == sizeof stored;
}

}  // namespace

std::unique_ptr<TFileStream> OpenCatalogueFile(const std::string& path) {
  for (int attempt = 1;; ++attempt) {
    std::unique_ptr<TFileStream> file;
    if (FileExists(path)) {
      file = std::make_unique<TFileStream>(path, fmOpenReadWrite | fmShareDenyNone);
      CatalogueStep("opened");
      // The "opened" step falls between open and lock, the gap in which another process may
      // replace the file.
      file->Lock(fmShareExclusive);
    } else {
      file = std::make_unique<TFileStream>(path, fmCreate | fmShareExclusive);
    }
    if (file->IsAtPath()) return file;
    // The call gives up after 100 replacements in a row.
    if (attempt == 100) throw EFOpenError("Cannot open file \"" + path + "\". It keeps being replaced.");
  }
}

bool WriteCatalogueHeader(TStream& stream, int32_t count) {
  TMemoryStream header;
  WriteStringBlock(header, kCatalogueVersion);
  WriteValueBlock(header, count);
  // The header is built in memory first, so it goes to the stream in one Write.
  return stream.Write(header.Memory(), header.Size()) == header.Size();
}

bool StoreCatalogueCount(TStream& stream, int32_t count) {
  int32_t stored = 0;
  return ReadStoredCount(stream, stored) && WriteCount(stream, count);
}

bool AddToCatalogueCount(TStream& stream, int32_t added) {
  int32_t stored = 0;
  return ReadStoredCount(stream, stored) && WriteCount(stream, int64_t{stored} + added);
}

bool ClearSaveFile(const std::string& temporary) {
  struct stat found {};
  // A missing file counts as cleared; any other lstat error is a failure.
  if (::lstat(temporary.c_str(), &found) != 0) return errno == ENOENT;
  if (!S_ISREG(found.st_mode)) {
    // errno is set so that the caller's message names the obstacle.
    errno = EEXIST;
    return false;
  }
  return ::unlink(temporary.c_str()) == 0;
}

void SetCatalogueStepHook(TCatalogueStepHook hook) { stepHook = hook; }

void CatalogueStep(const char* step) {
  if (stepHook) stepHook(step);
}
