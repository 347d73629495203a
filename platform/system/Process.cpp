#include "platform/system/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/core/Files.h"
#include "platform/system/ChildOutputLog.h"

extern char** environ;

namespace {

// Where a child finds the descriptor handed over to it.
constexpr int kHandOverDescriptor = 3;

// Default actions and an empty mask for the child: a thread of ours may
// block or ignore signals that the new program relies on.
class TSpawnAttributes {
 public:
  TSpawnAttributes() {
    ::posix_spawnattr_init(&attributes_);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    ::posix_spawnattr_setsigdefault(&attributes_, &all);
    ::posix_spawnattr_setsigmask(&attributes_, &none);
    ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }
  ~TSpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }
  TSpawnAttributes(const TSpawnAttributes&) = delete;
  TSpawnAttributes& operator=(const TSpawnAttributes&) = delete;

  const posix_spawnattr_t* get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

// Descriptors the child gets in place of its standard ones and descriptor
// 3, each first copied above them all, so that no copy into 1, 2 or 3 can
// overwrite another one's source.
class TSpawnStreams {
 public:
  TSpawnStreams() { ::posix_spawn_file_actions_init(&actions_); }
  ~TSpawnStreams() {
    ::posix_spawn_file_actions_destroy(&actions_);
    for (int fd : copies_) ::close(fd);
  }
  TSpawnStreams(const TSpawnStreams&) = delete;
  TSpawnStreams& operator=(const TSpawnStreams&) = delete;

  // False when no copy could be made.
  bool Give(int fd, std::initializer_list<int> targets) {
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, kFirstFreeDescriptor);
    if (copy < 0) return false;
    copies_.push_back(copy);
    for (int target : targets) ::posix_spawn_file_actions_adddup2(&actions_, copy, target);
    return true;
  }
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  static constexpr int kFirstFreeDescriptor = 10;
  posix_spawn_file_actions_t actions_;
  std::vector<int> copies_;
};

pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments, std::string* error,
            const posix_spawn_file_actions_t* streams) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  TSpawnAttributes attributes;
  pid_t child = -1;
  int result = ::posix_spawnp(&child, program.c_str(), streams, attributes.get(), argv.data(), environ);
  if (result != 0) {
    if (error != nullptr) *error = "Cannot start \"" + program + "\": " + std::strerror(result);
    return -1;
  }
  return child;
}

}  // namespace

pid_t SpawnProgram(const std::string& program, const std::vector<std::string>& arguments,
                   std::string* error) {
  return Spawn(program, arguments, error, nullptr);
}

pid_t SpawnLoggedProgram(const std::string& program, const std::vector<std::string>& arguments,
                         std::string* error, int handOver) {
  int output[2];
  if (::pipe2(output, O_CLOEXEC) != 0) {
    if (error != nullptr) *error = "Cannot start \"" + program + "\": " + std::strerror(errno);
    return -1;
  }
  pid_t child = -1;
  {
    TSpawnStreams streams;
    if (!streams.Give(output[1], {STDOUT_FILENO, STDERR_FILENO}) ||
        (handOver >= 0 && !streams.Give(handOver, {kHandOverDescriptor}))) {
      if (error != nullptr) *error = "Cannot start \"" + program + "\": " + std::strerror(errno);
    } else {
      child = Spawn(program, arguments, error, streams.get());
    }
  }
  // Only the child writes into the pipe now: its reader sees the end once
  // the child (and whatever it started with the same output) has ended.
  ::close(output[1]);
  if (child < 0) {
    ::close(output[0]);
    return -1;
  }
  ReadChildOutputIntoLog(output[0], ExtractFileName(program));
  return child;
}

int WaitForProcess(pid_t child) {
  int status = 0;
  for (;;) {
    if (::waitpid(child, &status, 0) == child) return status;
    if (errno != EINTR) return -1;
  }
}

void ReapWhenDone(pid_t child, std::function<void(int status)> onEnd) {
  if (child <= 0) return;
  std::thread([child, onEnd = std::move(onEnd)] {
    const int status = WaitForProcess(child);
    if (onEnd) onEnd(status);
  }).detach();
}

bool EndedWell(int status) { return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0; }

std::string DescribeEnd(int status) {
  if (status < 0) return "not a child of this program";
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}
