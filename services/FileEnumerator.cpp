#include "services/FileEnumerator.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/core/FileIdentity.h"
#include "platform/core/Files.h"
#include "platform/core/SysUtils.h"

namespace {

// The list text as lines, upper-cased: commas become line breaks, and a
// break at the very end makes no empty line.
std::vector<std::string> ExtensionLines(const std::string& list) {
  std::vector<std::string> lines;
  const std::string upper = UpperCase(list);
  size_t start = 0;
  while (start < upper.size()) {
    const size_t comma = std::min(upper.find(',', start), upper.size());
    lines.push_back(upper.substr(start, comma - start));
    start = comma + 1;
  }
  return lines;
}

bool Wanted(const std::string& name, const std::vector<std::string>& extensions) {
  if (name.find_first_of("?*") != std::string::npos) return false;
  if (extensions.empty()) return true;
  const std::string extension = UpperCase(ExtractFileExt(name));
  return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

// The folders already queued, by identity, so none is listed twice.
class TFolderSet {
 public:
  // True the first time a folder is seen; a folder whose identity cannot be
  // read is let through (its listing fails on its own).
  bool FirstVisit(const std::string& path) {
    TFileIdentity id;
    if (!GetFileIdentity(path, id)) return true;
    return seen_.insert({id.Device, id.Inode}).second;
  }

 private:
  std::set<std::pair<uint64_t, uint64_t>> seen_;
};

}  // namespace

TTheadFileEnumerator::TTheadFileEnumerator() : files_(std::make_unique<TStringList>()) {}

TTheadFileEnumerator::~TTheadFileEnumerator() {
  Terminate();
  WaitFor();
}

void TTheadFileEnumerator::Execute() {
  total_ = 0;
  files_->Clear();
  ReportFile();
  std::vector<std::string> queue{RootFolder};
  ScanFolders(queue, ExtensionLines(ExtensionList));
  finished_.store(true);
  ReportFile();
}

int TTheadFileEnumerator::ScanFolders(std::vector<std::string>& queue, const std::vector<std::string>& extensions) {
  TFolderSet folders;
  folders.FirstVisit(queue.front());
  size_t next = 0;
  // The queue only grows; next marks its head, so the walk is first in, first out.
  for (; next < queue.size() && !StopAsked(); ++next) {
    const std::string prefix = IncludeTrailingPathDelimiter(queue[next]);
    folderFileCount_ = 0;
    currentFolder_ = ExcludeTrailingPathDelimiter(prefix);
    std::vector<std::string> found;
    if (!ListFolder(prefix, found, extensions)) continue;
    for (std::string& folder : found) {
      if (folders.FirstVisit(folder)) queue.push_back(std::move(folder));
    }
    ReportFolderDone();
  }
  return static_cast<int>(next);
}

// Lists one folder: its matching files are reported at once, its sub-folders
// come back in `folders`. False when the folder cannot be listed.
bool TTheadFileEnumerator::ListFolder(const std::string& prefix, std::vector<std::string>& folders,
                                      const std::vector<std::string>& extensions) {
  TSearchRec rec;
  const int result = FindFirst(prefix + "*.*", faAnyFile, rec);
  if (result == ERROR_PATH_NOT_FOUND) return false;
  for (int more = result; more == 0 && !StopAsked(); more = FindNext(rec)) {
    if (rec.Attr & faDirectory) {
      folders.push_back(prefix + rec.Name);
    } else if (Wanted(rec.Name, extensions)) {
      AddFile(prefix + rec.Name, rec.Size);
    }
  }
  FindClose(rec);
  return true;
}

void TTheadFileEnumerator::AddFile(const std::string& path, int64_t size) {
  ++folderFileCount_;
  total_ += static_cast<double>(size);
  files_->Add(path);
  ReportFile();
}

void TTheadFileEnumerator::ReportFile() {
  if (!OnFile) return;
  Synchronize([this] { OnFile(total_, files_.get(), Cancelled(), WalkFinished()); });
}

void TTheadFileEnumerator::ReportFolderDone() {
  if (!OnDirDone) return;
  Synchronize([this] { OnDirDone(total_, folderFileCount_, currentFolder_, Cancelled(), WalkFinished()); });
}
