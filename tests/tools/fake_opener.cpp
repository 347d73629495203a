// Stands in for xdg-open in the tests (put first on PATH under that name).
// Appends to the file named by LARKSPUR_FAKE_OPENER_LOG one line
// "arg <text>" per argument and one line "fd <n>" per descriptor above 2
// that it was started with; then, when LARKSPUR_FAKE_OPENER_SLEEP_MS is set,
// sleeps that long and appends "done <pid>". As an opener that finds no
// browser, it writes LARKSPUR_FAKE_OPENER_SAY (when set) and a newline on its
// standard error and ends with the exit status LARKSPUR_FAKE_OPENER_EXIT
// (when set; xdg-open's is 3).
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Listed before anything is opened here, so every number is inherited.
std::vector<int> InheritedDescriptors() {
  std::vector<int> fds;
  DIR* folder = ::opendir("/proc/self/fd");
  if (folder == nullptr) return fds;
  const int own = ::dirfd(folder);
  while (dirent* entry = ::readdir(folder)) {
    const int fd = std::atoi(entry->d_name);
    if (entry->d_name[0] != '.' && fd > 2 && fd != own) fds.push_back(fd);
  }
  ::closedir(folder);
  return fds;
}

void Append(const char* path, const std::string& text) {
  int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  ssize_t written = ::write(fd, text.data(), text.size());
  (void)written;
  ::close(fd);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<int> fds = InheritedDescriptors();
  const char* log = std::getenv("LARKSPUR_FAKE_OPENER_LOG");
  if (log == nullptr) return 1;
  std::string lines;
  for (int i = 1; i < argc; ++i) lines += std::string("arg ") + argv[i] + "\n";
  for (int fd : fds) lines += "fd " + std::to_string(fd) + "\n";
  Append(log, lines);
  if (const char* sleepMs = std::getenv("LARKSPUR_FAKE_OPENER_SLEEP_MS")) {
    ::usleep(static_cast<useconds_t>(std::atoi(sleepMs)) * 1000);
    Append(log, "done " + std::to_string(::getpid()) + "\n");
  }
  if (const char* say = std::getenv("LARKSPUR_FAKE_OPENER_SAY")) std::fprintf(stderr, "%s\n", say);
  const char* status = std::getenv("LARKSPUR_FAKE_OPENER_EXIT");
  return status != nullptr ? std::atoi(status) : 0;
}
