// The program's log: where it is kept, the line that opens a run's notes,
// and a log grown large starting anew.
#include "platform/core/ProgramLog.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

// "---- <program> <process> " opens a run's notes (the time follows).
std::string RunLineStart() {
  return std::string("---- ") + program_invocation_short_name + " " + std::to_string(::getpid()) + " ";
}

TEST(ProgramLog, ARunsNotesFollowALineNamingTheRunAfterWhatWasThere) {
  testsupport::TempDir dir;
  const std::string log = dir.file("program.log");
  testsupport::WriteFile(log, "an earlier run\n");
  SetProgramLogPath(log);
  LogNote("first");
  LogNote("second\n");
  SetProgramLogPath("");
  const std::string text = testsupport::ReadFile(log);
  const std::string head = "an earlier run\n" + RunLineStart();
  ASSERT_EQ(text.substr(0, head.size()), head) << text;
  const size_t runLineEnd = text.find('\n', head.size());
  ASSERT_NE(runLineEnd, std::string::npos);
  EXPECT_EQ(runLineEnd - head.size(), std::string("YYYY-MM-DD HH:MM:SS").size()) << "the time: " << text;
  EXPECT_EQ(text.substr(runLineEnd + 1), "first\nsecond\n");
}

// Years of runs must not fill the disk: a log of megabytes starts anew.
TEST(ProgramLog, ALargeLogStartsAnewAtARunsFirstNote) {
  testsupport::TempDir dir;
  const std::string log = dir.file("program.log");
  testsupport::WriteFile(log, std::string(4 << 20, 'x'));
  SetProgramLogPath(log);
  LogNote("fresh");
  SetProgramLogPath("");
  const std::string text = testsupport::ReadFile(log);
  EXPECT_EQ(text.substr(0, RunLineStart().size()), RunLineStart());
  EXPECT_LT(text.size(), 200u);
}

// A named pipe in the log's place: a note must neither wait for a reader
// (the UI thread writes notes) nor go into the pipe. The run has no log.
TEST(ProgramLog, ANamedPipeInTheLogsPlaceTakesNoNoteAndNeverWaits) {
  testsupport::TempDir dir;
  const std::string unread = dir.file("unread.log");
  ASSERT_EQ(::mkfifo(unread.c_str(), 0600), 0);
  SetProgramLogPath(unread);
  auto note = std::async(std::launch::async, [] { LogNote("nobody reads the pipe"); });
  // Only a regression waits here; a reader then lets the note through so
  // that the test fails instead of hanging.
  if (note.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    ADD_FAILURE() << "a note waits for a reader of the pipe";
    const int release = ::open(unread.c_str(), O_RDONLY | O_NONBLOCK);
    note.wait();
    ::close(release);
  }
  struct Case {
    const char* what;
    std::string path;
  } cases[] = {
      {"read later in the same run", unread},
      {"read from the start", dir.file("read.log")},
  };
  ASSERT_EQ(::mkfifo(cases[1].path.c_str(), 0600), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.path != unread) SetProgramLogPath(c.path);
    const int reader = ::open(c.path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    LogNote("not for the pipe");
    char byte = 0;
    EXPECT_LE(::read(reader, &byte, 1), 0) << "a note went into the pipe";
    ::close(reader);
  }
  SetProgramLogPath("");
}

// The log's place is found anew after each change of the environment here.
class ProgramLogPlace : public ::testing::Test {
 protected:
  void TearDown() override { SetProgramLogPath(""); }
};

TEST_F(ProgramLogPlace, KeptInTheUsersStateFolderUnlessNamedByTheEnvironment) {
  testsupport::TempDir dir;
  const std::string state = dir.path() + "/state";
  testsupport::TScopedEnv noLog("LARKSPUR_LOG", "");  // an empty name counts as none
  testsupport::TScopedEnv stateHome("XDG_STATE_HOME", state);
  SetProgramLogPath("");
  LogNote("in the state folder");
  const std::string folder = state + "/larkspur";
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u) << "the user's alone";
  const std::string inState = testsupport::ReadFile(folder + "/" + program_invocation_short_name + ".log");
  EXPECT_NE(inState.find("\nin the state folder\n"), std::string::npos) << inState;

  const std::string named = dir.file("named.log");
  testsupport::TScopedEnv logNamed("LARKSPUR_LOG", named);
  SetProgramLogPath("");
  LogNote("where the environment says");
  EXPECT_NE(testsupport::ReadFile(named).find("\nwhere the environment says\n"), std::string::npos);
}

}  // namespace
