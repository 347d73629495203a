/*
 * Answers folder questions with a FindFirst/FindNext search over "*.*": IsDirectoryEmpty stops at
 * the first entry that is not "." or "..", and ListFilesOfDirectory collects every matching entry
 * that is not a folder as a full path.
 */
#include "services/DirectoryTools.h"

#include "platform/core/Files.h"

namespace {

bool IsDotEntry(const std::string& name) { return name == "." || name == ".."; }

}  // namespace

bool IsDirectoryEmpty(const std::string& path) {
  TSearchRec rec;
  bool empty = true;
  if (FindFirst(IncludeTrailingPathDelimiter(path) + "*.*", faAnyFile, rec) == 0) {
    do {
      if (!IsDotEntry(rec.Name)) {
        empty = false;
        break;
      }
    } while (FindNext(rec) == 0);
  }
  // FindClose runs even when FindFirst found nothing.
  FindClose(rec);
  return empty;
}

std::unique_ptr<TStringList> ListFilesOfDirectory(const std::string& path, int attributes) {
  auto files = std::make_unique<TStringList>();
  const std::string folder = IncludeTrailingPathDelimiter(path);
  TSearchRec rec;
  if (FindFirst(folder + "*.*", attributes == 0 ? faAnyFile : attributes, rec) == 0) {
    do {
      // Entries with faDirectory set are dropped even when the mask asks for directories.
      if (!IsDotEntry(rec.Name) && !(rec.Attr & faDirectory)) files->Add(folder + rec.Name);
    } while (FindNext(rec) == 0);
  }
  FindClose(rec);
  return files;
}
