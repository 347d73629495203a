#include "platform/system/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "platform/core/ProgramLog.h"
#include "platform/system/ChildOutputLog.h"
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

// Everything left to read on fd, once every writer has closed it.
std::string ReadAll(int fd) {
  std::string all;
  char chunk[256];
  for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;) all.append(chunk, size_t(n));
  return all;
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

namespace {

// The log's lines, once the program's readers have written the line
// `last`; "" when it did not come within ten seconds (the child and the
// reader run in real time).
std::vector<std::string> LogLinesUpTo(const std::string& log, const std::string& last) {
  for (int waited = 0; waited < 10000; waited += 5) {
    const std::string text = ::access(log.c_str(), F_OK) == 0 ? ReadFile(log) : std::string();
    if (text.find(last) != std::string::npos) {
      std::vector<std::string> lines;
      for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
      }
      return lines;
    }
    ::usleep(5000);
  }
  return {};
}

int Count(const std::vector<std::string>& lines, const std::string& line) {
  return int(std::count(lines.begin(), lines.end(), line));
}

}  // namespace

TEST(Process, ALoggedChildsOutputGoesToTheLogOnceALineNotToTheTerminal) {
  TempDir dir;
  const std::string log = dir.file("program.log");
  SetProgramLogPath(log);
  ForgetLoggedNotesForTests();
  int sockets[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets), 0);
  // Standard output and error, a line naming the program already, an
  // endless line, the hand-over descriptor and an unfinished last line.
  const std::string script =
      "echo 'no sound card'; echo 'ALSA lib pcm.c:2666: Unknown PCM default' >&2; echo 'sh: named'; "
      "head -c 5000 /dev/zero | tr '\\0' x; echo; echo \"hello $$\" >&3; printf \"end of run $$\" >&2";
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  std::vector<pid_t> runs;
  for (int run = 0; run < 2; ++run) {
    const pid_t child = SpawnLoggedProgram("sh", {"-c", script}, nullptr, sockets[1]);
    ASSERT_GT(child, 0);
    EXPECT_TRUE(EndedWell(WaitForProcess(child)));
    runs.push_back(child);
  }
  const std::string terminal = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  ::close(sockets[1]);
  const std::string handedOver = ReadAll(sockets[0]);
  ::close(sockets[0]);
  LogLinesUpTo(log, "end of run " + std::to_string(runs[0]));
  const std::vector<std::string> lines = LogLinesUpTo(log, "end of run " + std::to_string(runs[1]));
  SetProgramLogPath("");

  EXPECT_EQ(terminal, "");
  EXPECT_EQ(handedOver, "hello " + std::to_string(runs[0]) + "\nhello " + std::to_string(runs[1]) + "\n");
  ASSERT_FALSE(lines.empty()) << "a run's last line never reached the log";
  EXPECT_EQ(Count(lines, "sh: no sound card"), 1);
  EXPECT_EQ(Count(lines, "sh: ALSA lib pcm.c:2666: Unknown PCM default"), 1);
  EXPECT_EQ(Count(lines, "sh: named"), 1);
  EXPECT_EQ(Count(lines, "sh: " + std::string(1000, 'x')), 1);  // cut, once
  for (pid_t run : runs) EXPECT_EQ(Count(lines, "sh: end of run " + std::to_string(run)), 1);
}

TEST(Process, AnEndIsDescribedByItsExitStatusOrSignal) {
  struct Case {
    const char* script;
    bool well;
    const char* described;
  };
  const Case cases[] = {
      {"exit 0", true, "exit status 0"},
      {"exit 3", false, "exit status 3"},
      {"kill -9 $$", false, "killed by signal 9"},
  };
  for (const Case& c : cases) {
    const int status = WaitForProcess(SpawnProgram("sh", {"-c", c.script}));
    EXPECT_EQ(EndedWell(status), c.well) << c.script;
    EXPECT_EQ(DescribeEnd(status), c.described) << c.script;
  }
  // A reaper hands the status on.
  std::atomic<int> reaped{-2};
  ReapWhenDone(SpawnProgram("sh", {"-c", "exit 4"}), [&](int status) { reaped = status; });
  for (int i = 0; i < 2000 && reaped == -2; ++i) ::usleep(5000);
  EXPECT_EQ(DescribeEnd(reaped), "exit status 4");
}
