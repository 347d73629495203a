#include "platform/core/ProgramLog.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <mutex>

namespace {

// A log past this size starts anew at a run's first note: notes come once
// per cause, so a run writes little, and the file must not grow over the
// years of runs.
constexpr off_t kLogKeptBytes = 1 << 20;

std::mutex logLock;
std::string logPath;    // "" until found or set
bool runStarted = false;  // this run's first line is written
bool noLogThisRun = false;  // something other than a file is in the log's place

std::string DefaultPath() {
  if (const char* set = std::getenv("LARKSPUR_LOG"); set != nullptr && *set != '\0') return set;
  std::string folder;
  if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && *state == '/') {
    folder = state;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
    folder = std::string(home) + "/.local/state";
  } else {
    return "";
  }
  // The folders are made as the XDG rules ask: readable by the user only.
  for (std::string part : {folder.substr(0, folder.rfind('/')), folder, folder + "/larkspur"})
    if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return "";
  return folder + "/larkspur/" + program_invocation_short_name + ".log";
}

std::string RunLine() {
  char when[32] = "";
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) != nullptr) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
  return std::string("---- ") + program_invocation_short_name + " " + std::to_string(::getpid()) + " " + when +
         "\n";
}

void WriteAll(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += size_t(n);
  }
}

// Opens the log for appending and tells its size; -1 when it cannot be
// opened. The open never waits: a named pipe or a device in the log's place
// would hold every thread that has a note, the UI thread among them, for as
// long as nobody reads it. Only a regular file is a log; anything else means
// no log for the rest of the run.
int OpenLog(off_t& size) {
  const int fd =
      ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) {
    if (errno == ENXIO) noLogThisRun = true;  // a named pipe that nobody reads
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    noLogThisRun = true;
    ::close(fd);
    return -1;
  }
  size = st.st_size;
  return fd;
}

}  // namespace

void LogNote(const std::string& note) {
  std::lock_guard<std::mutex> guard(logLock);
  if (noLogThisRun) return;
  if (logPath.empty()) logPath = DefaultPath();
  if (logPath.empty()) return;
  off_t size = 0;
  const int fd = OpenLog(size);
  if (fd < 0) return;
  std::string text;
  if (!runStarted) {
    if (size > kLogKeptBytes) (void)::ftruncate(fd, 0);
    text = RunLine();
    runStarted = true;
  }
  text += note;
  if (text.back() != '\n') text += '\n';
  WriteAll(fd, text);
  ::close(fd);
}

void SetProgramLogPath(const std::string& path) {
  std::lock_guard<std::mutex> guard(logLock);
  logPath = path;
  runStarted = false;
  noLogThisRun = false;
}
