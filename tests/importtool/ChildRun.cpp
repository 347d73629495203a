/*
 * Runs a test's work in a forked child and returns what it wrote back through a pipe, and whether
 * it was ended by SIGKILL. When a folder is given, the child first enters its own mount namespace
 * (and its own user namespace when not root) and mounts a tmpfs there, so only the child sees it.
 * If that mount cannot be made, the child sends a marker text instead of running the work, and the
 * parent reports this as skipped. The parent expects to be single-threaded and expects the child
 * to exit cleanly or by SIGKILL.
 */
#include "tests/importtool/ChildRun.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace {

constexpr unsigned kChildSeconds = 60;  // a child that hangs is ended by SIGALRM
// The child sends this text when it could not make its tmpfs; the parent sets skipped only when
// the whole output equals it.
constexpr char kSkip[] = "\x01skip";

bool WriteText(const char* path, const std::string& text) {
  const int fd = open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = write(fd, text.data(), text.size()) == ssize_t(text.size());
  close(fd);
  return ok;
}

// Child only: a mount namespace of its own (inside a user namespace of its
// own when not root, with its ids mapped to themselves) and the tmpfs in it.
bool MountSmallFileSystem(const std::string& at, const std::string& options) {
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  // Root needs only a new mount namespace; any other user first needs a user namespace of its own
  // to be allowed to mount.
  if (unshare(uid == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  // The kernel refuses an unprivileged gid_map until setgroups is denied, so the order of these
  // writes matters.
  if (uid != 0 && !(WriteText("/proc/self/setgroups", "deny") &&
                    WriteText("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") &&
                    WriteText("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1")))
    return false;
  // Making every mount private keeps the tmpfs below from spreading back to the parent's
  // namespace.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  return mount("tmpfs", at.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

size_t ThreadCount() {
  size_t count = 0;
  // Each entry under /proc/self/task is one thread of this process.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
  return count;
}

void WriteAllTo(int fd, const std::string& text) {
  for (size_t at = 0; at < text.size();) {
    const ssize_t n = write(fd, text.data() + at, text.size() - at);
    // An error or a zero-byte write ends the loop, so the parent may get less than the whole text.
    if (n <= 0) return;
    at += size_t(n);
  }
}

}  // namespace

TChildRun RunInChild(const std::function<std::string()>& work, const std::string& tmpfsAt,
                     const std::string& options) {
  TChildRun run;
  // A child forked beside other threads could inherit a lock one of them held.
  EXPECT_EQ(ThreadCount(), 1u) << "the test process must be single-threaded when it forks";
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    ADD_FAILURE() << "no pipe";
    return run;
  }
  // Unwritten stdio output is flushed now, so the child does not start with its own copy of it.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    alarm(kChildSeconds);
    const bool ready = tmpfsAt.empty() || MountSmallFileSystem(tmpfsAt, options);
    WriteAllTo(pipeFds[1], ready ? work() : std::string(kSkip));
    // _exit skips atexit handlers and stdio flushing, so the child does not run the test process's
    // teardown.
    _exit(0);
  }
  // The parent must close its copy of the write end, or the read below would never see end of
  // file.
  close(pipeFds[1]);
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) run.said.append(buffer, size_t(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // An end by SIGALRM after kChildSeconds is neither killed nor a clean exit, so the expectation
  // below fails.
  run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  run.skipped = run.said == kSkip;
  EXPECT_TRUE(run.killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "the child ended with " << status;
  return run;
}
