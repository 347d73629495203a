#include "platform/core/FolderHandle.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Names taken by files of this process's own (a leftover of an earlier
// process with the same id) are passed by; this many in a row means
// something else is wrong.
constexpr int kTemporaryAttempts = 100;

// Reads the decimal number at the front of text and drops it; false when
// there is none.
bool TakeNumber(std::string_view& text, long& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return false;
  text.remove_prefix(size_t(end - text.data()));
  return true;
}

// Whether the name is one of CreateTemporary's with this prefix and suffix,
// and which process made it.
bool IsTemporaryName(std::string_view name, std::string_view prefix, std::string_view suffix, long& processId) {
  if (!name.starts_with(prefix)) return false;
  name.remove_prefix(prefix.size());
  long number = 0;
  if (!TakeNumber(name, processId) || !name.starts_with('-')) return false;
  name.remove_prefix(1);
  return TakeNumber(name, number) && name == suffix;
}

// A process that still runs may be writing its temporary files: they are
// not stale. (A process id taken again by another program only keeps a
// leftover one run longer.)
bool ProcessRuns(long processId) {
  if (processId <= 0) return false;
  return ::kill(pid_t(processId), 0) == 0 || errno == EPERM;
}

std::vector<std::string> NamesIn(int folder) {
  std::vector<std::string> names;
  const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return names;
  DIR* dir = ::fdopendir(listing);
  if (dir == nullptr) {
    ::close(listing);
    return names;
  }
  while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
  ::closedir(dir);
  return names;
}

}  // namespace

// --- TNewFile ------------------------------------------------------------------

TNewFile::TNewFile(TNewFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(other.error_), name_(std::move(other.name_)) {}

TNewFile& TNewFile::operator=(TNewFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    error_ = other.error_;
    name_ = std::move(other.name_);
  }
  return *this;
}

TNewFile::~TNewFile() { Close(); }

bool TNewFile::Fail() {
  error_ = errno;
  return false;
}

bool TNewFile::Write(const void* data, size_t length) {
  const char* next = static_cast<const char*>(data);
  while (length > 0) {
    const ssize_t n = ::write(fd_, next, length);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return Fail();
    next += n;
    length -= size_t(n);
  }
  return true;
}

bool TNewFile::FlushToDisk() { return ::fsync(fd_) == 0 || Fail(); }

bool TNewFile::Close() {
  if (fd_ < 0) return true;
  const int fd = std::exchange(fd_, -1);
  return ::close(fd) == 0 || Fail();
}

// --- TFolderHandle ---------------------------------------------------------------

TFolderHandle::TFolderHandle(const std::string& path)
    : fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), error_(fd_ < 0 ? errno : 0) {}

TFolderHandle::~TFolderHandle() {
  if (fd_ >= 0) ::close(fd_);
}

bool TFolderHandle::Fail() {
  error_ = errno;
  return false;
}

// O_EXCL refuses any name that exists, a link included, so nothing is ever
// written through one.
TNewFile TFolderHandle::CreateTemporary(std::string_view prefix, std::string_view suffix) {
  static std::atomic<unsigned> counter{0};
  TNewFile file;
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    file.name_ = std::string(prefix) + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
                 std::string(suffix);
    file.fd_ = ::openat(fd_, file.name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file.fd_ >= 0) return file;
    if (errno != EEXIST) break;
  }
  file.Fail();
  file.name_.clear();
  return file;
}

int TFolderHandle::RemoveStaleTemporaries(std::string_view prefix, std::string_view suffix) {
  int removed = 0;
  for (const std::string& name : NamesIn(fd_)) {
    long process = 0;
    if (!IsTemporaryName(name, prefix, suffix, process) || ProcessRuns(process)) continue;
    struct stat st {};
    if (::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    // unlinkat removes the name itself: were it swapped for a link since the
    // check, the link would go, never what it points at.
    if (Remove(name)) ++removed;
  }
  return removed;
}

bool TFolderHandle::Rename(const std::string& from, const std::string& to) {
  return ::renameat(fd_, from.c_str(), fd_, to.c_str()) == 0 || Fail();
}

bool TFolderHandle::Remove(const std::string& name) { return ::unlinkat(fd_, name.c_str(), 0) == 0 || Fail(); }

bool TFolderHandle::Sync() { return ::fsync(fd_) == 0 || Fail(); }

bool TFolderHandle::SpaceAvailable(uint64_t& freeBytes, uint64_t& blockSize) {
  struct statvfs fs {};
  if (::fstatvfs(fd_, &fs) != 0) return Fail();
  blockSize = fs.f_frsize != 0 ? fs.f_frsize : fs.f_bsize;
  freeBytes = uint64_t(fs.f_bavail) * blockSize;
  return true;
}

bool IsOutOfSpaceError(int error) { return error == ENOSPC || error == EDQUOT; }

std::string SysErrorMessage(int error) { return std::strerror(error); }
