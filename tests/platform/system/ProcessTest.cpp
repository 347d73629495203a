#include "platform/system/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

using testsupport::ReadFile;
using testsupport::TempDir;

namespace {

// The "arg" lines of the opener's record (the harness may hand us descriptors
// of its own, which the opener lists too).
std::string ArgumentLines(const std::string& log) {
  std::string lines, line;
  for (size_t at = 0; at < log.size();) {
    size_t end = log.find('\n', at);
    line = log.substr(at, end - at + 1);
    if (line.rfind("arg ", 0) == 0) lines += line;
    at = end + 1;
  }
  return lines;
}

// One hexadecimal field ("SigBlk", "SigIgn") of /proc/<pid>/status text.
uint64_t StatusMask(const std::string& status, const std::string& field) {
  size_t at = status.find(field + ":\t");
  return at == std::string::npos ? ~0ull : std::stoull(status.substr(at + field.size() + 2), nullptr, 16);
}

// Runs the fake opener with its record going to `log`.
pid_t SpawnFakeOpener(const std::string& log, const std::vector<std::string>& arguments) {
  ::setenv("LARKSPUR_FAKE_OPENER_LOG", log.c_str(), 1);
  return SpawnProgram(FAKE_OPENER, arguments);
}

}  // namespace

TEST(Process, EachArgumentArrivesWholeWithoutAShell) {
  TempDir dir;
  const std::vector<std::string> arguments = {"two words", "say \"hi\"", "a;b", "$(touch pwned)", "`id`", ""};
  pid_t child = SpawnFakeOpener(dir.file("log"), arguments);
  ASSERT_GT(child, 0);
  int status = WaitForProcess(child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(ArgumentLines(ReadFile(dir.file("log"))),
            "arg two words\narg say \"hi\"\narg a;b\narg $(touch pwned)\narg `id`\narg \n");
}

TEST(Process, AProgramThatIsNotThereDoesNotStart) {
  std::string error;
  EXPECT_EQ(SpawnProgram("larkspur-no-such-program", {}, &error), -1);
  EXPECT_NE(error.find("larkspur-no-such-program"), std::string::npos);
}

TEST(Process, TheChildGetsNoDescriptorOfOursAndDefaultSignals) {
  TempDir dir;
  int sockets[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets), 0);
  sigset_t blocked, saved;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR1);
  ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &blocked, &saved), 0);
  struct sigaction ignore {}, savedAction {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGUSR2, &ignore, &savedAction);

  pid_t opener = SpawnFakeOpener(dir.file("log"), {});
  // The shell reports the mask and the ignored signals of the program it becomes.
  pid_t status = SpawnProgram("sh", {"-c", "exec grep -E '^Sig(Blk|Ign)' /proc/self/status > \"$0\"",
                                     dir.file("signals")});
  ::pthread_sigmask(SIG_SETMASK, &saved, nullptr);
  ::sigaction(SIGUSR2, &savedAction, nullptr);
  ASSERT_GT(opener, 0);
  ASSERT_GT(status, 0);
  WaitForProcess(opener);
  WaitForProcess(status);
  ::close(sockets[0]);
  ::close(sockets[1]);

  const std::string log = ReadFile(dir.file("log"));
  EXPECT_EQ(log.find("fd " + std::to_string(sockets[0]) + "\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("fd " + std::to_string(sockets[1]) + "\n"), std::string::npos) << log;
  // Signals 1 to 31 (the C library keeps a few above them for itself).
  const std::string signals = ReadFile(dir.file("signals"));
  EXPECT_EQ(StatusMask(signals, "SigBlk") & 0x7fffffffu, 0u) << signals;
  EXPECT_EQ(StatusMask(signals, "SigIgn") & 0x7fffffffu, 0u) << signals;
}

TEST(Process, AReapedChildLeavesNoZombie) {
  TempDir dir;
  pid_t child = SpawnFakeOpener(dir.file("log"), {"x"});
  ASSERT_GT(child, 0);
  ReapWhenDone(child);
  // A child that ended stays in /proc as a zombie until it is reaped.
  const std::string entry = "/proc/" + std::to_string(child);
  for (int i = 0; i < 1000 && ::access(entry.c_str(), F_OK) == 0; ++i) ::usleep(10 * 1000);
  EXPECT_NE(::access(entry.c_str(), F_OK), 0) << ReadFile(entry + "/stat");
}
