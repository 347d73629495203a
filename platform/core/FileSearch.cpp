// Folder listings, wildcard masks, the file search and case-insensitive path
// lookup of Files.h.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/core/Files.h"
#include "platform/core/SysUtils.h"

namespace {

// Orders by CompareText and breaks its ties with CompareStr, so that names CompareText calls equal
// still get a fixed order.
bool ListedBefore(const std::string& a, const std::string& b) {
  int c = CompareText(a, b);
  return c != 0 ? c < 0 : CompareStr(a, b) < 0;
}

// The names in a folder but "." and "..", in listing order.
bool ListNames(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  // An empty folder means the current one.
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return false;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(dir);
  // readdir returns names in whatever order the file system keeps, so they are sorted to give the
  // same order on every run.
  std::sort(names.begin(), names.end(), ListedBefore);
  return true;
}

// Only the ASCII letters are folded; every other byte has to match exactly.
char Folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// '*' and '?' matching without regard to case. Backtracks only to the last
// '*', which is enough because a later '*' can absorb whatever an earlier
// one would have.
bool WildcardMatch(std::string_view name, std::string_view mask) {
  // Example "ab.txt" against "*.txt": the '*' sets starMask 0 and starName 0; '.' fails against
  // 'a', so the match restarts at mask 1 and name 1; it fails against 'b' and restarts at name 2;
  // then ".txt" matches to the end.
  size_t n = 0, m = 0;
  size_t starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (m < mask.size() && (mask[m] == '?' || Folded(mask[m]) == Folded(name[n]))) {
      ++n, ++m;
    } else if (starMask != std::string_view::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

void FillSearchRec(TSearchRec& rec) {
  // Next is advanced past the entry it fills in, so FindNext's bounds check sees whether any
  // remain.
  const TDirEntry& entry = (*rec.Found)[rec.Next++];
  rec.Name = entry.Name;
  rec.Size = entry.Size;
  rec.Attr = entry.Attr;
  rec.Time = entry.Time;
}

}  // namespace

bool ListDirectory(const std::string& folder, std::vector<TDirEntry>& entries) {
  entries.clear();
  std::vector<std::string> names;
  if (!ListNames(folder, names)) return false;
  // The folder is opened once, and fstatat and faccessat then look each name up relative to it;
  // flag 0 follows links.
  int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return false;
  for (std::string& name : names) {
    struct stat st {};
    if (::fstatat(dirFd, name.c_str(), &st, 0) != 0) continue;  // broken link, or gone meanwhile
    TDirEntry entry;
    const bool isDirectory = S_ISDIR(st.st_mode);
    entry.Attr = isDirectory ? faDirectory : faArchive;
    // A name starting with a dot counts as hidden.
    if (name[0] == '.') entry.Attr |= faHidden;
    // AT_EACCESS tests with the process's effective ids, so faReadOnly means this process cannot
    // write the entry.
    if (::faccessat(dirFd, name.c_str(), W_OK, AT_EACCESS) != 0) entry.Attr |= faReadOnly;
    entry.Size = isDirectory ? 0 : static_cast<int64_t>(st.st_size);
    entry.Time = static_cast<int64_t>(st.st_mtime);
    entry.Name = std::move(name);
    entries.push_back(std::move(entry));
  }
  ::close(dirFd);
  return true;
}

bool MatchesMask(std::string_view name, std::string_view mask) {
  // "*.*" against "Makefile" fails here because the mask needs a dot; the fallback below then
  // tries "*", which matches.
  if (WildcardMatch(name, mask)) return true;
  // "name.*" also matches "name" itself, and "*.*" every name.
  return mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*" &&
         name.find('.') == std::string_view::npos && WildcardMatch(name, mask.substr(0, mask.size() - 2));
}

int FindFirst(const std::string& pathWithMask, int attr, TSearchRec& rec) {
  // Drops any earlier results, so one record can be reused for a new search.
  FindClose(rec);
  const std::string mask = ExtractFileName(pathWithMask);
  std::string folder = ExtractFilePath(pathWithMask);
  if (folder.empty()) folder = "./";
  // The case-corrected folder is used only when the exact spelling does not exist.
  if (!DirectoryExists(folder)) folder = ResolvePathCase(folder);
  std::vector<TDirEntry> entries;
  if (!DirectoryExists(folder) || !ListDirectory(folder, entries)) return ERROR_PATH_NOT_FOUND;

  // The requested bits are cleared from the special set: with attr = faDirectory, ExcludeAttr is
  // 0x0E, and a hidden folder (0x12) is still left out because of its 0x02 bit; faReadOnly and
  // faArchive are never excluded.
  rec.ExcludeAttr = ~attr & (faHidden | faSysFile | faVolumeID | faDirectory);
  // The list is shared, not copied, by every copy of the record.
  auto found = std::make_shared<std::vector<TDirEntry>>();
  for (TDirEntry& entry : entries)
    if ((entry.Attr & rec.ExcludeAttr) == 0 && MatchesMask(entry.Name, mask)) found->push_back(std::move(entry));
  // On failure, Found stays empty from FindClose, so a FindNext that follows gives
  // ERROR_NO_MORE_FILES.
  if (found->empty()) return ERROR_FILE_NOT_FOUND;
  rec.Found = std::move(found);
  rec.Next = 0;
  FillSearchRec(rec);
  return 0;
}

int FindNext(TSearchRec& rec) {
  if (!rec.Found || rec.Next >= rec.Found->size()) return ERROR_NO_MORE_FILES;
  FillSearchRec(rec);
  return 0;
}

void FindClose(TSearchRec& rec) {
  rec.Found.reset();
  rec.Next = 0;
}

namespace {

// Empty parts are skipped: "/a//b/" gives "a" and "b".
std::vector<std::string_view> PathComponents(std::string_view path) {
  std::vector<std::string_view> components;
  while (!path.empty()) {
    size_t slash = path.find(PathDelim);
    if (slash != 0) components.push_back(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return components;
}

// Extends `resolved` (empty or ending in '/') by the components from `next`
// on, trying at each level the exact name first and then the names equal
// ignoring case in listing order; true when a whole existing path was found.
bool ResolveFrom(std::string& resolved, const std::vector<std::string_view>& components, size_t next) {
  if (next == components.size()) return true;
  const std::string component(components[next]);
  // The length is saved so that a failed attempt can cut resolved back before the next one is
  // tried.
  const size_t length = resolved.size();
  auto tryName = [&](const std::string& name) {
    resolved.append(name).push_back(PathDelim);
    if (ResolveFrom(resolved, components, next + 1)) return true;
    resolved.resize(length);
    return false;
  };
  // "." and ".." are taken literally and are never searched for in a listing.
  if (component == "." || component == "..") return tryName(component);
  struct stat st {};
  // lstat makes an existing name count as exact even when it is a link; it is used only if the
  // rest of the path then resolves below it.
  if (::lstat((resolved + component).c_str(), &st) == 0 && tryName(component)) return true;
  std::vector<std::string> names;
  // An empty resolved lists the current folder, for relative paths.
  if (!ListNames(resolved, names)) return false;
  for (const std::string& name : names)
    if (name != component && SameText(name, component) && tryName(name)) return true;
  return false;
}

}  // namespace

std::string ResolvePathCase(const std::string& path) {
  struct stat st {};
  // A path that already exists (a broken link included, through lstat) is returned as given.
  if (path.empty() || ::lstat(path.c_str(), &st) == 0) return path;
  std::string resolved = path[0] == PathDelim ? "/" : "";
  if (!ResolveFrom(resolved, PathComponents(path), 0)) return path;
  // resolved always ends in '/'; the '/' is dropped unless the input had one, and the size check
  // keeps the root "/".
  if (path.back() != PathDelim && resolved.size() > 1) resolved.pop_back();
  return resolved;
}
