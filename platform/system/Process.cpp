#include "platform/system/Process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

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

}  // namespace

pid_t SpawnProgram(const std::string& program, const std::vector<std::string>& arguments,
                   std::string* error) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  TSpawnAttributes attributes;
  pid_t child = -1;
  int result = ::posix_spawnp(&child, program.c_str(), nullptr, attributes.get(), argv.data(), environ);
  if (result != 0) {
    if (error != nullptr) *error = "Cannot start \"" + program + "\": " + std::strerror(result);
    return -1;
  }
  return child;
}

int WaitForProcess(pid_t child) {
  int status = 0;
  for (;;) {
    if (::waitpid(child, &status, 0) == child) return status;
    if (errno != EINTR) return -1;
  }
}

void ReapWhenDone(pid_t child) {
  if (child <= 0) return;
  std::thread([child] { WaitForProcess(child); }).detach();
}
