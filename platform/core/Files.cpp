// Files and folders of Files.h: the program's location, the current folder,
// file tests and operations, and the atomic replacement of a file.
#include "platform/core/Files.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace {

std::mutex programPathLock;
// Set by SetProgramPathOverride and read by GetProgramPath under programPathLock; empty means the
// real path is used.
std::string programPathOverride;

// An empty path is false without any system call; stat follows links.
bool StatOf(const std::string& path, struct stat& st) { return !path.empty() && ::stat(path.c_str(), &st) == 0; }

std::string ErrorText(const std::string& what, const std::string& path, int error) {
  // Gives, for example, Cannot replace "/d/a.ini": followed by the system's text for the error.
  return what + " \"" + path + "\": " + std::strerror(error);
}

// Loops because write may accept only part of the bytes, and retries on EINTR; a write of zero
// bytes is reported as EIO, so callers can always read errno.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The file a write to `path` must replace: the target of a link, else the path.
std::string ReplacementTarget(const std::string& path) {
  struct stat st {};
  // Only a link is resolved; when realpath fails, as with a broken link, the link's own path comes
  // back, and the rename then puts a plain file in the link's place.
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved)) return resolved;
  }
  return path;
}

// Creates a new, empty file beside `target` that no one else can have open.
int CreateTemporaryBeside(const std::string& target, std::string& tempPath) {
  // The counter is shared by all threads; together with the process id it makes names like
  // "/d/.a.ini.tmp-1234-0", hidden and beside the target.
  static std::atomic<unsigned> counter{0};
  const std::string stem = ExtractFilePath(target) + "." + ExtractFileName(target) + ".tmp-" +
                           std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = stem + std::to_string(counter++);
    // O_EXCL fails when the name already exists, so a file left by someone else is never opened;
    // the 0666 mode is reduced by the umask.
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Any error other than a taken name ends the attempts at once, with errno set by open.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  // After 100 taken names in a row, the failure is reported as EEXIST.
  errno = EEXIST;
  return -1;
}

}  // namespace

void SyncFolderOf(const std::string& path) {
  std::string folder = ExtractFilePath(path);
  // An empty folder part means the current folder.
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // some file systems cannot; what was written is already safe
  ::close(fd);
}

// --- the program -------------------------------------------------------------

std::string GetProgramPath() {
  {
    std::lock_guard<std::mutex> guard(programPathLock);
    // The override wins; the lock is released before the slower readlink.
    if (!programPathOverride.empty()) return programPathOverride;
  }
  char buffer[PATH_MAX];
  // readlink writes no terminating zero, so n is used as the length; on failure the path is empty.
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

// ExtractFilePath keeps the trailing '/'.
std::string GetProgramFolder() { return ExtractFilePath(GetProgramPath()); }

// "/opt/x/app" gives "/opt/x/app.ini".
std::string SettingsFilePath() { return ChangeFileExt(GetProgramPath(), ".ini"); }

void SetProgramPathOverride(const std::string& path) {
  std::lock_guard<std::mutex> guard(programPathLock);
  programPathOverride = path;
}

std::string GetCurrentDir() {
  char buffer[PATH_MAX];
  // Empty when getcwd fails.
  return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

bool SetCurrentDir(const std::string& path) { return !path.empty() && ::chdir(path.c_str()) == 0; }

// --- files and folders -------------------------------------------------------

bool FileExists(const std::string& path) {
  struct stat st {};
  return StatOf(path, st) && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return StatOf(path, st) && S_ISDIR(st.st_mode);
}

int64_t FileSizeByName(const std::string& path) {
  struct stat st {};
  if (!StatOf(path, st)) return -1;
  // Something that exists but is not a regular file, such as a folder, gives 0.
  return S_ISREG(st.st_mode) ? static_cast<int64_t>(st.st_size) : 0;
}

bool DeleteFile(const std::string& path) {
  // Folders are refused; on a link, unlink removes the link, not its target.
  return !DirectoryExists(path) && !path.empty() && ::unlink(path.c_str()) == 0;
}

bool RenameFile(const std::string& oldPath, const std::string& newPath) {
  return !oldPath.empty() && !newPath.empty() && ::rename(oldPath.c_str(), newPath.c_str()) == 0;
}

bool CreateHardLink(const std::string& existing, const std::string& newPath) {
  return !existing.empty() && !newPath.empty() && ::link(existing.c_str(), newPath.c_str()) == 0;
}

bool CreateDir(const std::string& path) { return !path.empty() && ::mkdir(path.c_str(), 0777) == 0; }

bool ForceDirectories(const std::string& path) {
  std::string folder = ExcludeTrailingPathDelimiter(path);
  if (folder.empty()) return false;
  if (DirectoryExists(folder)) return true;
  // The recursion stops at a relative path's first part, whose parent is empty, and at "/", whose
  // parent is itself.
  std::string parent = ExcludeTrailingPathDelimiter(ExtractFilePath(folder));
  if (!parent.empty() && parent != folder && !ForceDirectories(parent)) return false;
  // Another process may have made it in the meantime.
  return CreateDir(folder) || DirectoryExists(folder);
}

bool RemoveDir(const std::string& path) { return !path.empty() && ::rmdir(path.c_str()) == 0; }

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  auto fail = [&](const std::string& what, const std::string& name, int code) {
    if (error) *error = ErrorText(what, name, code);
    return false;
  };
  // An empty path is reported as ENOENT.
  if (path.empty()) return fail("Cannot write", path, ENOENT);
  const std::string target = ReplacementTarget(path);
  std::string tempPath;
  int fd = CreateTemporaryBeside(target, tempPath);
  if (fd < 0) return fail("Cannot create a temporary file beside", target, errno);

  struct stat original {};
  // A target that does not exist leaves the new file with 0666 reduced by the umask.
  if (::stat(target.c_str(), &original) == 0) {
    // Best effort: keep the file's mode (and, when allowed, its owner).
    ::fchmod(fd, original.st_mode & 07777);
    if (::fchown(fd, original.st_uid, original.st_gid) != 0) { /* not ours to give away */ }
  }
  const char* step = nullptr;
  if (!WriteAll(fd, bytes)) {
    step = "Cannot write";
  } else if (::fsync(fd) != 0) {
    step = "Cannot flush";
  }
  // errno is saved before close can overwrite it.
  int code = errno;
  // A failing close counts only when nothing before it failed, since buffered data may be lost
  // there.
  if (::close(fd) != 0 && !step) {
    step = "Cannot write";
    code = errno;
  }
  // rename replaces the target in one step, so readers see either the old file or the new one.
  if (!step && ::rename(tempPath.c_str(), target.c_str()) != 0) {
    step = "Cannot replace";
    code = errno;
  }
  if (step) {
    ::unlink(tempPath.c_str());
    return fail(step, target, code);
  }
  // Syncs the folder so that the rename itself is on the disk too.
  SyncFolderOf(target);
  return true;
}
