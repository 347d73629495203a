#include "importtool/UnpackTemporary.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <vector>

namespace {

constexpr std::string_view kSuffix = ".tmp";
constexpr int kCreateAttempts = 100;

// Reads the decimal number at the front of text and drops it; false when
// there is none.
bool TakeNumber(std::string_view& text, long& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return false;
  text.remove_prefix(size_t(end - text.data()));
  return true;
}

// A process that still runs may be unpacking into the same folder: its
// temporary files are not stale. (A process id taken again by another
// program only keeps a leftover one run longer.)
bool ProcessRuns(long processId) {
  if (processId <= 0) return false;
  return kill(pid_t(processId), 0) == 0 || errno == EPERM;
}

std::vector<std::string> NamesIn(int folder) {
  std::vector<std::string> names;
  const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return names;
  DIR* dir = fdopendir(listing);
  if (dir == nullptr) {
    close(listing);
    return names;
  }
  while (const dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
  closedir(dir);
  return names;
}

}  // namespace

int CreateUnpackTemporary(int folder, std::string& name) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    name = std::string(kUnpackTemporaryPrefix) + std::to_string(getpid()) + "-" + std::to_string(counter++) +
           std::string(kSuffix);
    const int fd = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool IsUnpackTemporaryName(std::string_view name, long* processId) {
  if (!name.starts_with(kUnpackTemporaryPrefix)) return false;
  name.remove_prefix(kUnpackTemporaryPrefix.size());
  long process = 0, number = 0;
  if (!TakeNumber(name, process) || !name.starts_with('-')) return false;
  name.remove_prefix(1);
  if (!TakeNumber(name, number) || name != kSuffix) return false;
  if (processId != nullptr) *processId = process;
  return true;
}

int RemoveStaleUnpackTemporaries(int folder) {
  int removed = 0;
  for (const std::string& name : NamesIn(folder)) {
    long process = 0;
    if (!IsUnpackTemporaryName(name, &process) || ProcessRuns(process)) continue;
    struct stat st {};
    if (fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    // unlinkat removes the name itself: were it swapped for a link since the
    // check, the link would go, never what it points at.
    if (unlinkat(folder, name.c_str(), 0) == 0) ++removed;
  }
  return removed;
}
