/*
 * Collects song files under a folder. FindFilesByExtension takes each folder the walk yields and
 * keeps a file when ExtensionInList finds its extension in the apostrophe-separated list, compared
 * in upper case.
 */
#include "importtool/SongFolderWalk.h"

#include <vector>

#include "platform/core/Files.h"
#include "platform/core/FolderWalk.h"
#include "platform/core/SysUtils.h"

namespace {

std::vector<std::string> SplitExtensions(const std::string& list) {
  std::vector<std::string> parts;
  size_t start = 0;
  // The "<=" lets a trailing apostrophe, or an empty list, give one empty part: ".KAR'" splits
  // into ".KAR" and "".
  while (start <= list.size()) {
    const size_t end = list.find('\'', start);
    parts.push_back(UpperCase(list.substr(start, end == std::string::npos ? std::string::npos : end - start)));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

}  // namespace

bool ExtensionInList(const std::string& extension, const std::string& extensionList) {
  // Without this, a file with no extension would match the empty part that a trailing apostrophe
  // leaves.
  if (extension.empty()) return false;
  const std::string upper = UpperCase(extension);
  for (const std::string& e : SplitExtensions(extensionList)) {
    if (e == upper) return true;
  }
  return false;
}

std::unique_ptr<TStringList> FindFilesByExtension(const std::string& root,
                                                  const std::string& extensionList) {
  auto result = std::make_unique<TStringList>();
  TFolderWalk walk(root);
  std::string folder;
  std::vector<TDirEntry> files;
  while (walk.Next(folder, files)) {
    for (const TDirEntry& file : files) {
      if (ExtensionInList(ExtractFileExt(file.Name), extensionList)) result->Add(folder + file.Name);
    }
  }
  return result;
}
