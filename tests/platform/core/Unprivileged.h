// Runs a check in a child process that cannot ignore file permissions: when
// the tests run as root the child becomes "nobody" first. Tests of read-only
// files and folders use it so they mean the same as root and as a user.
#pragma once

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace testsupport {

// Returns the child's exit code: what `check` returned, or 100 + signal when
// it died, or 99 when it could not drop root.
inline int RunUnprivileged(const std::function<int()>& check) {
  pid_t child = ::fork();
  if (child < 0) return 98;
  if (child == 0) {
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
      ::_exit(99);
    ::_exit(check());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) return 100 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

// Lets the unprivileged child into a test's folder.
inline void OpenToEveryone(const std::string& path) { ::chmod(path.c_str(), 0777); }

}  // namespace testsupport
