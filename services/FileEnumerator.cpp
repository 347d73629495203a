#include "services/FileEnumerator.h"

#include <algorithm>

#include "platform/core/Files.h"
#include "platform/core/FolderWalk.h"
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
  ScanFolders(ExtensionLines(ExtensionList));
  finished_.store(true);
  ReportFile();
}

// The root may be named in other letter case than the disk's, as on a system
// whose file names ignore case; the walk starts from the disk's, so the paths
// it reports name files that open.
void TTheadFileEnumerator::ScanFolders(const std::vector<std::string>& extensions) {
  TFolderWalk walk(ResolvePathCase(RootFolder));
  std::string folder;
  std::vector<TDirEntry> files;
  while (!StopAsked() && walk.Next(folder, files)) {
    folderFileCount_ = 0;
    currentFolder_ = ExcludeTrailingPathDelimiter(folder);
    for (const TDirEntry& file : files) {
      if (StopAsked()) break;
      if (Wanted(file.Name, extensions)) AddFile(folder + file.Name, file.Size);
    }
    ReportFolderDone();
  }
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
