#include "importtool/SongFolderWalk.h"

#include <sys/stat.h>

#include <set>
#include <utility>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/SysUtils.h"

namespace {

std::vector<std::string> SplitExtensions(const std::string& list) {
  std::vector<std::string> parts;
  size_t start = 0;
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
  std::deque<std::string> folders{IncludeTrailingPathDelimiter(root)};
  double sizeTotal = 0;
  WalkFoldersByExtension(*result, folders, sizeTotal, extensionList);
  return result;
}

int WalkFoldersByExtension(TStringList& result, std::deque<std::string>& folders, double& sizeTotal,
                           const std::string& extensionList) {
  std::set<std::pair<dev_t, ino_t>> listed;
  int visited = 0;
  while (!folders.empty()) {
    const std::string folder = IncludeTrailingPathDelimiter(folders.front());
    folders.pop_front();
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0 || !listed.insert({st.st_dev, st.st_ino}).second) continue;
    ++visited;
    std::vector<TDirEntry> entries;
    if (!ListDirectory(folder, entries)) continue;
    for (const TDirEntry& entry : entries) {
      const std::string path = folder + entry.Name;
      if ((entry.Attr & faDirectory) != 0) {
        folders.push_back(path);
      } else if (ExtensionInList(ExtractFileExt(entry.Name), extensionList)) {
        sizeTotal += double(entry.Size);
        result.Add(path);
      }
    }
  }
  return visited;
}
